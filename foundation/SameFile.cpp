#include "SameFile.h"

#include "CFilePath.h"

#include <cctype>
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

namespace
{
// "C:\..." or "\\server\share\...".
BOOL IsAbsolute(const CString& strPath)
{
    if (strPath.GetLength() >= 3 && std::isalpha(static_cast<unsigned char>(strPath[0])) && strPath[1] == ':'
        && strPath[2] == '\\')
        return TRUE;
    return strPath.Left(2) == "\\\\" && strPath.GetLength() > 2;
}

BOOL IsSlash(char ch)
{
    return ch == '\\' || ch == '/';
}

// "\\?\", "\\.\" and "\??\" (with either slash) reach volumes and devices
// past the platform's rules for paths, and wildcards name no one folder: a
// product's folder is never spelt so.
BOOL IsDeviceSpelling(const CString& strPath)
{
    if (strPath.FindOneOf("?*") >= 0)
        return TRUE;
    return strPath.GetLength() >= 4 && IsSlash(strPath[0]) && IsSlash(strPath[1]) && strPath[2] == '.'
           && IsSlash(strPath[3]);
}

// The root in a full spelling: "C:\", or "\\server\share\"; empty when
// there is none.
CString TextRoot(const CString& strFullPath)
{
    if (strFullPath.GetLength() >= 3 && strFullPath[1] == ':')
        return strFullPath.Left(3);
    if (strFullPath.Left(2) != "\\\\")
        return CString();
    const int nServerEnd = strFullPath.Find('\\', 2);
    if (nServerEnd < 0)
        return strFullPath + "\\";
    const int nShareEnd = strFullPath.Find('\\', nServerEnd + 1);
    return nShareEnd < 0 ? strFullPath + "\\" : strFullPath.Left(nShareEnd + 1);
}

// The root of the volume the path is on, as the platform answers it (a
// folder where a volume is mounted, too); GetVolumePathName came with
// Windows 2000, so on older systems, and for a share under Wine, which
// answers none, empty.
CString GetVolumeRoot(const CString& strFullPath)
{
    typedef BOOL(WINAPI * PFNGETVOLUMEPATHNAME)(LPCSTR, LPSTR, DWORD);
    static const PFNGETVOLUMEPATHNAME pfnGetVolumePathName = reinterpret_cast<PFNGETVOLUMEPATHNAME>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetVolumePathNameA")));
    if (pfnGetVolumePathName == nullptr)
        return CString();
    std::vector<char> buffer(static_cast<size_t>(strFullPath.GetLength()) + 2, '\0');
    if (!pfnGetVolumePathName(strFullPath, buffer.data(), static_cast<DWORD>(buffer.size())))
        return CString();
    return CString(buffer.data());
}

// The folder is the root of a volume, in whatever spelling: the root its
// path names, the root the platform names for it, or a drive's root reached
// another way (a link, a mounted folder; under Wine, Z:\...\drive_c\ is C:\).
// Drives for removable media are not asked: an empty drive would have the
// user asked for a disk.
BOOL IsVolumeRoot(const CString& strFullPath)
{
    const CString strTextRoot = TextRoot(strFullPath);
    if (IsSameFile(strFullPath, strTextRoot) || IsSameFile(strFullPath, GetVolumeRoot(strFullPath)))
        return TRUE;
    char szDrives[4 * 26 + 1] = "";
    const DWORD dwLength = GetLogicalDriveStringsA(sizeof(szDrives), szDrives);
    if (dwLength == 0 || dwLength >= sizeof(szDrives))
        return FALSE;
    for (const char* pszDrive = szDrives; *pszDrive != '\0'; pszDrive += lstrlenA(pszDrive) + 1)
    {
        const UINT nType = GetDriveTypeA(pszDrive);
        if (nType != DRIVE_REMOVABLE && nType != DRIVE_CDROM && IsSameFile(strFullPath, pszDrive))
            return TRUE;
    }
    return FALSE;
}

// The folder one level up ("C:\A\" for "C:\A\B\"); empty above a root.
CString ParentSpelling(CString strPath)
{
    if (strPath.Right(1) == "\\")
        strPath = strPath.Left(strPath.GetLength() - 1);
    const int nSeparator = strPath.ReverseFind('\\');
    return nSeparator < 0 ? CString() : strPath.Left(nSeparator + 1);
}

// The folder is the Windows, system or temporary directory, or a folder
// above one of them (whose removal would take them along).
BOOL HoldsSystemDirectory(const CString& strFullPath)
{
    for (const CFilePath::SpecialFolder folder : {CFilePath::WINDOWS_FOLDER, CFilePath::SYSTEM_FOLDER, CFilePath::TEMP_FOLDER})
    {
        CString strAbove = GetFullPath(CFilePath(folder).GetPath());
        const int nRootLength = TextRoot(strAbove).GetLength();
        for (; nRootLength > 0 && strAbove.GetLength() >= nRootLength; strAbove = ParentSpelling(strAbove))
        {
            if (IsSameFile(strFullPath, strAbove))
                return TRUE;
        }
    }
    return FALSE;
}
}

BOOL CanBeProductFolder(LPCTSTR lpszFolder)
{
    if (!IsAbsolute(lpszFolder) || IsDeviceSpelling(lpszFolder))
        return FALSE;
    const CString strFullPath = GetFullPath(lpszFolder);
    if (strFullPath.IsEmpty() || IsDeviceSpelling(strFullPath) || TextRoot(strFullPath).IsEmpty()
        || IsSameSpelling(strFullPath, TextRoot(strFullPath)))
        return FALSE;
    return !IsVolumeRoot(strFullPath) && !HoldsSystemDirectory(strFullPath);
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
