// CProgramGroup: the program group of the install and its items, in the form
// the system offers, chosen once when the object is made:
//   - major version above 3: shell links "<title>.lnk" in the folder named
//     after the group below the user's Start-menu Programs folder (the
//     "Programs" value of the user's Shell Folders key, else the Windows
//     directory's "Start Menu\Programs");
//   - otherwise Program Manager's groups and items (CProgmanGroup).
// With an empty group name the links go straight into the Programs folder,
// and DeleteGroup never removes that folder in either form.
#pragma once

#include "CFilePath.h"
#include "CProgmanGroup.h"

#include <objidl.h>
#include <shlobj.h>

class CProgramGroup : public CProgmanGroup
{
public:
    CProgramGroup();
    ~CProgramGroup() override;  // releases the link object, then ends as a CProgmanGroup

    // Shell form: the link to lpszTargetPath with the arguments (may be null)
    // and the title as its description; the folder is created when missing.
    // The icon, the working directory and the show values are not applied.
    // Program Manager form: AddItem with nShowCommand as the x position.
    virtual BOOL CreateItem(LPCTSTR lpszGroup, LPCTSTR lpszTargetPath, LPCTSTR lpszArguments, LPCTSTR lpszTitle,
                            LPCTSTR lpszIconFile, int nIconIndex, LPCTSTR lpszWorkingDirectory, int nShowCommand,
                            int nShowType);
    // Shell form: deletes the link (read-only or not); FALSE when it is not there.
    BOOL DeleteItem(LPCTSTR lpszGroup, LPCTSTR lpszTitle) override;
    // Shell form: a link of the title is there and points at another file
    // than lpszTargetPath (the file the install linked, there or already
    // removed): another program's, which the removal keeps. Program
    // Manager's items cannot be asked: FALSE.
    BOOL IsOtherProgramsItem(LPCTSTR lpszGroup, LPCTSTR lpszTitle, LPCTSTR lpszTargetPath);
    // Shell form: removes the group's folder when it is empty.
    BOOL DeleteGroup(LPCTSTR lpszGroup, LPCTSTR lpszUnused = nullptr) override;

    // The folder of the group and the link file of an item in it.
    CFilePath GetGroupFolder(LPCTSTR lpszGroup) const;
    CFilePath GetLinkFile(LPCTSTR lpszGroup, LPCTSTR lpszTitle) const;

    BOOL m_bUseShell;
    IShellLinkA* m_pShellLink = nullptr;
    IPersistFile* m_pPersistFile = nullptr;
    CFilePath m_pathPrograms;

private:
    BOOL CreateShellLink(LPCTSTR lpszGroup, LPCTSTR lpszTargetPath, LPCTSTR lpszArguments, LPCTSTR lpszTitle);
    // A new link object in place of the one before; FALSE when none could be made.
    BOOL CreateLinkObject();
    void ReleaseLinkObject();

    BOOL m_bComInitialized = FALSE;
};
