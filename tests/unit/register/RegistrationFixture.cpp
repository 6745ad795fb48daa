/*
 * Gives the registration tests a scratch folder of their own and ways to read back what the system
 * made. CScratchFolder builds a unique folder name under the temporary directory, creates the
 * folder on construction and removes its whole tree on destruction; PathOf hands out paths below
 * it. FileExists and DirectoryExists tell the two kinds apart by attributes. ReadLink opens a
 * shell link through COM and copies out its target, arguments and description, while
 * UserProgramsFolder and CloseFolderWindow find and close what the shell itself creates.
 */
#include "RegistrationFixture.h"

#include "GuiDriver.h"
#include "TestSupport.h"

#include <objidl.h>
#include <shlobj.h>

CScratchFolder::CScratchFolder(LPCTSTR lpszPurpose)
{
    char szTemp[MAX_PATH];
    GetTempPathA(MAX_PATH, szTemp);
    // Process id and tick count keep the folders of parallel test processes and successive
    // fixtures apart; the trailing backslash lets PathOf and callers append names directly.
    m_strPath.Format("%svelmo-%s-%lu-%lu\\", szTemp, lpszPurpose, GetCurrentProcessId(), GetTickCount());
    CreateDirectoryA(m_strPath, nullptr);
}

CScratchFolder::~CScratchFolder()
{
    RemoveTree(m_strPath);
}

CString CScratchFolder::PathOf(LPCTSTR lpszRelative) const
{
    const CString strPath = m_strPath + lpszRelative;
    const int nSeparator = strPath.ReverseFind('\\');
    // Only one level is created: "ttf\\MONO.TTF" makes "...\\ttf", and "ttf\\" makes the ttf
    // folder itself and returns it with its backslash; a failure because it already exists is
    // ignored.
    CreateDirectoryA(strPath.Left(nSeparator), nullptr);
    return strPath;
}

BOOL FileExists(LPCTSTR lpszPath)
{
    const DWORD dwAttributes = GetFileAttributesA(lpszPath);
    // A missing path gives INVALID_FILE_ATTRIBUTES, so it counts as neither a file nor a
    // directory.
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

BOOL DirectoryExists(LPCTSTR lpszPath)
{
    const DWORD dwAttributes = GetFileAttributesA(lpszPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

CLinkInfo ReadLink(LPCTSTR lpszPath)
{
    CLinkInfo link;
    CoInitialize(nullptr);
    IShellLinkA* pShellLink = nullptr;
    IPersistFile* pPersistFile = nullptr;
    WCHAR wszPath[MAX_PATH];
    // Each step runs only if the one before succeeded, and bRead is set only after Load, so an
    // unreadable link gives bRead FALSE with empty strings.
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&pShellLink)))
        && SUCCEEDED(pShellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&pPersistFile)))
        && MultiByteToWideChar(CP_ACP, 0, lpszPath, -1, wszPath, MAX_PATH) != 0
        && SUCCEEDED(pPersistFile->Load(wszPath, STGM_READ)))
    {
        char szText[1024];
        link.bRead = TRUE;
        // SLGP_RAWPATH returns the path as stored, without expanding environment strings; a field
        // whose getter fails stays empty.
        if (SUCCEEDED(pShellLink->GetPath(szText, sizeof szText, nullptr, SLGP_RAWPATH)))
            link.strTarget = szText;
        if (SUCCEEDED(pShellLink->GetArguments(szText, sizeof szText)))
            link.strArguments = szText;
        if (SUCCEEDED(pShellLink->GetDescription(szText, sizeof szText)))
            link.strDescription = szText;
    }
    // Only the interfaces actually obtained are released, in reverse order of acquisition.
    if (pPersistFile != nullptr)
        pPersistFile->Release();
    if (pShellLink != nullptr)
        pShellLink->Release();
    CoUninitialize();
    return link;
}

CString UserProgramsFolder()
{
    char szFolder[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, CSIDL_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, szFolder);
    // If SHGetFolderPathA fails, the result is just "\\".
    return CString(szFolder) + "\\";
}

BOOL CloseFolderWindow(LPCTSTR lpszCaption, DWORD dwTimeout)
{
    const CGuiDriver driver;
    HWND hFolder = driver.WaitForWindow(lpszCaption, "ExplorerWClass", 0, nullptr, dwTimeout);
    if (hFolder == nullptr)
        return FALSE;
    // Posted rather than sent so the test never blocks on the shell's window; the result is
    // whether the window is gone.
    PostMessageA(hFolder, WM_CLOSE, 0, 0);
    return driver.WaitForWindowGone(hFolder);
}
