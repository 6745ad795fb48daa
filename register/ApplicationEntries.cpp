#include "ApplicationEntries.h"

#include "CFilePath.h"
#include "CRegistryKey.h"
#include "CRegistryString.h"
#include "SameFile.h"

namespace
{
const char s_szAppPathsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
const char s_szUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// The App Paths key of the program's file name; empty when the path has none.
CString GetAppPathKey(const CFilePath& path)
{
    CString strFileName;
    path.GetFileName(strFileName);
    return strFileName.IsEmpty() ? CString() : s_szAppPathsKey + strFileName;
}

CString GetUninstallKey(LPCTSTR pszEntryName)
{
    const CString strEntryName(pszEntryName);
    return strEntryName.IsEmpty() ? CString() : s_szUninstallKey + strEntryName;
}

// The program an Uninstall command starts: its quoted path ("C:\A B\setup.exe"
// /U), or the text up to its ".exe" (C:\A\setup.exe /U).
CString GetCommandProgram(CString strCommand)
{
    strCommand.TrimLeft();
    if (!strCommand.IsEmpty() && strCommand[0] == '"')
    {
        const int nEnd = strCommand.Find('"', 1);
        return nEnd < 0 ? CString() : strCommand.Mid(1, nEnd - 1);
    }
    CString strLower(strCommand);
    strLower.MakeLower();
    const int nExtension = strLower.Find(".exe");
    return nExtension < 0 ? strCommand : strCommand.Left(nExtension + 4);
}
}

void RegisterAppPath(LPCTSTR pszProgramPath)
{
    const CFilePath path(pszProgramPath);
    const CString strKey = GetAppPathKey(path);
    if (strKey.IsEmpty())
        return;
    // C:\Tools, C:\ for a drive's root, \\server\share\Tools on a server.
    CString strDirectory;
    path.GetFullDirectory(strDirectory);

    CRegistryKey key;
    if (!key.Create(HKEY_LOCAL_MACHINE, strKey, nullptr, KEY_WRITE))
        return;
    key.SetString("", path.GetPath());
    key.SetString("Path", strDirectory);
}

void UnregisterAppPath(LPCTSTR pszProgramPath)
{
    const CString strKey = GetAppPathKey(CFilePath(pszProgramPath));
    if (!strKey.IsEmpty())
        CRegistryKey().DeleteKey(HKEY_LOCAL_MACHINE, strKey);
}

void RegisterUninstall(LPCTSTR pszCommandLine, LPCTSTR pszEntryName, LPCTSTR pszDisplayName)
{
    const CString strKey = GetUninstallKey(pszEntryName);
    if (strKey.IsEmpty())
        return;
    // Written when the objects end, UninstallString first: an entry that
    // shows in the list always has its command.
    CRegistryString displayName(HKEY_LOCAL_MACHINE, strKey, "DisplayName", nullptr, TRUE, TRUE);
    displayName.SetValue(pszDisplayName);
    CRegistryString uninstallString(HKEY_LOCAL_MACHINE, strKey, "UninstallString", nullptr, TRUE, TRUE);
    uninstallString.SetValue(pszCommandLine);
}

void UnregisterUninstall(LPCTSTR pszEntryName)
{
    const CString strKey = GetUninstallKey(pszEntryName);
    if (!strKey.IsEmpty())
        CRegistryKey().DeleteKey(HKEY_LOCAL_MACHINE, strKey);
}

BOOL HasUninstallEntryFor(LPCTSTR pszProgramPath)
{
    HKEY hUninstall = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, s_szUninstallKey, 0, KEY_READ, &hUninstall) != ERROR_SUCCESS)
        return FALSE;
    BOOL bFound = FALSE;
    char szEntry[MAX_PATH + 1];
    for (DWORD dwIndex = 0; !bFound && RegEnumKeyA(hUninstall, dwIndex, szEntry, sizeof szEntry) == ERROR_SUCCESS;
         dwIndex++)
    {
        CRegistryKey entry;
        CString strCommand;
        if (entry.Open(hUninstall, szEntry, KEY_READ) && entry.QueryString("UninstallString", strCommand))
            bFound = IsSameFile(GetCommandProgram(strCommand), pszProgramPath);
    }
    RegCloseKey(hUninstall);
    return bFound;
}
