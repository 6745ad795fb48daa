/*
 * Implements the copying page. DoWork builds a CCopyRun over the application's shared state, with
 * this page as its display. The run calls SetTotal, ShowSourceFile and ShowProgress as it goes,
 * and AskToCancel or ContinueAfterFailure when it needs the user. OnCancel only sets
 * m_bCancelRequested, which the run can read through IsCancelRequested. A failed run, or a log
 * that could not be written, sends the wizard to the Not-installed page.
 */
#include "CCopyPage.h"

#include "CCopyRun.h"
#include "CSetupApp.h"
#include "ErrorReport.h"
#include "resource.h"

CCopyPage::CCopyPage() : CWizardPage(108, 1549), m_gauge(0, 99, 0)
{
    m_nButtonBarId = 0;
}

CCopyPage::~CCopyPage() = default;

BOOL CCopyPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    const RECT rcEmpty = {0, 0, 0, 0};
    // The empty rectangle gives the gauge no size here.
    m_gauge.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, rcEmpty, this, IDC_GAUGE);
    return TRUE;
}

void CCopyPage::OnCancel()
{
    m_bCancelRequested = TRUE;
}

int CCopyPage::DoWork()
{
    CSetupApp* pApp = GetSetupApp();
    CCopyRun run(*pApp, *this);
    // A run that did not reach its end turns the next page from Registering to Not installed; the
    // log check below can still fail the install.
    if (!run.Run(*pApp->m_pFileList, *pApp->m_pGroups, pApp->m_strGroupName, pApp->m_bWriteLog))
        m_nNextPage = kNotInstalledPage;
    // A log that cannot take the run's records (read-only, a full disk): the
    // install is not one the removal could find, so it has failed, and the
    // user learns where its records wait.
    if (run.GetLogError() != 0)
    {
        const CString& strLog = pApp->GetInstallLog().GetPath();
        CFileException error(CFileException::OsErrorToException(run.GetLogError()), run.GetLogError(), strLog);
        ReportSetupError(IDS_MSG_LOG_NOT_WRITTEN, &error, static_cast<LPCTSTR>(strLog),
                         static_cast<LPCTSTR>(run.GetJournal().GetPath().GetPath()));
        FailInstall();
    }
    return m_nNextPage;
}

void CCopyPage::SetTotal(DWORD dwTotal)
{
    // The gauge counts from 1 to the run's total. With 40 files, SetPos(40) fills it.
    m_gauge.SetRange(1, static_cast<UINT>(dwTotal));
    m_gauge.SetPos(1, TRUE);
}

void CCopyPage::ShowSourceFile(LPCTSTR lpszName)
{
    SetDlgItemText(IDC_SOURCE_FILE, lpszName);
    UpdateWindow();
}

void CCopyPage::ShowProgress(DWORD dwDone, LPCTSTR lpszTarget, int nPercent)
{
    m_gauge.SetPos(dwDone, TRUE);
    if (lpszTarget == nullptr)
        return;
    CString strText;
    strText.Format("%s (%d%%)", lpszTarget, nPercent);
    // The same target and percentage are not written again, so the control does not flicker on
    // every step.
    if (strText == m_strShownTarget)
        return;
    m_strShownTarget = strText;
    SetDlgItemText(IDC_DEST_FILE, strText);
}

BOOL CCopyPage::AskToCancel()
{
    if (ConfirmCancel()) {
        GetSetupApp()->CancelRun();
        return TRUE;
    }
    // On No the flag is cleared, so the run goes on until the next Cancel.
    m_bCancelRequested = FALSE;
    return FALSE;
}

BOOL CCopyPage::ContinueAfterFailure(CException* e, LPCTSTR lpszSourceFile)
{
    return QuerySetupError(IDS_MSG_CANNOT_INSTALL_FROM, e, lpszSourceFile);
}
