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

BOOL CRemoveFilesPage::ConfirmCancel()
{
    if (!CWizardPage::ConfirmCancel())
        return FALSE;
    GetSetupApp()->CancelRun();
    return TRUE;
}
