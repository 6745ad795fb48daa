#include "CWizardPage.h"

#include "CDC.h"
#include "CMainWnd.h"
#include "CMapWordToPtr.h"
#include "CScopedValue.h"
#include "CSetupApp.h"
#include "CWizardButtonBar.h"
#include "ErrorReport.h"
#include "resource.h"

namespace {
// Every page object of the process, by page number.
CMapWordToPtr g_pageRegistry;

// The page whose work is running, or null. While a work runs, Next, Back
// and the Enter key do nothing: the work's end chooses the next page, and a
// second page's work cannot start inside the first.
CWizardPage* g_pWorkingPage = nullptr;

// A failure that ends the run: reported with message 9; the page it came
// from (if any) then leads to the Not-installed page.
void FailRun(CException* e, CWizardPage* pPage)
{
    ReportSetupError(IDS_MSG_SETUP_CANNOT_CONTINUE, e);
    if (pPage != nullptr)
        pPage->FailInstall();
    else
        GetSetupApp()->m_bSuccess = FALSE;
}
}

CWizardPage* g_pCurrentPage = nullptr;

CWizardPage::CWizardPage(int nPageId, int nNextPage)
    : CDialog(static_cast<UINT>(nPageId)),
      m_nPageId(nPageId),
      m_nNextPage(nNextPage),
      m_nButtonBarId(IDD_BUTTON_BAR)
{
    g_pageRegistry.SetAt(static_cast<WORD>(nPageId), this);
}

CWizardPage::~CWizardPage()
{
    // While the object is whole, so the page's own handlers see the end.
    DestroyWindow();
    if (g_pCurrentPage == this)
        g_pCurrentPage = nullptr;
}

void CWizardPage::PlacePage()
{
    CenterWindow();
}

int CWizardPage::DoWork()
{
    return 0;
}

BOOL CWizardPage::ConfirmCancel()
{
    CString strQuestion;
    strQuestion.LoadString(IDS_CONFIRM_CANCEL);
    return MessageBox(strQuestion, nullptr, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

BOOL CWizardPage::IsShown()
{
    return TRUE;
}

void CWizardPage::ShowPageWindow()
{
    // Unattended, nobody reads a page: it is never shown, and its work, the
    // page order and the log are the same. The minimised background window
    // is what the user sees of the run, and closing it cancels.
    if (!GetSetupApp()->m_bUnattended)
        ShowWindow(SW_SHOW);
}

BOOL CWizardPage::CreatePage()
{
    if (!Create(static_cast<UINT>(m_nPageId)))
        return FALSE;
    // Without its bar the page would offer no way on: it is not made at all.
    if (m_nButtonBarId != 0 && m_pButtonBar == nullptr) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

void CWizardPage::FailInstall()
{
    m_nNextPage = kNotInstalledPage;
    GetSetupApp()->m_bSuccess = FALSE;
}

void CWizardPage::PostNcDestroy()
{
}

// The bar is a child dialog made before the page is laid out: its own
// initialisation grows the page to hold it.
BOOL CWizardPage::CreateButtonBar()
{
    if (m_nButtonBarId == 0)
        return TRUE;
    m_pButtonBar = new CWizardButtonBar;
    if (m_pButtonBar->Create(static_cast<UINT>(m_nButtonBarId), this))
        return TRUE;
    // A bar that failed has deleted itself.
    m_pButtonBar = nullptr;
    return FALSE;
}

BOOL CWizardPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    PlacePage();
    ShowPageWindow();
    PostMessage(WM_DOWORK);
    return TRUE;
}

LRESULT CWizardPage::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_INITDIALOG:
        // Without its bar the page is neither shown nor set to work.
        if (!CreateButtonBar())
            return FALSE;
        break;
    case WM_DOWORK:
        OnDoWork();
        return 0;
    case WM_ACTIVATEAPP:
        OnActivateApp();
        break;
    case WM_NCDESTROY:
        // The bar deletes itself with its window.
        m_pButtonBar = nullptr;
        break;
    }
    return CDialog::WindowProc(nMsg, wParam, lParam);
}

BOOL CWizardPage::OnCommand(UINT nId)
{
    switch (nId) {
    case IDC_BAR_BACK:
        OnBack();
        return TRUE;
    }
    return CDialog::OnCommand(nId);
}

void CWizardPage::OnOK()
{
    if (g_pWorkingPage != nullptr)
        return;
    GoToPageOrFail(m_nNextPage, FALSE);
}

void CWizardPage::OnCancel()
{
    if (m_nNextPage == kEndOfWizard) {
        OnOK();
        return;
    }
    if (!ConfirmCancel())
        return;
    FailInstall();
    // During the work the run is only marked failed; the work's end goes
    // on to the Not-installed page.
    if (g_pWorkingPage != nullptr) {
        g_pWorkingPage->m_bCancelledInWork = TRUE;
        return;
    }
    GoToPageOrFail(m_nNextPage, FALSE);
}

void CWizardPage::OnBack()
{
    if (g_pWorkingPage != nullptr)
        return;
    GoToPageOrFail(m_nBackPage, TRUE);
}

void CWizardPage::OnDoWork()
{
    int nResult = kNotInstalledPage;
    {
        const CScopedValue<CWizardPage*> run(g_pWorkingPage, this);
        try {
            nResult = CallTranslatingBadAlloc([this] { return DoWork(); });
        } catch (CException* e) {
            CExceptionGuard guard(e);
            FailRun(e, this);
        }
    }
    if (m_bCancelledInWork)
        nResult = kNotInstalledPage;
    if (nResult != 0)
        GoToPageOrFail(nResult, FALSE);
    else if (GetSetupApp()->m_bUnattended)
        AdvanceUnattended();
}

void CWizardPage::AdvanceUnattended()
{
    try {
        CallTranslatingBadAlloc([this] { OnOK(); });
        return;
    } catch (CException* e) {
        CExceptionGuard guard(e);
        FailRun(e, this);
    }
    GoToPageOrFail(kNotInstalledPage, FALSE);
}

// Another application may have changed the system palette: take the
// background's palette back and let the background repaint with it.
void CWizardPage::OnActivateApp()
{
    CMainWnd* pMainWnd = static_cast<CMainWnd*>(GetOwner());
    if (pMainWnd == nullptr)
        return;
    CClientDC dc(this);
    dc.SelectPalette(pMainWnd->m_pPalette, FALSE);
    dc.RealizePalette();
    pMainWnd->Invalidate(TRUE);
}

CWizardPage* FindPage(int nPage)
{
    void* pPage = nullptr;
    if (!g_pageRegistry.Lookup(static_cast<WORD>(nPage), pPage))
        return nullptr;
    return static_cast<CWizardPage*>(pPage);
}

void GoToPage(int nPage, BOOL bBackward)
{
    if (nPage == kEndOfWizard) {
        CWnd* pMainWnd = AfxGetApp()->m_pMainWnd;
        if (pMainWnd != nullptr)
            pMainWnd->DestroyWindow();
        return;
    }
    CWizardPage* pPrevious = g_pCurrentPage;
    const int nPreviousId = pPrevious != nullptr ? pPrevious->m_nPageId : 0;

    CWizardPage* pPage = nullptr;
    for (;;) {
        pPage = FindPage(nPage);
        if (pPage == nullptr)
            pPage = CreatePageById(nPage);
        // Not a page of the table: navigation stops here.
        if (pPage == nullptr)
            return;
        if (pPage->IsShown())
            break;
        nPage = bBackward ? pPage->m_nBackPage : pPage->m_nNextPage;
    }
    const int nBackPage = pPage->m_nBackPage;
    if (!bBackward && pPage->m_nBackPage == 0)
        pPage->m_nBackPage = nPreviousId;
    g_pCurrentPage = pPage;

    if (pPage->m_hWnd != nullptr) {
        pPage->ShowPageWindow();
    } else if (pPage->CreatePage()) {
        pPage->UpdateWindow();
    } else {
        // Raised before anything changed: the page before stays on screen.
        pPage->m_nBackPage = nBackPage;
        g_pCurrentPage = pPrevious;
        AfxThrowResourceException();
    }
    if (pPrevious != nullptr && pPrevious != pPage) {
        pPrevious->m_bHasBeenLeft = TRUE;
        pPrevious->ShowWindow(SW_HIDE);
    }
}

void GoToPageOrFail(int nPage, BOOL bBackward)
{
    try {
        CallTranslatingBadAlloc([&] { GoToPage(nPage, bBackward); });
        return;
    } catch (CException* e) {
        CExceptionGuard guard(e);
        FailRun(e, g_pCurrentPage);
    }
    // Should the Not-installed page fail as well, that failure reaches the
    // application's handler, and the page before stays on screen.
    if (nPage != kNotInstalledPage)
        GoToPage(kNotInstalledPage, FALSE);
}

void DestroyAllPages()
{
    POSITION pos = g_pageRegistry.GetStartPosition();
    while (pos != nullptr) {
        WORD nPage = 0;
        void* pPage = nullptr;
        g_pageRegistry.GetNextAssoc(pos, nPage, pPage);
        delete static_cast<CWizardPage*>(pPage);
    }
    g_pageRegistry.RemoveAll();
    g_pCurrentPage = nullptr;
}
