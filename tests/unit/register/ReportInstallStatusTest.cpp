// The status report through the library of the System directory: missing,
// without the function, and our own ismif32.dll there. A library of that
// name anywhere a search by name would look first is never loaded. Each case
// runs on a machine of its own, whose System directory it may change.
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

CString SpecialFile(CFilePath::SpecialFolder eFolder, LPCTSTR lpszName)
{
    CFilePath path(eFolder);
    path.SetFileName(lpszName);
    return path.GetPath();
}

class ReportInstallStatusTest : public ::testing::Test
{
protected:
    ReportInstallStatusTest() : m_planted("status-library")
    {
        m_strReportName.Format("VelmoReport%lu", GetCurrentProcessId());
        m_strStatusFile = SpecialFile(CFilePath::WINDOWS_FOLDER, m_strReportName + ".MIF");
    }
    ~ReportInstallStatusTest() override
    {
        SetDllDirectoryA(nullptr);
        SetCurrentDirectoryA(SpecialFile(CFilePath::WINDOWS_FOLDER, ""));
        DeleteFileA(m_strStatusFile);
    }

    // Makes the file the System directory's "ismif32.dll".
    static void InstallLibrary(LPCTSTR lpszLibrary)
    {
        ASSERT_TRUE(CopyFileA(lpszLibrary, SpecialFile(CFilePath::SYSTEM_FOLDER, "ismif32.dll"), FALSE))
            << lpszLibrary;
    }

    BOOL Report(LPCTSTR lpszReportName, BOOL bSuccess)
    {
        return ReportInstallStatus(lpszReportName, "", "Velmo Dvi Plug-in", "1.0", "ENU", nullptr,
                                   bSuccess ? "Successful installation." : "Install failed.", bSuccess);
    }

    CScratchFolder m_planted;
    CString m_strReportName;
    CString m_strStatusFile;
};

TEST_F(ReportInstallStatusTest, MissingLibraryOrFunctionIsAFailure)
{
    EXPECT_FALSE(Report(m_strReportName, TRUE));

    // Our working library where a search by name looks before the System
    // directory: the folder of extra libraries and the current directory.
    ASSERT_TRUE(CopyFileA(BesideTheTest("ismif32\\ismif32.dll"), m_planted.PathOf("ismif32.dll"), FALSE));
    ASSERT_TRUE(SetDllDirectoryA(m_planted.GetPath()));
    ASSERT_TRUE(SetCurrentDirectoryA(m_planted.GetPath()));
    EXPECT_FALSE(Report(m_strReportName, TRUE));
    EXPECT_FALSE(FileExists(m_strStatusFile));

    InstallLibrary(BesideTheTest("library_without_status.dll"));
    EXPECT_FALSE(Report(m_strReportName, TRUE));
    EXPECT_EQ(GetModuleHandleA("ismif32.dll"), nullptr);  // freed again
    EXPECT_FALSE(FileExists(m_strStatusFile));
}

TEST_F(ReportInstallStatusTest, PassesTheValuesAndTheAnswerOfTheLibrary)
{
    InstallLibrary(BesideTheTest("ismif32\\ismif32.dll"));

    EXPECT_TRUE(Report(m_strReportName, FALSE));
    EXPECT_EQ(GetModuleHandleA("ismif32.dll"), nullptr);
    const CString strReport = ReadWholeFile(m_strStatusFile);
    for (const char* pszValue : { "VALUE = \"Velmo Dvi Plug-in\"", "VALUE = \"1.0\"", "VALUE = \"ENU\"",
                                  "VALUE = \"Failed\"", "VALUE = \"Install failed.\"" })
        EXPECT_GE(strReport.Find(pszValue), 0) << pszValue << " in\n" << static_cast<LPCTSTR>(strReport);

    // The library refuses a report name that is a path: so does the report.
    EXPECT_FALSE(Report("..\\" + m_strReportName, TRUE));
}

}
