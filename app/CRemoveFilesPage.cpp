/*
 * Implements the removal page. DoWork runs CUninstallEngine with a fresh context and this page as
 * its display, and returns the page the engine chooses. The callbacks show each file, report files
 * left behind and ask about cancelling.
 */
#include "CRemoveFilesPage.h"

#include "CSetupApp.h"
#include "CUninstallContext.h"
#include "CUninstallEngine.h"
#include "resource.h"

int CRemoveFilesPage::DoWork()
{
    CUninstallContext context;
    return CUninstallEngine(context, *this).RemoveAll();
}

void CRemoveFilesPage::ShowRemovingFile(LPCTSTR lpszPath)
{
    SetDlgItemText(IDC_REMOVING_FILE, lpszPath);
}

void CRemoveFilesPage::ReportFilesLeft(const std::vector<CString>& files)
{
    CString strFiles;
    // Each file left behind goes on its own line in the message.
    for (const CString& strFile : files)
        strFiles += strFile + "\n";
    CString strFormat;
    strFormat.LoadString(IDS_FILES_NOT_REMOVED);
    CString strMessage;
    strMessage.Format(strFormat, static_cast<LPCTSTR>(strFiles));
    MessageBox(strMessage, nullptr, MB_OK | MB_ICONEXCLAMATION);
}

BOOL CRemoveFilesPage::ConfirmCancel()
{
    if (!CWizardPage::ConfirmCancel())
        return FALSE;
    // A confirmed Cancel also marks the whole run as given up.
    GetSetupApp()->CancelRun();
    return TRUE;
}
