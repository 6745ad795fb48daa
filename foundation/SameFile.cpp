#include "SameFile.h"

#include "CFilePath.h"

#include <initializer_list>
#include <vector>

PFNCREATEFILE g_pfnOpenForIdentity = CreateFileA;

namespace
{
// The volume and the file index of an existing entry; directories too.
BOOL GetIdentity(LPCTSTR lpszPath, BY_HANDLE_FILE_INFORMATION& info)
{
    // No access asked for: a running program or a file open elsewhere is
    // looked at without disturbing it.
    HANDLE hFile = g_pfnOpenForIdentity(lpszPath, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    const BOOL bKnown = GetFileInformationByHandle(hFile, &info);
    CloseHandle(hFile);
    return bKnown;
}

// A spelling to compare: without a final backslash, so that "C:\A\" and
// "C:\A" meet.
CString ComparableSpelling(CString strPath)
{
    if (strPath.GetLength() > 1 && strPath[strPath.GetLength() - 1] == '\\')
        strPath = strPath.Left(strPath.GetLength() - 1);
    return strPath;
}

BOOL IsSameSpelling(const CString& strPath, const CString& strOtherPath)
{
    return !strPath.IsEmpty() && ComparableSpelling(strPath).CompareNoCase(ComparableSpelling(strOtherPath)) == 0;
}

// Where no identity can be had: the same full spelling, or the same short
// one (a long name and its 8.3 form meet there).
BOOL IsSameByName(LPCTSTR lpszPath, LPCTSTR lpszOtherPath)
{
    if (GetFileAttributesA(lpszPath) == INVALID_FILE_ATTRIBUTES
        || GetFileAttributesA(lpszOtherPath) == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    return IsSameSpelling(GetFullPath(lpszPath), GetFullPath(lpszOtherPath))
           || IsSameSpelling(GetShortPath(lpszPath), GetShortPath(lpszOtherPath));
}
}

BOOL IsSameFile(LPCTSTR lpszPath, LPCTSTR lpszOtherPath)
{
    if (lpszPath == nullptr || *lpszPath == '\0' || lpszOtherPath == nullptr || *lpszOtherPath == '\0')
        return FALSE;
    BY_HANDLE_FILE_INFORMATION info;
    BY_HANDLE_FILE_INFORMATION otherInfo;
    if (!GetIdentity(lpszPath, info) || !GetIdentity(lpszOtherPath, otherInfo))
        return IsSameByName(lpszPath, lpszOtherPath);
    return info.dwVolumeSerialNumber == otherInfo.dwVolumeSerialNumber
           && info.nFileIndexHigh == otherInfo.nFileIndexHigh && info.nFileIndexLow == otherInfo.nFileIndexLow;
}

BOOL IsSystemDirectory(LPCTSTR lpszDirectory)
{
    for (const CFilePath::SpecialFolder folder : {CFilePath::WINDOWS_FOLDER, CFilePath::SYSTEM_FOLDER, CFilePath::TEMP_FOLDER})
    {
        CString strSystemDirectory;
        CFilePath(folder).GetDriveAndDirectory(strSystemDirectory);
        if (IsSameFile(lpszDirectory, strSystemDirectory))
            return TRUE;
    }
    return FALSE;
}

CString GetFullPath(LPCTSTR lpszPath)
{
    const DWORD dwSize = GetFullPathNameA(lpszPath, 0, nullptr, nullptr);
    if (dwSize == 0)
        return CString();
    std::vector<char> buffer(dwSize + 1, '\0');
    char* pszFilePart = nullptr;
    const DWORD dwLength = GetFullPathNameA(lpszPath, static_cast<DWORD>(buffer.size()), buffer.data(), &pszFilePart);
    if (dwLength == 0 || dwLength >= buffer.size())
        return CString();
    return CString(buffer.data());
}

CString GetShortPath(LPCTSTR lpszPath)
{
    // The short form may be longer than the long one (a folder "x y" becomes
    // "X_Y~~R0B"), so the buffer is sized by the platform's answer.
    const DWORD dwSize = GetShortPathNameA(lpszPath, nullptr, 0);
    if (dwSize == 0)
        return CString();
    std::vector<char> buffer(dwSize + 1, '\0');
    const DWORD dwLength = GetShortPathNameA(lpszPath, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (dwLength == 0 || dwLength >= buffer.size())
        return CString();
    return CString(buffer.data());
}
