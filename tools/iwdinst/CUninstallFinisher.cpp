#include "CUninstallFinisher.h"

#include "ApplicationEntries.h"
#include "CDestinationMap.h"
#include "CException.h"
#include "ProductFolder.h"
#include "SameFile.h"

#include <cctype>

namespace
{
// The setup program's install log, in the Windows directory.
const char kInstallLogName[] = "Velmopi.log";
const DWORD kRetryMilliseconds = 100;

// The text after a prefix that the text starts with (letter case aside); the
// rest is found in rRest.
BOOL SkipPrefix(const CString& strText, LPCTSTR lpszPrefix, CString& rRest)
{
    const CString strPrefix(lpszPrefix);
    if (strText.Left(strPrefix.GetLength()).CompareNoCase(strPrefix) != 0)
        return FALSE;
    rRest = strText.Mid(strPrefix.GetLength());
    return TRUE;
}

// A full path exactly as the system spells it out ("C:\A\B\NAME.INI", or
// "\\SERVER\SHARE\A\NAME.INI" for an install folder on a server): a relative
// path, "..", "." or "/" would be spelt otherwise, and so would a device's
// form ("\\.\C:\...").
BOOL IsCanonicalPath(const CString& strPath)
{
    const BOOL bOnDrive = strPath.GetLength() >= 4 && std::isalpha(static_cast<unsigned char>(strPath[0]))
                          && strPath[1] == ':' && strPath[2] == '\\';
    const BOOL bOnServer = strPath.Left(2) == "\\\\" && strPath.Left(4) != "\\\\.\\";
    if (!bOnDrive && !bOnServer)
        return FALSE;
    for (const char* pszInvalid = "*?\"<>|"; *pszInvalid != '\0'; pszInvalid++)
    {
        if (strPath.Find(*pszInvalid) >= 0)
            return FALSE;
    }
    return strPath.CompareNoCase(GetFullPath(strPath)) == 0;
}

// Pauses as a program that waits for input. The setup program starts this
// one with WinExec, which (under Wine) does not return before the new program
// waits for input or 30 seconds have passed: a plain Sleep would hold the
// setup program, and so this program's own wait for it, that long.
void PauseIdle(DWORD dwMilliseconds)
{
    if (MsgWaitForMultipleObjects(0, nullptr, FALSE, dwMilliseconds, QS_ALLINPUT) != WAIT_OBJECT_0)
        return;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

BOOL IsFile(const CFilePath& path)
{
    const DWORD dwAttributes = GetFileAttributesA(path.GetPath());
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The folder of the file is a destination (id 0 or more) of the install
// log: only an install's folder holds a setup program to finish.
BOOL IsInLoggedDestination(const CFilePath& file)
{
    CFilePath log(CFilePath::WINDOWS_FOLDER);
    log.SetFileName(kInstallLogName);
    CDestinationMap destinations;
    try
    {
        destinations.Load(log);
    }
    catch (CException* e)
    {
        CExceptionGuard guard(e);
        return FALSE;
    }
    CString strFolder;
    file.GetFullDirectory(strFolder);
    CPtrArray installFolders;
    destinations.GetDeepestFirst(installFolders);
    for (int nIndex = 0; nIndex < installFolders.GetSize(); nIndex++)
    {
        CString strDestination;
        static_cast<const CDestination*>(installFolders[nIndex])->m_path.GetFullDirectory(strDestination);
        if (IsSameFile(strFolder, strDestination))
            return TRUE;
    }
    return FALSE;
}

// The root of a drive or a share, or a directory of the system.
BOOL IsSystemPlace(const CFilePath& file)
{
    CString strFolder;
    file.GetFullDirectory(strFolder);
    return !CanBeProductFolder(strFolder);
}
}

CUninstallFinisher::CUninstallFinisher(DWORD dwWaitMilliseconds) : m_dwWaitMilliseconds(dwWaitMilliseconds) {}

int CUninstallFinisher::Run(LPCTSTR lpszCommandLine)
{
    CString strProfile;
    if (!ParseCommandLine(lpszCommandLine, strProfile) || !AcceptPair(strProfile))
        return REFUSED;
    // The removal ends by deleting the Uninstall entry: while one starts the
    // program, the product is still installed and needs it.
    if (HasUninstallEntryFor(m_program.GetPath()))
        return STILL_INSTALLED;
    // Started from the setup program, this program shares its current
    // directory, which may be the folder to remove.
    CFilePath(CFilePath::SYSTEM_FOLDER).ChangeToDirectory();
    if (!DeleteProgramWhenEnded())
        return STILL_RUNNING;
    m_profile.Delete(TRUE);
    m_profile.RemoveDirectory();
    return FINISHED;
}

BOOL CUninstallFinisher::ParseCommandLine(LPCTSTR lpszCommandLine, CString& strProfile)
{
    CString strRest(lpszCommandLine != nullptr ? lpszCommandLine : "");
    strRest.TrimLeft();
    if (!SkipPrefix(strRest, "/U", strRest) || strRest.IsEmpty() || !std::isspace(static_cast<unsigned char>(strRest[0])))
        return FALSE;
    strRest.TrimLeft();
    if (!SkipPrefix(strRest, "/PP:", strRest))
        return FALSE;
    strRest.TrimLeft();
    strRest.TrimRight();
    if (strRest.GetLength() >= 2 && strRest[0] == '"' && strRest[strRest.GetLength() - 1] == '"')
        strRest = strRest.Mid(1, strRest.GetLength() - 2);
    if (strRest.IsEmpty())
        return FALSE;
    strProfile = strRest;
    return TRUE;
}

BOOL CUninstallFinisher::AcceptPair(const CString& strProfile)
{
    if (!IsCanonicalPath(strProfile))
        return FALSE;
    m_profile = strProfile;
    CString strTitle;
    CString strExtension;
    if (!m_profile.Split(nullptr, nullptr, &strTitle, &strExtension) || strTitle.IsEmpty()
        || strExtension.CompareNoCase("ini") != 0)
        return FALSE;
    m_program = m_profile;
    m_program.SetExtension("exe");
    return IsFile(m_profile) && IsFile(m_program) && !IsSystemPlace(m_profile) && IsInLoggedDestination(m_program);
}

BOOL CUninstallFinisher::DeleteProgramWhenEnded() const
{
    const DWORD dwAttributes = GetFileAttributesA(m_program.GetPath());
    const DWORD dwStart = GetTickCount();
    for (;;)
    {
        // A running program cannot be deleted: trying is the wait.
        if (!m_program.Exists() || m_program.Delete(TRUE))
            return TRUE;
        if (GetTickCount() - dwStart >= m_dwWaitMilliseconds)
            break;
        PauseIdle(kRetryMilliseconds);
    }
    SetFileAttributesA(m_program.GetPath(), dwAttributes);
    return FALSE;
}
