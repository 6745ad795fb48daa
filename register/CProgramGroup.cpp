/*
 * Keeps the install's program group and its items either as shell link files below the user's
 * Programs folder or, on older systems, through the CProgmanGroup base. The form and the Programs
 * folder are fixed in the constructor. In the shell form one IShellLinkA object with its
 * IPersistFile interface is made anew by CreateLinkObject before each link is written or read. COM
 * is initialized at the first such call and ended in the destructor after the interfaces are
 * released. Link files are named by GetLinkFile, which refuses titles that are not plain file
 * names.
 */
#include "CProgramGroup.h"

#include "CRegistryString.h"
#include "PlainFileName.h"
#include "SameFile.h"

namespace
{
const char s_szShellFoldersKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

BOOL IsShellAvailable()
{
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof(version);
    // A failed version query also gives FALSE and so the Program Manager form; major version 4
    // gives the shell form, 3 does not.
    return GetVersionExA(&version) && version.dwMajorVersion > 3;
}

CFilePath FindProgramsFolder()
{
    // Loaded and never changed, so never written back.
    const CRegistryString programs(HKEY_CURRENT_USER, s_szShellFoldersKey, "Programs", nullptr, TRUE, FALSE);
    CFilePath folder;
    // An empty or missing value falls back to the Windows folder's "Start Menu\\Programs".
    if (!programs.GetValue().IsEmpty())
    {
        folder.SetFullDirectory(programs.GetValue());
        return folder;
    }
    folder = CFilePath(CFilePath::WINDOWS_FOLDER);
    folder.AppendDirectory("Start Menu\\Programs");
    return folder;
}

// Keeps the process's current directory: creating the group folder may step
// into it, and a program's current directory cannot be removed.
class CCurrentDirectoryKeeper
{
public:
    CCurrentDirectoryKeeper()
    {
        const DWORD dwLength = GetCurrentDirectoryA(MAX_PATH, m_szDirectory);
        // The call returns 0 on failure and the needed size when MAX_PATH is too small, so only a
        // length below MAX_PATH is restored later.
        m_bKept = dwLength > 0 && dwLength < MAX_PATH;
    }
    ~CCurrentDirectoryKeeper()
    {
        if (m_bKept)
            SetCurrentDirectoryA(m_szDirectory);
    }
    CCurrentDirectoryKeeper(const CCurrentDirectoryKeeper&) = delete;
    CCurrentDirectoryKeeper& operator=(const CCurrentDirectoryKeeper&) = delete;

private:
    char m_szDirectory[MAX_PATH];
    BOOL m_bKept;
};
}

// Both values are chosen once here and never change for the object.
CProgramGroup::CProgramGroup() : m_bUseShell(IsShellAvailable()), m_pathPrograms(FindProgramsFolder())
{
}

CProgramGroup::~CProgramGroup()
{
    // The interfaces are released before CoUninitialize, as COM requires; the base destructor then
    // ends the DDE conversation.
    ReleaseLinkObject();
    if (m_bComInitialized)
        CoUninitialize();
}

BOOL CProgramGroup::CreateItem(LPCTSTR lpszGroup, LPCTSTR lpszTargetPath, LPCTSTR lpszArguments,
                               LPCTSTR lpszTitle, LPCTSTR lpszIconFile, int nIconIndex, LPCTSTR, int nShowCommand,
                               int nShowType)
{
    if (m_bUseShell)
        return CreateShellLink(lpszGroup, lpszTargetPath, lpszArguments, lpszTitle);
    // The working directory is dropped and nShowCommand goes in as the x position.
    return AddItem(lpszGroup, lpszTargetPath, lpszArguments, lpszTitle, lpszIconFile, nIconIndex, nShowCommand,
                   nShowType);
}

BOOL CProgramGroup::DeleteItem(LPCTSTR lpszGroup, LPCTSTR lpszTitle)
{
    if (!m_bUseShell)
        return CProgmanGroup::DeleteItem(lpszGroup, lpszTitle);
    const CFilePath link = GetLinkFile(lpszGroup, lpszTitle);
    // A title that is no plain file name gives an empty path and FALSE, with no file touched.
    return !link.GetPath().IsEmpty() && link.Delete(TRUE);
}

BOOL CProgramGroup::IsOtherProgramsItem(LPCTSTR lpszGroup, LPCTSTR lpszTitle, LPCTSTR lpszTargetPath)
{
    const CFilePath link = GetLinkFile(lpszGroup, lpszTitle);
    WCHAR wszLink[MAX_PATH];
    char szTarget[MAX_PATH] = "";
    // Each step must succeed, else the item is not counted as another program's; SLGP_RAWPATH
    // reads the path as stored, without expanding it.
    if (!m_bUseShell || link.GetPath().IsEmpty() || !link.Exists() || !CreateLinkObject()
        || MultiByteToWideChar(CP_ACP, 0, link.GetPath(), -1, wszLink, MAX_PATH) == 0
        || FAILED(m_pPersistFile->Load(wszLink, STGM_READ))
        || FAILED(m_pShellLink->GetPath(szTarget, MAX_PATH, nullptr, SLGP_RAWPATH)))
        return FALSE;
    // The product's file is removed before its items: where it is gone, the
    // path the link keeps is compared with the one the install linked.
    if (IsSameFile(szTarget, lpszTargetPath))
        return FALSE;
    const CString strTarget = GetFullPath(szTarget);
    // Example: a link to "D:\\Other\\a.exe" against the install's "C:\\App\\a.exe" differs
    // ignoring case and counts as another program's, as does a target whose full path cannot be
    // made.
    return strTarget.IsEmpty() || strTarget.CompareNoCase(GetFullPath(lpszTargetPath)) != 0;
}

BOOL CProgramGroup::DeleteGroup(LPCTSTR lpszGroup, LPCTSTR lpszUnused)
{
    if (!m_bUseShell)
        return CProgmanGroup::DeleteGroup(lpszGroup, lpszUnused);
    // IsOwnGroupName comes first, so the empty name never reaches the Programs folder itself.
    return IsOwnGroupName(lpszGroup) && GetGroupFolder(lpszGroup).RemoveDirectory();
}

CFilePath CProgramGroup::GetGroupFolder(LPCTSTR lpszGroup) const
{
    CFilePath folder(m_pathPrograms);
    folder.AppendDirectory(lpszGroup);
    return folder;
}

CFilePath CProgramGroup::GetLinkFile(LPCTSTR lpszGroup, LPCTSTR lpszTitle) const
{
    // A title (from the profile or the log) names one link file in the group folder.
    if (!IsPlainFileName(lpszTitle))
        return CFilePath();
    CFilePath link = GetGroupFolder(lpszGroup);
    // The title plus the extension gives "<title>.lnk".
    link.SetFileTitle(lpszTitle);
    link.SetExtension("lnk");
    return link;
}

BOOL CProgramGroup::CreateShellLink(LPCTSTR lpszGroup, LPCTSTR lpszTargetPath, LPCTSTR lpszArguments,
                                    LPCTSTR lpszTitle)
{
    if (!CreateLinkObject())
        return FALSE;
    {
        CCurrentDirectoryKeeper keeper;
        // The keeper's block ends here, so the current directory is back before the link is
        // written.
        GetGroupFolder(lpszGroup).CreateDirectories(TRUE);
    }
    const CFilePath link = GetLinkFile(lpszGroup, lpszTitle);
    if (link.GetPath().IsEmpty())
        return FALSE;

    m_pShellLink->SetPath(lpszTargetPath);
    m_pShellLink->SetArguments(lpszArguments != nullptr ? lpszArguments : "");
    m_pShellLink->SetDescription(lpszTitle);

    WCHAR wszLink[MAX_PATH];
    // A path longer than MAX_PATH wide characters fails the conversion and the call.
    if (MultiByteToWideChar(CP_ACP, 0, link.GetPath(), -1, wszLink, MAX_PATH) == 0)
        return FALSE;
    return SUCCEEDED(m_pPersistFile->Save(wszLink, TRUE));
}

BOOL CProgramGroup::CreateLinkObject()
{
    if (!m_bComInitialized)
        m_bComInitialized = SUCCEEDED(CoInitialize(nullptr));
    ReleaseLinkObject();
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&m_pShellLink))))
    {
        // Cleared so that ReleaseLinkObject never releases what a failed call left.
        m_pShellLink = nullptr;
        return FALSE;
    }
    if (FAILED(m_pShellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&m_pPersistFile))))
    {
        m_pPersistFile = nullptr;
        // The shell link is released too, so no object without its IPersistFile stays.
        ReleaseLinkObject();
        return FALSE;
    }
    return TRUE;
}

void CProgramGroup::ReleaseLinkObject()
{
    if (m_pPersistFile != nullptr)
        m_pPersistFile->Release();
    // Clearing both pointers lets this run again from CreateLinkObject and the destructor.
    m_pPersistFile = nullptr;
    if (m_pShellLink != nullptr)
        m_pShellLink->Release();
    m_pShellLink = nullptr;
}
