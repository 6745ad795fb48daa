/*
 * Shows the restart note only when removal left files for the restart.
 */
#include "CRemovedPage.h"

#include "CSetupApp.h"
#include "resource.h"

BOOL CRemovedPage::OnInitDialog()
{
    if (GetSetupApp()->m_bRestartNeeded)
        ::ShowWindow(GetDlgItem(IDC_REMOVED_AT_RESTART), SW_SHOW);
    return CWizardPage::OnInitDialog();
}
