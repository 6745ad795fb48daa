// Runs setup.exe as a user would start it, on a machine of its own.
#include "GuiDriver.h"

#include <gtest/gtest.h>

namespace {

const char kErrorCaption[] = "Warning";

// Runs setup.exe (next to this program) with the arguments, answering each
// error report with OK; the exit code (-1 when it did not end within a
// minute) and the number of reports it showed.
DWORD RunSetup(const char* lpszArguments, int& nReports)
{
    CTestProcess setup;
    if (!setup.Start("setup.exe", lpszArguments))
        return static_cast<DWORD>(-2);
    const CGuiDriver driver(setup.m_process.dwProcessId);
    nReports = 0;
    const DWORD dwStart = ::GetTickCount();
    while (::GetTickCount() - dwStart < 60000) {
        const DWORD dwExitCode = setup.WaitForExit(100);
        if (dwExitCode != static_cast<DWORD>(-1))
            return dwExitCode;
        HWND hReport = driver.WaitForDialog(kErrorCaption, 0, nullptr, 0);
        if (hReport != nullptr) {
            ++nReports;
            CGuiDriver::Click(hReport, IDOK);
            driver.WaitForWindowGone(hReport);
        }
    }
    return static_cast<DWORD>(-1);
}

// Unattended (/B), so each run goes through the wizard to its end by itself.
// None of them finds a profile (or an install log): each reports that once
// and ends on the Not-installed page.
TEST(SetupRun, ExitCodeIsZeroWhateverTheCommandLine)
{
    const char* const kArguments[] = {
        "/B", "/U /B", "/B /D:C:\\nowhere\\at\\all", "/Dc:\\x /u / stray words /B", "/UB /B",
    };
    for (const char* lpszArguments : kArguments) {
        int nReports = 0;
        EXPECT_EQ(RunSetup(lpszArguments, nReports), 0u) << "arguments: " << lpszArguments;
        EXPECT_EQ(nReports, 1) << "arguments: " << lpszArguments;
    }
}

} // namespace
