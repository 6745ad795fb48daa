#include "ProductFolder.h"

#include "CFilePath.h"
#include "SameFile.h"

#include <cctype>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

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

// Without a final backslash, so that "C:\A\" and "C:\A" meet ("C:" for a
// drive's root).
CString ComparableSpelling(CString strPath)
{
    if (strPath.Right(1) == "\\")
        strPath = strPath.Left(strPath.GetLength() - 1);
    return strPath;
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

// The shell's folders, the user's and the machine's, and Program Files, as
// the registry names them on every version of Windows.
std::vector<CString> GetShellFolders()
{
    static const struct
    {
        HKEY hRoot;
        const char* pszKey;
        const char* pszValue;  // null: every value of the key
    } kPlaces[] = {
        {HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", nullptr},
        {HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", nullptr},
        {HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir"},
        {HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", "CommonFilesDir"},
    };
    std::vector<CString> folders;
    for (const auto& place : kPlaces)
    {
        HKEY hKey = nullptr;
        if (RegOpenKeyExA(place.hRoot, place.pszKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            continue;
        char szName[256];
        BYTE data[MAX_PATH + 1];
        for (DWORD dwIndex = 0;; dwIndex++)
        {
            DWORD dwNameSize = sizeof szName;
            DWORD dwDataSize = sizeof data - 1;
            DWORD dwType = 0;
            if (RegEnumValueA(hKey, dwIndex, szName, &dwNameSize, nullptr, &dwType, data, &dwDataSize) != ERROR_SUCCESS)
                break;
            if (dwType != REG_SZ || (place.pszValue != nullptr && lstrcmpiA(szName, place.pszValue) != 0))
                continue;
            data[dwDataSize] = '\0';
            // Windows keeps a warning text among the folders: only paths count.
            const CString strFolder(reinterpret_cast<const char*>(data));
            if (IsAbsolute(strFolder))
                folders.push_back(strFolder);
        }
        RegCloseKey(hKey);
    }
    return folders;
}

// The folder is the Windows, system or temporary directory or a folder of
// the shell, or a folder above one of them (whose removal would take them
// along).
BOOL HoldsSystemFolder(const CString& strFullPath)
{
    std::vector<CString> folders = GetShellFolders();
    for (const CFilePath::SpecialFolder folder : {CFilePath::WINDOWS_FOLDER, CFilePath::SYSTEM_FOLDER, CFilePath::TEMP_FOLDER})
        folders.push_back(CFilePath(folder).GetPath());
    // Many share their upper folders: each is asked once.
    std::set<std::string> asked;
    for (const CString& strFolder : folders)
    {
        CString strAbove = GetFullPath(strFolder);
        const int nRootLength = TextRoot(strAbove).GetLength();
        for (; nRootLength > 0 && strAbove.GetLength() >= nRootLength; strAbove = ParentSpelling(strAbove))
        {
            CString strKey = ComparableSpelling(strAbove);
            strKey.MakeLower();
            if (!asked.insert(static_cast<const char*>(strKey)).second)
                break;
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
        || ComparableSpelling(strFullPath).CompareNoCase(ComparableSpelling(TextRoot(strFullPath))) == 0)
        return FALSE;
    return !IsVolumeRoot(strFullPath) && !HoldsSystemFolder(strFullPath);
}

