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
        EXPECT_EQ(app.ExitInstance(), 0);
        EXPECT_FALSE(CFilePath(g_strStatusFile).Exists());
    }
}

} // namespace
