// The page framework in this test program: the page table, navigation with
// its Back chain, the button bar's layout, a failing work, and the Copying
// page's progress and cancel request.
#include "CCopyPage.h"
#include "CDestinationMap.h"
#include "CMainWnd.h"
#include "CFilePath.h"
#include "CSetupApp.h"
#include "CWizardButtonBar.h"
#include "CWizardPage.h"
#include "ErrorReport.h"
#include "GuiDriver.h"
#include "resource.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>

namespace {

// Pages read the application object; its start-up is not needed here.
class WizardTest : public ::testing::Test
{
protected:
    // The Select Directory page looks in the install log for an earlier
    // install: here the log is one that does not exist.
    WizardTest()
    {
        m_app.m_pLogPath = new CFilePath(CFilePath::TEMP_FOLDER);
        m_app.m_pLogPath->SetFileName("no-earlier-install.log");
    }
    ~WizardTest() override { DestroyAllPages(); }

    // Runs the messages posted so far (the pages' works among them).
    static void RunPostedMessages()
    {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
    }
    // The page is shown without its work (which would copy, register ...).
    static CWizardPage* ShowWithoutWork(int nPage)
    {
        GoToPage(nPage, FALSE);
        MSG msg;
        ::PeekMessageA(&msg, g_pCurrentPage->m_hWnd, WM_DOWORK, WM_DOWORK, PM_REMOVE);
        return g_pCurrentPage;
    }

    // Runs fnRun while a second thread waits for the error dialog, reads its
    // message and information line, and closes it.
    static void RunAnsweringTheErrorDialog(const std::function<void()>& fnRun, CString& strMessage, CString& strInfo)
    {
        DriveWhileRunning(fnRun, [&](const CGuiDriver& gui) {
            HWND hDialog = gui.WaitForDialog("Warning");
            if (hDialog == nullptr)
                return;
            strMessage = CGuiDriver::GetControlText(hDialog, IDC_ERROR_MESSAGE);
            strInfo = CGuiDriver::GetControlText(hDialog, IDC_ERROR_INFO);
            CGuiDriver::Click(hDialog, IDOK);
        });
    }

    CSetupApp m_app;
};

struct PageRow {
    int nPage;
    const char* lpszClass;
    int nNextPage;
    BOOL bBar;
};

TEST_F(WizardTest, FactoryMakesThePagesOfTheTable)
{
    const PageRow kTable[] = {
        {102, "CWelcomePage", 114, TRUE},       {114, "CReadSetupPage", 104, FALSE},
        {104, "CSelectDirPage", 108, TRUE},     {108, "CCopyPage", 1549, FALSE},
        {1549, "CRegisterPage", 115, FALSE},    {115, "CFinishedPage", -1, FALSE},
        {116, "CNotInstalledPage", -1, FALSE},  {1558, "CRestartPage", -1, FALSE},
        {1545, "CRemoveConfirmPage", 114, TRUE}, {1546, "CRemoveFilesPage", 1550, TRUE},
        {1550, "CUnregisterPage", 1547, TRUE},  {1547, "CRemovedPage", -1, TRUE},
    };
    for (const PageRow& row : kTable) {
        SCOPED_TRACE(row.lpszClass);
        CWizardPage* pPage = CreatePageById(row.nPage);
        ASSERT_NE(pPage, nullptr);
        EXPECT_EQ(pPage->m_nPageId, row.nPage);
        EXPECT_EQ(pPage->m_nNextPage, row.nNextPage);
        EXPECT_EQ(pPage->m_nButtonBarId != 0, row.bBar != FALSE);
        EXPECT_EQ(pPage->m_nBackPage, 0);
        EXPECT_EQ(FindPage(row.nPage), pPage);
    }
    EXPECT_EQ(CreatePageById(103), nullptr);
    DestroyAllPages();
    EXPECT_EQ(FindPage(102), nullptr);

    // In uninstall mode the Reading page leads to the removal.
    m_app.m_bUninstall = TRUE;
    EXPECT_EQ(CreatePageById(114)->m_nNextPage, 1546);
}

TEST_F(WizardTest, NavigationKeepsTheBackChainAndPassesOverALeftReadingPage)
{
    GoToPage(102, FALSE);
    CWizardPage* pWelcome = g_pCurrentPage;
    ASSERT_NE(pWelcome, nullptr);
    EXPECT_EQ(pWelcome->m_nPageId, 102);
    EXPECT_TRUE(pWelcome->IsWindowVisible());

    GoToPage(114, FALSE);
    CWizardPage* pReading = g_pCurrentPage;
    EXPECT_EQ(pReading->m_nBackPage, 102);
    EXPECT_TRUE(pWelcome->m_bHasBeenLeft);
    EXPECT_FALSE(pWelcome->IsWindowVisible());

    GoToPage(104, FALSE);
    CWizardPage* pSelect = g_pCurrentPage;
    EXPECT_EQ(pSelect->m_nBackPage, 114);

    // Back from 104: 114 has been left, so its own Back page is taken.
    GoToPage(pSelect->m_nBackPage, TRUE);
    EXPECT_EQ(g_pCurrentPage, pWelcome);
    EXPECT_TRUE(pWelcome->IsWindowVisible());
    EXPECT_FALSE(pSelect->IsWindowVisible());

    // Forward again: 114 is passed over; the Back chain is not rewritten.
    GoToPage(114, FALSE);
    EXPECT_EQ(g_pCurrentPage, pSelect);
    EXPECT_EQ(pSelect->m_nBackPage, 114);
    EXPECT_EQ(pReading->m_nBackPage, 102);

    // Not a page of the table: nothing changes.
    GoToPage(4711, FALSE);
    EXPECT_EQ(g_pCurrentPage, pSelect);
}

TEST_F(WizardTest, ButtonBarSitsUnderThePageAndKnowsTheEnds)
{
    struct Case {
        int nPage;
        int nBackPage;
        BOOL bBackEnabled;
        BOOL bNextEnabled;
    };
    // The first page has no Back; a last page (next -1) keeps Next.
    const Case kCases[] = {{102, 0, FALSE, TRUE}, {1547, 1550, TRUE, TRUE}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nPage);
        CWizardPage* pPage = CreatePageById(c.nPage);
        pPage->m_nBackPage = c.nBackPage;
        GoToPage(c.nPage, FALSE);
        ASSERT_NE(pPage->m_pButtonBar, nullptr);
        HWND hBar = pPage->m_pButtonBar->m_hWnd;
        EXPECT_EQ(::IsWindowEnabled(::GetDlgItem(hBar, IDC_BAR_BACK)), c.bBackEnabled);
        EXPECT_EQ(::IsWindowEnabled(::GetDlgItem(hBar, IDC_BAR_NEXT)), c.bNextEnabled);

        // The page grew by the bar, which fills its client area's bottom.
        RECT rcBar;
        ::GetWindowRect(hBar, &rcBar);
        ::MapWindowPoints(nullptr, pPage->m_hWnd, reinterpret_cast<POINT*>(&rcBar), 2);
        RECT rcClient;
        pPage->GetClientRect(&rcClient);
        EXPECT_EQ(rcBar.bottom, rcClient.bottom);
        EXPECT_GT(rcBar.top, rcClient.bottom / 2);
    }
}

// A work that fails: reported with message 9, the run failed, page 116.
// Running out of memory in a plain new is one such failure.
class CFailingPage : public CWizardPage
{
public:
    explicit CFailingPage(const std::function<void()>& fnFail) : CWizardPage(1549, 115), m_fnFail(fnFail)
    {
        m_nButtonBarId = 0;
    }
    int DoWork() override
    {
        m_fnFail();
        return 115;
    }
    std::function<void()> m_fnFail;
};

TEST_F(WizardTest, FailingWorkIsReportedAndEndsOnNotInstalled)
{
    const struct {
        const char* lpszInfo;
        std::function<void()> fnFail;
    } kCases[] = {
        {"9.2 (CXFileException)", [] { AfxThrowFileException(CFileException::fileNotFound); }},
        {"9.0 (CXMemoryException)", [] { throw std::bad_alloc(); }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.lpszInfo);
        m_app.m_bSuccess = TRUE;
        new CFailingPage(c.fnFail);
        GoToPage(1549, FALSE);
        CString strMessage;
        CString strInfo;
        RunAnsweringTheErrorDialog(RunPostedMessages, strMessage, strInfo);
        EXPECT_STREQ(strMessage, "Setup cannot continue");
        EXPECT_STREQ(strInfo, c.lpszInfo);
        EXPECT_FALSE(m_app.m_bSuccess);
        ASSERT_NE(g_pCurrentPage, nullptr);
        EXPECT_EQ(g_pCurrentPage->m_nPageId, 116);
        DestroyAllPages();
    }
}

// An exception that escapes a window message while a page works (here from
// a plain new) goes to the application: reported with message 9, and the
// work goes on.
class CPageWithFailingHandler : public CWizardPage
{
public:
    CPageWithFailingHandler() : CWizardPage(1549, 115) { m_nButtonBarId = 0; }
    int DoWork() override
    {
        SendMessage(kFailingMessage);
        m_bWorkWentOn = TRUE;
        return 115;
    }
    static const UINT kFailingMessage = WM_APP + 5;
    BOOL m_bWorkWentOn = FALSE;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == kFailingMessage)
            throw std::bad_alloc();
        return CWizardPage::WindowProc(nMsg, wParam, lParam);
    }
};

TEST_F(WizardTest, AnExceptionEscapingAMessageIsReportedByTheApplication)
{
    CPageWithFailingHandler* pPage = new CPageWithFailingHandler;
    GoToPage(1549, FALSE);
    CString strMessage;
    CString strInfo;
    RunAnsweringTheErrorDialog(RunPostedMessages, strMessage, strInfo);
    EXPECT_STREQ(strMessage, "Setup cannot continue");
    EXPECT_STREQ(strInfo, "9.0 (CXMemoryException)");
    EXPECT_TRUE(pPage->m_bWorkWentOn);
    EXPECT_TRUE(m_app.m_bSuccess);
    ASSERT_NE(g_pCurrentPage, nullptr);
    EXPECT_EQ(g_pCurrentPage->m_nPageId, 115);
}

// A page whose button bar cannot be made (a template that does not exist):
// GoToPage raises before anything changes; the wizard's own move reports
// it, fails the run and shows page 116, never leaving no page on screen.
class CPageWithoutItsBar : public CWizardPage
{
public:
    CPageWithoutItsBar() : CWizardPage(104, 108) { m_nButtonBarId = 4711; }
};

TEST_F(WizardTest, APageWhoseBarCannotBeMadeEndsTheRunOnNotInstalled)
{
    GoToPage(102, FALSE);
    CWizardPage* pWelcome = g_pCurrentPage;
    CWizardPage* pBroken = new CPageWithoutItsBar;

    EXPECT_TRUE(ThrowsKindOf(RUNTIME_CLASS(CResourceException), [] { GoToPage(104, FALSE); }));
    EXPECT_EQ(g_pCurrentPage, pWelcome);
    EXPECT_TRUE(pWelcome->IsWindowVisible());
    EXPECT_FALSE(pWelcome->m_bHasBeenLeft);
    EXPECT_EQ(pBroken->m_hWnd, nullptr);
    EXPECT_EQ(pBroken->m_nBackPage, 0);
    EXPECT_TRUE(m_app.m_bSuccess);

    pWelcome->m_nNextPage = 104;
    CString strMessage;
    CString strInfo;
    RunAnsweringTheErrorDialog([&] { pWelcome->OnOK(); }, strMessage, strInfo);
    EXPECT_STREQ(strMessage, "Setup cannot continue");
    EXPECT_STREQ(strInfo, "9.0 (CXResourceException)");
    EXPECT_FALSE(m_app.m_bSuccess);
    ASSERT_NE(g_pCurrentPage, nullptr);
    EXPECT_EQ(g_pCurrentPage->m_nPageId, 116);
    EXPECT_TRUE(g_pCurrentPage->IsWindowVisible());
    EXPECT_FALSE(pWelcome->IsWindowVisible());
    EXPECT_EQ(pBroken->m_hWnd, nullptr);
    // No work was started for the page that was never made.
    RunPostedMessages();
    EXPECT_EQ(g_pCurrentPage->m_nPageId, 116);
}

// A long work pumps its messages. Next, Back and the Enter key pressed
// meanwhile do nothing (the work's end chooses the page); a Cancel that is
// confirmed meanwhile fails the run, which then ends on page 116.
class CPumpingPage : public CWizardPage
{
public:
    explicit CPumpingPage(BOOL bCancel) : CWizardPage(1546, 115), m_bCancel(bCancel) {}
    BOOL ConfirmCancel() override { return TRUE; }
    int DoWork() override
    {
        ++m_nWorks;
        ::PostMessageA(m_pButtonBar->m_hWnd, WM_COMMAND, IDC_BAR_NEXT, 0);
        ::PostMessageA(m_pButtonBar->m_hWnd, WM_COMMAND, IDC_BAR_BACK, 0);
        ::PostMessageA(m_hWnd, WM_COMMAND, IDOK, 0);
        if (m_bCancel)
            ::PostMessageA(m_pButtonBar->m_hWnd, WM_COMMAND, IDCANCEL, 0);
        PumpWaitingMessages();
        m_pPageAfterPumping = g_pCurrentPage;
        return m_nNextPage;
    }

    BOOL m_bCancel;
    int m_nWorks = 0;
    CWizardPage* m_pPageAfterPumping = nullptr;
};

TEST_F(WizardTest, NavigationWaitsForTheWorkAndACancelDuringItEndsOnNotInstalled)
{
    for (BOOL bCancel : {FALSE, TRUE}) {
        SCOPED_TRACE(bCancel);
        m_app.m_bSuccess = TRUE;
        CPumpingPage* pPage = new CPumpingPage(bCancel);
        pPage->m_nBackPage = 102;
        GoToPage(1546, FALSE);
        RunPostedMessages();
        EXPECT_EQ(pPage->m_nWorks, 1);
        EXPECT_EQ(pPage->m_pPageAfterPumping, pPage);
        ASSERT_NE(g_pCurrentPage, nullptr);
        EXPECT_EQ(g_pCurrentPage->m_nPageId, bCancel ? 116 : 115);
        EXPECT_EQ(m_app.m_bSuccess, !bCancel);
        DestroyAllPages();
    }
}

TEST_F(WizardTest, CopyingPageShowsTheProgressOfTheFileAndTheRun)
{
    CCopyPage* pCopy = static_cast<CCopyPage*>(ShowWithoutWork(108));
    ASSERT_NE(pCopy->m_gauge.m_hWnd, nullptr);
    EXPECT_EQ(::GetDlgItem(pCopy->m_hWnd, IDC_GAUGE), pCopy->m_gauge.m_hWnd);

    pCopy->SetTotal(1000);
    pCopy->ShowSourceFile("DATA.Z01");
    pCopy->ShowProgress(60, "C:\\PLUGINS\\VELMOPI\\NPDVI.DLL", 25);
    EXPECT_STREQ(pCopy->GetDlgItemText(IDC_SOURCE_FILE), "DATA.Z01");
    EXPECT_STREQ(pCopy->GetDlgItemText(IDC_DEST_FILE), "C:\\PLUGINS\\VELMOPI\\NPDVI.DLL (25%)");
    EXPECT_EQ(pCopy->m_gauge.m_nPos, 60u);
    // Between two files only the gauge moves.
    pCopy->ShowProgress(70, nullptr, 0);
    EXPECT_STREQ(pCopy->GetDlgItemText(IDC_DEST_FILE), "C:\\PLUGINS\\VELMOPI\\NPDVI.DLL (25%)");
    EXPECT_EQ(pCopy->m_gauge.m_nPos, 70u);
}

TEST_F(WizardTest, CopyingPageAsksACancelRequestWhenTheRunSaysSo)
{
    CCopyPage* pCopy = static_cast<CCopyPage*>(ShowWithoutWork(108));
    for (int nAnswer : {IDNO, IDYES}) {
        SCOPED_TRACE(nAnswer);
        // Escape, like the Cancel button, only records the request.
        ::SendMessageA(pCopy->m_hWnd, WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(pCopy->IsCancelRequested());
        EXPECT_TRUE(pCopy->IsWindowVisible());

        BOOL bCancel = FALSE;
        DriveWhileRunning([&] { bCancel = pCopy->AskToCancel(); },
                          [nAnswer](const CGuiDriver& gui) { EXPECT_TRUE(gui.AnswerMessageBox("", nAnswer)); });
        EXPECT_EQ(bCancel, nAnswer == IDYES);
        EXPECT_EQ(pCopy->IsCancelRequested(), nAnswer == IDYES);
    }
}

// A run given up on before the Unregistering page (the background window's
// close confirmed in between) keeps the Uninstall entry: it is how the
// removal can be finished.
TEST_F(WizardTest, UnregisteringKeepsTheEntriesOfARunGivenUpOn)
{
    const char kKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velmo Wizard Test";
    HKEY hKey = nullptr;
    ASSERT_EQ(::RegCreateKeyA(HKEY_LOCAL_MACHINE, kKey, &hKey), ERROR_SUCCESS);
    ::RegCloseKey(hKey);
    m_app.m_strProductName = "Velmo Wizard Test";
    m_app.m_pDestinations = new CDestinationMap;
    m_app.m_bSuccess = FALSE;

    GoToPage(1550, FALSE);
    RunPostedMessages();

    ASSERT_NE(g_pCurrentPage, nullptr);
    EXPECT_EQ(g_pCurrentPage->m_nPageId, 116);
    EXPECT_EQ(::RegOpenKeyA(HKEY_LOCAL_MACHINE, kKey, &hKey), ERROR_SUCCESS);
    ::RegCloseKey(hKey);
    ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, kKey);
}

// On a last page the run's work is done: closing the background window asks
// nothing and ends the wizard as the page's own Cancel does, the run still
// successful (after a removal, the hand-off still comes).
TEST_F(WizardTest, ClosingTheBackgroundOnALastPageEndsTheWizard)
{
    m_app.m_strSetupTitle = "Velmo Dvi Plug-in Setup";
    CMainWnd* pMainWnd = new CMainWnd;
    ASSERT_TRUE(pMainWnd->CreateBackground());
    m_app.m_pMainWnd = pMainWnd;
    ShowWithoutWork(1547);

    BOOL bAsked = FALSE;
    DriveWhileRunning([&] { pMainWnd->SendMessage(WM_CLOSE); },
                      [&bAsked](const CGuiDriver& gui) { bAsked = gui.AnswerMessageBox("Velmo Dvi Plug-in Setup", IDYES); });

    EXPECT_FALSE(bAsked);
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    EXPECT_TRUE(m_app.m_bSuccess);
}

} // namespace
