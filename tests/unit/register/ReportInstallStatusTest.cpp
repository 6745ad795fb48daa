// The status report through the library found by name: missing, without the
// function, and our own ismif32.dll (from a folder the test puts first in the
// library search).
#include "RegistrationFixture.h"
#include "ReportInstallStatus.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace
{

// The file beside this test program.
CString BesideTheTest(LPCTSTR lpszRelative)
{
    CFilePath path;
    path.SetToModulePath();
    path.SetFileName("");
    return path.GetPath() + lpszRelative;
}

CString WindowsFile(LPCTSTR lpszName)
{
    char szWindows[MAX_PATH];
    GetWindowsDirectoryA(szWindows, MAX_PATH);
    return CString(szWindows) + "\\" + lpszName;
}

class ReportInstallStatusTest : public ::testing::Test
{
protected:
    ReportInstallStatusTest() : m_library("status-library")
    {
        m_strReportName.Format("VelmoReport%lu", GetCurrentProcessId());
    }
    ~ReportInstallStatusTest() override
    {
        SetDllDirectoryA(nullptr);
        DeleteFileA(WindowsFile(m_strReportName + ".MIF"));
    }

    // Makes the file the "ismif32.dll" the next search finds.
    void OfferLibrary(LPCTSTR lpszLibrary)
    {
        ASSERT_TRUE(CopyFileA(lpszLibrary, m_library.PathOf("ismif32.dll"), FALSE)) << lpszLibrary;
        ASSERT_TRUE(SetDllDirectoryA(m_library.GetPath()));
    }

    BOOL Report(LPCTSTR lpszReportName, BOOL bSuccess)
    {
        return ReportInstallStatus(lpszReportName, "", "Velmo Dvi Plug-in", "1.0", "ENU", nullptr,
                                   bSuccess ? "Successful installation." : "Install failed.", bSuccess);
    }

    CScratchFolder m_library;
    CString m_strReportName;
};

TEST_F(ReportInstallStatusTest, MissingLibraryOrFunctionIsAFailure)
{
    EXPECT_FALSE(Report(m_strReportName, TRUE));

    OfferLibrary(BesideTheTest("library_without_status.dll"));
    EXPECT_FALSE(Report(m_strReportName, TRUE));
    EXPECT_EQ(GetModuleHandleA("ismif32.dll"), nullptr);  // freed again
    EXPECT_FALSE(FileExists(WindowsFile(m_strReportName + ".MIF")));
}

TEST_F(ReportInstallStatusTest, PassesTheValuesAndTheAnswerOfTheLibrary)
{
    OfferLibrary(BesideTheTest("ismif32\\ismif32.dll"));

    EXPECT_TRUE(Report(m_strReportName, FALSE));
    EXPECT_EQ(GetModuleHandleA("ismif32.dll"), nullptr);
    const CString strReport = ReadWholeFile(WindowsFile(m_strReportName + ".MIF"));
    for (const char* pszValue : { "VALUE = \"Velmo Dvi Plug-in\"", "VALUE = \"1.0\"", "VALUE = \"ENU\"",
                                  "VALUE = \"Failed\"", "VALUE = \"Install failed.\"" })
        EXPECT_GE(strReport.Find(pszValue), 0) << pszValue << " in\n" << static_cast<LPCTSTR>(strReport);

    // The library refuses a report name that is a path: so does the report.
    EXPECT_FALSE(Report("..\\" + m_strReportName, TRUE));
}

}
