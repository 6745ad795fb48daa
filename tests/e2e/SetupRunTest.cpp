// Runs setup.exe as a user would start it, on a machine of its own.
#include "SetupRunSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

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

CString WindowsFile(LPCTSTR lpszName)
{
    char szWindows[MAX_PATH];
    ::GetWindowsDirectoryA(szWindows, MAX_PATH);
    return CString(szWindows) + "\\" + lpszName;
}

// The messages of the install log's event lines.
std::vector<CString> LoggedEvents()
{
    std::vector<CString> events;
    char szSection[4096];
    ::GetPrivateProfileSectionA("Events", szSection, sizeof szSection, WindowsFile("Velmopi.log"));
    for (const char* pszLine = szSection; *pszLine != '\0'; pszLine += strlen(pszLine) + 1) {
        const CString strLine(pszLine);
        events.push_back(strLine.Mid(strLine.Find('=') + 1));
    }
    return events;
}

// The VALUE line of a status file's attribute.
CString StatusValue(const CString& strReport, LPCTSTR lpszAttribute)
{
    const int nName = strReport.Find(CString("NAME = \"") + lpszAttribute + "\"");
    const int nValue = strReport.Find("VALUE = ", nName);
    if (nName < 0 || nValue < 0)
        return "<missing>";
    return strReport.Mid(nValue + 8, strReport.Find('\r', nValue) - nValue - 8);
}

// No systems-management library on this machine: every run, whatever its
// outcome, records that in the install log, once.
TEST(SetupRun, WithoutStatusLibraryEachRunLogsOneEvent)
{
    for (size_t nRun = 1; nRun <= 2; nRun++) {
        int nReports = 0;
        EXPECT_EQ(RunSetup("/B", nReports), 0u);
        const std::vector<CString> events = LoggedEvents();
        EXPECT_EQ(events.size(), nRun);
        for (const CString& strEvent : events)
            EXPECT_STREQ(strEvent, "Could not write SMS status.");
    }
    EXPECT_EQ(::GetFileAttributesA(WindowsFile("Velmopi.MIF")), INVALID_FILE_ATTRIBUTES);
}

// Our ismif32.dll in the system directory: each run's outcome goes into the
// status file Velmopi.MIF in the Windows directory, and nothing into the log.
TEST(SetupRun, StatusLibraryReceivesTheOutcome)
{
    const CString strLibrary = BuildDirectory() + "ismif32\\ismif32.dll";
    ASSERT_TRUE(::CopyFileA(strLibrary, SystemDirectory() + "ismif32.dll", FALSE)) << strLibrary;
    // A medium with nothing to install but its destinations.
    ASSERT_TRUE(::CreateDirectoryA("C:\\medium", nullptr));
    WriteTextFile("C:\\medium\\setup.ini", "[destinations]\n0=Velmopi\n");

    struct CCase {
        const char* lpszArguments;
        int nReports;
        const char* pszStatus;
        const char* pszDescription;
    };
    const CCase cases[] = {
        { "/B", 1, "\"Failed\"", "\"Install failed.\"" },
        { "/B /D:C:\\medium", 0, "\"Success\"", "\"Successful installation.\"" },
    };
    for (const CCase& testCase : cases) {
        ::DeleteFileA(WindowsFile("Velmopi.MIF"));
        int nReports = 0;
        EXPECT_EQ(RunSetup(testCase.lpszArguments, nReports), 0u) << testCase.lpszArguments;
        EXPECT_EQ(nReports, testCase.nReports) << testCase.lpszArguments;
        const CString strReport = ReadWholeFile(WindowsFile("Velmopi.MIF"));
        EXPECT_STREQ(StatusValue(strReport, "Status"), testCase.pszStatus) << testCase.lpszArguments;
        EXPECT_STREQ(StatusValue(strReport, "Description"), testCase.pszDescription) << testCase.lpszArguments;
        EXPECT_STREQ(StatusValue(strReport, "Product"), "\"Velmo Dvi Plug-in\"");
        EXPECT_STREQ(StatusValue(strReport, "Version"), "\"1.0\"");
        EXPECT_STREQ(StatusValue(strReport, "Locale"), "\"ENU\"");
        EXPECT_STREQ(StatusValue(strReport, "Manufacturer"), "\"\"");
        EXPECT_TRUE(LoggedEvents().empty());
    }
}

} // namespace
