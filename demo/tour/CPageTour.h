// The demo's user: walks setup.exe's pages on both roads as a person does and
// asks demo.sh for a picture of each (CScriptRequests). On a machine with a
// diskette drive A: and the demo medium's two diskettes it
//   - installs from A: (Welcome, Select Directory, Copying under the prompt
//     for diskette 2, Finished) and starts the installed viewer;
//   - removes the product with the Uninstall entry's command line (Confirm,
//     Removed, and Unregistering again through Back);
//   - cancels a run at Welcome (Not installed);
//   - shows the pages that a run passes faster than a picture is taken
//     (Reading, Registering, Removing files), and the Restart page, which
//     this product never needs, through the template viewer, as
//     tests/gui/screenshots.sh does.
#pragma once

#include "CScriptRequests.h"
#include "CString.h"

class CTestProcess;

class CPageTour
{
public:
    // Pictures go to "<strLanguage>/<page>" of the script's picture folder;
    // without pRequests no pictures are taken.
    CPageTour(CScriptRequests* pRequests, const CString& strLanguage)
        : m_pRequests(pRequests), m_strLanguage(strLanguage)
    {
    }

    // Everything above; FALSE (with the reason on standard error) at the
    // first step that did not go as a user expects.
    BOOL Run(const CString& strTemplateViewer);
    // The removal with the Uninstall entry's command line, answered as a user
    // does, up to the end of the finishing program.
    BOOL Remove();

private:
    BOOL Install();
    BOOL ShowViewer();
    BOOL CancelAtWelcome();
    BOOL ShowTemplate(const CString& strViewer, const char* pszPicture, const CString& strArguments);
    // A picture of the whole display once hDrawn is drawn, or of hDrawn alone.
    BOOL Picture(const char* pszName, HWND hDrawn, BOOL bWindowOnly = FALSE);
    // prcArea null: the whole display.
    BOOL TakePicture(const char* pszName, const RECT* prcArea);
    // Diskette 1 in A: and setup.exe started from it, as a user would.
    BOOL StartFromFirstDiskette(CTestProcess& setup);
    BOOL InsertDiskette(int nDiskette);
    BOOL Fail(const char* pszWhat);

    CScriptRequests* m_pRequests;
    CString m_strLanguage;
    CString m_strFolder;  // the install folder, ends with a backslash
};
