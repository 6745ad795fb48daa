// Copying (108): shows the copy run (CCopyRun) as it goes: the file being
// read, the file being written with its percentage, and a gauge of the whole
// run; and puts the run's questions to the user. Cancel only asks the run to
// put its question at its next look at the user's input.
#pragma once

#include "CCopyDisplay.h"
#include "CGauge.h"
#include "CWizardPage.h"

class CCopyPage : public CWizardPage, public CCopyDisplay
{
public:
    CCopyPage();
    ~CCopyPage() override;

    void OnCancel() override;
    // The copy run: 116 when it did not run to its end, otherwise
    // Registering.
    int DoWork() override;

    void SetTotal(DWORD dwTotal) override;
    void ShowSourceFile(LPCTSTR lpszName) override;
    void ShowProgress(DWORD dwDone, LPCTSTR lpszTarget, int nPercent) override;
    BOOL IsCancelRequested() const override { return m_bCancelRequested; }
    BOOL AskToCancel() override;
    BOOL ContinueAfterFailure(CException* e, LPCTSTR lpszSourceFile) override;

    BOOL m_bCancelRequested = FALSE;
    CGauge m_gauge;

protected:
    BOOL OnInitDialog() override;

private:
    // What control 1009 shows: unchanged texts are not sent again.
    CString m_strShownTarget;
};
