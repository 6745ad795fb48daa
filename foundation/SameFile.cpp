#include "SameFile.h"

#include "CFilePath.h"

#include <initializer_list>

namespace
{
// Special folders of CFilePath.
const int kWindowsFolder = 1;
const int kSystemFolder = 2;
const int kTempFolder = 4;

// The volume and the file index of an existing entry; directories too.
BOOL GetIdentity(LPCTSTR lpszPath, BY_HANDLE_FILE_INFORMATION& info)
{
    if (lpszPath == nullptr || *lpszPath == '\0')
        return FALSE;
    // No access asked for: a running program or a file open elsewhere is
    // looked at without disturbing it.
    HANDLE hFile = CreateFileA(lpszPath, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    const BOOL bKnown = GetFileInformationByHandle(hFile, &info);
    CloseHandle(hFile);
    return bKnown;
}
}

BOOL IsSameFile(LPCTSTR lpszPath, LPCTSTR lpszOtherPath)
{
    BY_HANDLE_FILE_INFORMATION info;
    BY_HANDLE_FILE_INFORMATION otherInfo;
    if (!GetIdentity(lpszPath, info) || !GetIdentity(lpszOtherPath, otherInfo))
        return FALSE;
    return info.dwVolumeSerialNumber == otherInfo.dwVolumeSerialNumber
           && info.nFileIndexHigh == otherInfo.nFileIndexHigh && info.nFileIndexLow == otherInfo.nFileIndexLow;
}

BOOL IsSystemDirectory(LPCTSTR lpszDirectory)
{
    for (const int nFolder : {kWindowsFolder, kSystemFolder, kTempFolder})
    {
        CString strSystemDirectory;
        CFilePath(nFolder).GetDriveAndDirectory(strSystemDirectory);
        if (IsSameFile(lpszDirectory, strSystemDirectory))
            return TRUE;
    }
    return FALSE;
}
