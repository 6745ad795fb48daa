// The exit code of unattended runs (/B), install and removal, as a deployment
// tool reads it: 0 success, 3010 success that needs a restart, 1602
// cancelled by the user, 1603 failed. The runs follow each other on one
// machine; each row says what is done before its run.
#include "FaultSupport.h"

#include <functional>
#include <memory>

namespace {

const char kMedium[] = "C:\\e2e\\medium\\";

// The six rows run in order on one machine, so each depends on what earlier rows left: the second
// installs over the first, the third removes with the setup.exe the install put in strFolder, and
// the fourth finds no log.
TEST(ExitCodeTest, EachOutcomeOfAnUnattendedRunHasItsCode)
{
    InstallStatusLibrary();
    // The returned folder is where the install puts the plug-in and setup.exe, which later rows
    // use.
    const CString strFolder = SuggestInstallFolder("C:\\e2e\\browser\\");
    WriteProductFile("npdvi.dll", "the plug-in");
    ASSERT_TRUE(BuildMedium("C:\\e2e\\", RemovableManifestHead() + PlainFileSection("NPDVI.DLL", "files/npdvi.dll"),
                            kMedium));
    const CString strPlugin = strFolder + "NPDVI.DLL";
    std::unique_ptr<CFileHolder> pBrowser;

    struct CStep {
        const char* pszWhat;
        std::function<void()> fnBefore;
        CString strProgram;
        const char* pszArguments;
        DWORD dwExitCode;
        const char* pszStatus;
    };
    const CStep steps[] = {
        {"install", [] {}, CString(kMedium) + "setup.exe", "/B", ERROR_SUCCESS, "Success"},
        {"install again while a browser holds an older copy of the plug-in",
         [&] {
             // Giving the installed plug-in an older write time makes the next install replace it.
             // With the file held open, the replacement must wait for a restart, hence 3010.
             SetWriteTime(strPlugin, 315532800000LL);  // 1980
             pBrowser.reset(new CFileHolder(strPlugin));
         },
         CString(kMedium) + "setup.exe", "/B", ERROR_SUCCESS_REBOOT_REQUIRED, "Success"},
        {"remove while the browser holds the plug-in", [] {}, strFolder + "setup.exe", "/U /B",
         ERROR_SUCCESS_REBOOT_REQUIRED, "Success"},
        {"remove again, with no install log left",
         [&] {
             // The holder is released before the log is removed; without a log the removal ends
             // with 1603.
             pBrowser.reset();
             ::DeleteFileA(kInstallLog);
         },
         CString(kMedium) + "setup.exe", "/U /B", ERROR_INSTALL_FAILURE, "Failed"},
        {"install from a medium without its plug-in, the diskette prompt cancelled",
         [&] { ASSERT_TRUE(::MoveFileA(CString(kMedium) + "NPDVI.DLL", "C:\\e2e\\elsewhere.dll")); },
         CString(kMedium) + "setup.exe", "/B", ERROR_INSTALL_USEREXIT, "Failed"},
        {"install without a profile", [] {}, BuiltProgram("setup.exe"), "/B", ERROR_INSTALL_FAILURE, "Failed"},
    };
    for (const CStep& step : steps) {
        SCOPED_TRACE(step.pszWhat);
        step.fnBefore();
        // An ASSERT inside fnBefore returns only from the lambda, so its fatal failure is checked
        // here to stop the loop before the program runs on a broken setup.
        ASSERT_FALSE(HasFatalFailure());
        const CRunRecord run = RunProgram(step.strProgram, step.pszArguments);
        EXPECT_EQ(run.dwExitCode, step.dwExitCode);
        EXPECT_STREQ(run.strStatus, step.pszStatus);
    }
}

}  // namespace
