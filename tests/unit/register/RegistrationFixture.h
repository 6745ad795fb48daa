// What the registration tests share: a scratch folder of the test's own, the
// files, shell links and folder windows the system makes, read back as a user
// would find them.
#pragma once

#include "CFilePath.h"
#include "CString.h"

// A folder under the temporary directory, removed with its contents.
class CScratchFolder
{
public:
    explicit CScratchFolder(LPCTSTR lpszPurpose);
    ~CScratchFolder();
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    // The folder as a directory path ("...\").
    const CString& GetPath() const { return m_strPath; }
    // A path below it; "sub\name" creates the folder "sub" first.
    CString PathOf(LPCTSTR lpszRelative) const;

private:
    CString m_strPath;
};

BOOL FileExists(LPCTSTR lpszPath);
BOOL DirectoryExists(LPCTSTR lpszPath);

// What a shell link holds; bRead FALSE when it could not be loaded.
struct CLinkInfo
{
    BOOL bRead = FALSE;
    CString strTarget;
    CString strArguments;
    CString strDescription;
};
CLinkInfo ReadLink(LPCTSTR lpszPath);

// The user's Start-menu Programs folder as the shell knows it ("...\").
CString UserProgramsFolder();

// Closes the folder window with this caption that the shell opens for a
// Program Manager group; FALSE when none appeared within dwTimeout ms.
BOOL CloseFolderWindow(LPCTSTR lpszCaption, DWORD dwTimeout = 15000);
