// Copying (108): the copy run, with the file being read, the file being
// written and a gauge of the whole run. Cancel only asks the run to put its
// question at the next progress step.
#pragma once

#include "CCopyProgress.h"
#include "CGauge.h"
#include "CWizardPage.h"

class CCopyPage : public CWizardPage, public CCopyProgress
{
public:
    CCopyPage();
    ~CCopyPage() override;

    void OnCancel() override;
    // Installs every selected record of the file list, in install order:
    // 116 as soon as the run has failed, otherwise the sections go into the
    // install log and the run goes on to Registering.
    int DoWork() override;
    // Shows the record's name, then installs it.
    void InstallEntry(CSourceFile& sourceFile);

    // Called every 4096 bytes written; the page is refreshed (and a Cancel
    // press taken in) a few times a second, which is all a person sees.
    void UpdateProgress() override;
    void ShowProgress() override;
    void AddDoneBytes(const CInstallFile& file) override;
    void AddDoneBytes(const CSourceFile& sourceFile) override;
    void FailInstall() override { CWizardPage::FailInstall(); }

    // One refresh for dwWritten of dwSize bytes of lpszTarget: lets the
    // page's buttons work, asks a pending cancel question and shows the
    // progress. FALSE when the user confirmed the cancel: the run is then
    // failed and goes on to the Not-installed page.
    BOOL ReportProgress(DWORD dwWritten, DWORD dwSize, LPCTSTR lpszTarget);

    BOOL m_bCancelRequested = FALSE;
    CGauge m_gauge;
    DWORD m_nDoneBytes = 0;

    // Milliseconds between two refreshes of the page while a file is written.
    enum { REFRESH_INTERVAL = 50 };

protected:
    BOOL OnInitDialog() override;

private:
    void ShowFileProgress(DWORD dwWritten, DWORD dwSize, LPCTSTR lpszTarget);

    DWORD m_dwLastRefresh = 0;
    // What control 1009 shows: unchanged texts are not sent again.
    CString m_strShownTarget;
};
