// Select Directory (104): where the plug-in goes. Suggests the folder of an
// earlier install that the install log names, so that an update replaces it
// (and /B installs there), otherwise the browser's plug-in folder; Next
// creates the install folder, fixes destination 0 on it and selects the
// groups to install; Browse picks the folder instead. Another folder than
// the earlier install's is taken only once the user has been told that the
// removal will then no longer remove the earlier copy.
#pragma once

#include "CWizardPage.h"

class CFilePath;

class CSelectDirPage : public CWizardPage
{
public:
    CSelectDirPage() : CWizardPage(104, 108) {}

    void OnOK() override;
    // The browser's plug-in folder: from its registered program path (on a
    // drive or on a server), or the usual place on the first fixed drive when
    // the browser is not registered by a full path.
    static CString SuggestLocation();
    // The install folder of an earlier install (destination 0 of the install
    // log), while it is still there; empty when there is none. Only a folder
    // of the product's own name counts: the page appends that name to the
    // place picked.
    static CString FindEarlierInstallFolder(const CFilePath& installLog);

    CString m_strLocation;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(UINT nId) override;

private:
    void OnBrowse();
    // TRUE when the folder is the earlier install's, or when the user, told
    // what becomes of the earlier copy, still wants it.
    BOOL AcceptInstallFolder(const CFilePath& installFolder);

    CString m_strEarlierFolder;
};
