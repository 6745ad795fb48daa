// Removing files (1546): removes what the install log records, showing every
// file it handles. Cancel asks the removal to put its question at the next
// file; Yes stops the removal there, No lets it go on.
#pragma once

#include "CWizardPage.h"
#include "CRemovalDisplay.h"

class CRemoveFilesPage : public CWizardPage, public CRemovalDisplay
{
public:
    CRemoveFilesPage() : CWizardPage(1546, 1550) {}

    int DoWork() override;
    void OnCancel() override { m_bCancelRequested = TRUE; }

    void ShowRemovingFile(LPCTSTR lpszPath) override;
    BOOL IsCancelRequested() const override { return m_bCancelRequested; }
    void ClearCancelRequest() override { m_bCancelRequested = FALSE; }
    // Yes gives the removal up.
    BOOL ConfirmCancel() override;
    void FailRemoval() override { FailInstall(); }
    void ReportFilesLeft(const std::vector<CString>& files) override;
    int GetNextPage() const override { return m_nNextPage; }

    BOOL m_bCancelRequested = FALSE;
};
