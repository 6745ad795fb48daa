// The status a run reports when it ends, read back from the status file that
// our ismif32.dll, installed into the System directory, writes into the
// Windows directory (Velmopi.MIF). Each case runs on a machine of its own.
#include "CFilePath.h"
#include "CSetupApp.h"
#include "CWizardPage.h"
#include "StartedApp.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

CString SpecialFile(CFilePath::SpecialFolder eFolder, LPCTSTR lpszName)
{
    CFilePath path(eFolder);
    path.SetFileName(lpszName);
    return path.GetPath();
}

const CString g_strStatusFile = SpecialFile(CFilePath::WINDOWS_FOLDER, "Velmopi.MIF");
const CString g_strStatusLibrary = SpecialFile(CFilePath::SYSTEM_FOLDER, "ismif32.dll");

void InstallStatusLibrary()
{
    CFilePath library;
    library.SetToModulePath();
    library.SetFileName("ismif32\\ismif32.dll");
    ASSERT_TRUE(::CopyFileA(library.GetPath(), g_strStatusLibrary, FALSE));
}

BOOL StatusFileSays(LPCTSTR lpszText)
{
    return ReadWholeFile(g_strStatusFile).Find(lpszText) >= 0;
}

// Windows may end the session, and the program with it, before shutdown
// runs: the status goes out then, once; a run that had not reached its last
// page reports failure.
TEST(SetupAppStatus, SessionEndReportsTheStatusOnce)
{
    InstallStatusLibrary();
    struct {
        int nPage;
        const char* pszStatus;
    } const cases[] = {
        {102, "VALUE = \"Install failed.\""},                  // Welcome: nothing done yet
        {115, "VALUE = \"Successful installation.\""},         // Finished
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nPage);
        ::DeleteFileA(g_strStatusFile);
        StartedApp started("");
        CSetupApp& app = started.m_app;
        if (c.nPage != 102)
            GoToPage(c.nPage, FALSE);
        HWND hMainWnd = app.m_pMainWnd->m_hWnd;
        EXPECT_TRUE(::SendMessageA(hMainWnd, WM_QUERYENDSESSION, 0, 0));
        // A session end that was called off changes nothing.
        ::SendMessageA(hMainWnd, WM_ENDSESSION, FALSE, 0);
        EXPECT_FALSE(CFilePath(g_strStatusFile).Exists());

        ::SendMessageA(hMainWnd, WM_ENDSESSION, TRUE, 0);
        EXPECT_TRUE(StatusFileSays(c.pszStatus));
        // Every window of the program hears of the end; and should the
        // program still reach its exit processing, nothing is reported again.
        ::DeleteFileA(g_strStatusFile);
        ::SendMessageA(hMainWnd, WM_ENDSESSION, TRUE, 0);
        EXPECT_EQ(app.ExitInstance(), c.nPage == 102 ? ERROR_INSTALL_FAILURE : ERROR_SUCCESS);
        EXPECT_FALSE(CFilePath(g_strStatusFile).Exists());
    }
}

// Refuses the creation of every window of this thread.
LRESULT CALLBACK RefuseWindows(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND)
        return 1;
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// A start that never reaches its first page has done nothing: the status
// says so. One that ended before its paths were formed (an exception thrown
// early leaves the application as it was constructed) has no install log to
// note a failed report in, and writes none.
TEST(SetupAppStatus, AStartThatFailsReportsFailure)
{
    InstallStatusLibrary();
    {
        SCOPED_TRACE("the background window cannot be made");
        HHOOK hHook = ::SetWindowsHookExA(WH_CBT, RefuseWindows, nullptr, ::GetCurrentThreadId());
        ASSERT_NE(hHook, nullptr);
        CString strCommandLine;
        CSetupApp app;
        app.m_lpCmdLine = strCommandLine.GetBuffer(0);
        EXPECT_FALSE(app.InitInstance());
        ::UnhookWindowsHookEx(hHook);
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        EXPECT_EQ(app.ExitInstance(), ERROR_INSTALL_FAILURE);
        EXPECT_TRUE(StatusFileSays("VALUE = \"Install failed.\""));
    }
    const CString strLog = SpecialFile(CFilePath::WINDOWS_FOLDER, "Velmopi.log");
    for (BOOL bLibrary : {TRUE, FALSE}) {
        SCOPED_TRACE(bLibrary ? "no paths, with the status library" : "no paths, without the status library");
        ::DeleteFileA(g_strStatusFile);
        if (!bLibrary) {
            ASSERT_TRUE(::DeleteFileA(g_strStatusLibrary));
        }
        CSetupApp app;
        EXPECT_EQ(app.ExitInstance(), ERROR_INSTALL_FAILURE);
        EXPECT_EQ(StatusFileSays("VALUE = \"Install failed.\""), bLibrary);
        EXPECT_FALSE(CFilePath(strLog).Exists());
    }
}

} // namespace
