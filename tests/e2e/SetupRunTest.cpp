// Runs setup.exe as a user would start it, on a machine of its own.
#include "E2eSupport.h"

namespace {

// Runs setup.exe (of the build, unless another copy is named) to its end;
// its exit code and the number of error reports it showed.
DWORD RunSetup(const char* lpszArguments, int& nReports, LPCTSTR lpszProgram = nullptr)
{
    CSetupRun run;
    if (!run.Start(lpszProgram != nullptr ? CString(lpszProgram) : BuiltProgram("setup.exe"), lpszArguments))
        return static_cast<DWORD>(-2);
    return run.RunToEnd(&nReports);
}

// Unattended (/B), so each run goes through the wizard to its end by itself.
// None of them finds a profile (or an install log): each reports that once
// and ends on the Not-installed page, and its exit code says it failed.
TEST(SetupRun, ARunWithoutProfileOrLogFailsWhateverTheCommandLine)
{
    const char* const kArguments[] = {
        "/B", "/U /B", "/B /D:C:\\nowhere\\at\\all", "/Dc:\\x /u / stray words /B", "/UB /B",
    };
    for (const char* lpszArguments : kArguments) {
        int nReports = 0;
        EXPECT_EQ(RunSetup(lpszArguments, nReports), static_cast<DWORD>(ERROR_INSTALL_FAILURE))
            << "arguments: " << lpszArguments;
        EXPECT_EQ(nReports, 1) << "arguments: " << lpszArguments;
    }
}

// No systems-management library on this machine: every run, whatever its
// outcome, records that in the install log, once. A library of that name
// beside the program, as in a download folder, is not the system's: it is
// never loaded.
TEST(SetupRun, WithoutStatusLibraryEachRunLogsOneEvent)
{
    const char kDownloaded[] = "C:\\download\\setup.exe";
    ASSERT_TRUE(::CreateDirectoryA("C:\\download", nullptr));
    ASSERT_TRUE(::CopyFileA(BuiltProgram("setup.exe"), kDownloaded, FALSE));
    ASSERT_TRUE(::CopyFileA(BuiltProgram("ismif32\\ismif32.dll"), "C:\\download\\ismif32.dll", FALSE));
    for (size_t nRun = 1; nRun <= 2; nRun++) {
        int nReports = 0;
        EXPECT_EQ(RunSetup("/B", nReports, kDownloaded), static_cast<DWORD>(ERROR_INSTALL_FAILURE));
        const std::vector<CString> events = LoggedEvents();
        EXPECT_EQ(events.size(), nRun);
        for (const CString& strEvent : events)
            EXPECT_STREQ(strEvent, "Could not write SMS status.");
    }
    EXPECT_FALSE(FileExists(kStatusFile));
}

// Our ismif32.dll in the system directory: each run's outcome goes into the
// status file Velmopi.MIF in the Windows directory, and nothing into the log.
TEST(SetupRun, StatusLibraryReceivesTheOutcome)
{
    PlaceInSystemDirectory("ismif32\\ismif32.dll", "ismif32.dll");
    // A medium with nothing to install but its destinations.
    WriteTestFile("C:\\medium\\setup.ini", "[destinations]\n0=Velmopi\n", 0);

    struct CCase {
        const char* lpszArguments;
        int nReports;
        const char* pszStatus;
        const char* pszDescription;
        DWORD dwExitCode;
    };
    const CCase cases[] = {
        { "/B", 1, "\"Failed\"", "\"Install failed.\"", ERROR_INSTALL_FAILURE },
        { "/B /D:C:\\medium", 0, "\"Success\"", "\"Successful installation.\"", ERROR_SUCCESS },
    };
    for (const CCase& testCase : cases) {
        ::DeleteFileA(kStatusFile);
        int nReports = 0;
        EXPECT_EQ(RunSetup(testCase.lpszArguments, nReports), testCase.dwExitCode) << testCase.lpszArguments;
        EXPECT_EQ(nReports, testCase.nReports) << testCase.lpszArguments;
        EXPECT_STREQ(StatusFileValue("Status"), testCase.pszStatus) << testCase.lpszArguments;
        EXPECT_STREQ(StatusFileValue("Description"), testCase.pszDescription) << testCase.lpszArguments;
        EXPECT_STREQ(StatusFileValue("Product"), "\"Velmo Dvi Plug-in\"");
        EXPECT_STREQ(StatusFileValue("Version"), "\"1.0\"");
        EXPECT_STREQ(StatusFileValue("Locale"), "\"ENU\"");
        EXPECT_STREQ(StatusFileValue("Manufacturer"), "\"\"");
        EXPECT_TRUE(LoggedEvents().empty());
    }
}

} // namespace
