// Runs setup.exe as a user would start it, on a machine of its own.
#include "SetupRunSupport.h"

#include <gtest/gtest.h>

namespace {

// Runs setup.exe (next to this program) to its end; its exit code and the
// number of error reports it showed.
DWORD RunSetup(const char* lpszArguments, int& nReports)
{
    CTestProcess setup;
    if (!setup.Start("setup.exe", lpszArguments))
        return static_cast<DWORD>(-2);
    return RunToEnd(setup, nReports);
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
