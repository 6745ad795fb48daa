// ismif32.dll called as a setup program calls it: loaded by path, its
// "InstallStatusMIF" looked up by name, the status file read back from the
// Windows directory.
#include "ReportInstallStatus.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{

// The returned path ends in a backslash, so callers append a file name or pattern to it directly.
std::string WindowsDirectory()
{
    char szWindows[MAX_PATH];
    GetWindowsDirectoryA(szWindows, MAX_PATH);
    return std::string(szWindows) + "\\";
}

// The names of the files in the Windows directory that match the pattern.
std::vector<std::string> WindowsFiles(const char* pszPattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA findData;
    // The pattern is joined to the Windows directory; when nothing matches, FindFirstFileA gives
    // INVALID_HANDLE_VALUE and the result is an empty vector rather than an error.
    HANDLE hFind = FindFirstFileA((WindowsDirectory() + pszPattern).c_str(), &findData);
    if (hFind == INVALID_HANDLE_VALUE)
        return names;
    do
        names.push_back(findData.cFileName);
    while (FindNextFileA(hFind, &findData));
    FindClose(hFind);
    return names;
}

// One attribute as the library writes it; the value needs no escapes.
std::string Attribute(int nId, const char* pszName, const std::string& strValue)
{
    // TYPE takes the value's raw length, with 1 for an empty value: "Velmo" gives STRING(5) and
    // VALUE = "Velmo", while "" gives STRING(1) and VALUE = "".
    char szText[512];
    std::snprintf(szText, sizeof szText,
                  "    START ATTRIBUTE\r\n"
                  "      NAME = \"%s\"\r\n"
                  "      ID = %d\r\n"
                  "      ACCESS = READ-ONLY\r\n"
                  "      STORAGE = SPECIFIC\r\n"
                  "      TYPE = STRING(%d)\r\n"
                  "      VALUE = %s\r\n"
                  "    END ATTRIBUTE\r\n",
                  pszName, nId, strValue.empty() ? 1 : static_cast<int>(strValue.size()),
                  ("\"" + strValue + "\"").c_str());
    return szText;
}

class Ismif32Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char szPath[MAX_PATH];
        GetModuleFileNameA(nullptr, szPath, MAX_PATH);
        std::string strLibrary(szPath);
        // Keeping everything up to and including the last backslash gives the executable's folder,
        // so C:\t\tests.exe becomes C:\t\ismif32\ismif32.dll.
        strLibrary = strLibrary.substr(0, strLibrary.rfind('\\') + 1) + "ismif32\\ismif32.dll";
        m_hLibrary = LoadLibraryA(strLibrary.c_str());
        // A failed ASSERT in SetUp ends the test before its body runs, so the body never calls
        // through a null pointer.
        ASSERT_NE(m_hLibrary, nullptr) << strLibrary;
        // GetProcAddress gives null when the library has no export of that name, which the next
        // assertion catches.
        m_pfnReport = reinterpret_cast<PFNINSTALLSTATUSMIF>(
            reinterpret_cast<void*>(GetProcAddress(m_hLibrary, "InstallStatusMIF")));
        ASSERT_NE(m_pfnReport, nullptr);
    }
    void TearDown() override
    {
        // TearDown runs even when SetUp failed before loading, hence the check for null.
        if (m_hLibrary != nullptr)
            FreeLibrary(m_hLibrary);
    }

    HMODULE m_hLibrary = nullptr;
    PFNINSTALLSTATUSMIF m_pfnReport = nullptr;
};

// The file a deployment tool reads, whole: the second report replaces the first.
TEST_F(Ismif32Test, WritesOneComponentWithTheInstallStatus)
{
    struct CCase
    {
        BOOL bSuccess;
        const char* pszSerialNumber;
        const char* pszStatusText;
        const char* pszStatus;
    };
    // Both cases use the report name "Velmopi" and run in order, so the second writes the same
    // file. Comparing the whole file with the expected text shows that the second report replaced
    // the first.
    const CCase cases[] = {
        { TRUE, "VDP-0042", "Successful installation.", "Success" },
        { FALSE, nullptr, "Install failed.", "Failed" },
    };
    for (const CCase& testCase : cases)
    {
        ASSERT_TRUE(m_pfnReport("Velmopi", "Velmo", "Velmo Dvi Plug-in", "1.0", "ENU", testCase.pszSerialNumber,
                                testCase.pszStatusText, testCase.bSuccess));
        // A null serial number is expected as an empty attribute, which Attribute writes as
        // STRING(1) with VALUE = "".
        const std::string strSerialNumber = testCase.pszSerialNumber != nullptr ? testCase.pszSerialNumber : "";
        const std::string strExpected =
            "START COMPONENT\r\n"
            "  NAME = \"WORKSTATION\"\r\n"
            "  START GROUP\r\n"
            "    NAME = \"InstallStatus\"\r\n"
            "    ID = 1\r\n"
            "    CLASS = \"VELMO|INSTALLSTATUS|1.0\"\r\n"
            + Attribute(1, "Manufacturer", "Velmo") + Attribute(2, "Product", "Velmo Dvi Plug-in")
            + Attribute(3, "Version", "1.0") + Attribute(4, "Locale", "ENU")
            + Attribute(5, "Serial Number", strSerialNumber) + Attribute(6, "Status", testCase.pszStatus)
            + Attribute(7, "Description", testCase.pszStatusText)
            + "  END GROUP\r\n"
              "END COMPONENT\r\n";
        EXPECT_EQ(std::string(ReadWholeFile((WindowsDirectory() + "Velmopi.MIF").c_str())), strExpected);
    }
    // Writing the report leaves no temporary mif*.tmp files in the Windows directory.
    EXPECT_TRUE(WindowsFiles("mif*.tmp").empty());
}

TEST_F(Ismif32Test, ValuesAreQuotedMifStrings)
{
    // An empty manufacturer, embedded quotes, a backslash and control characters each test one
    // quoting rule for MIF strings.
    ASSERT_TRUE(m_pfnReport("Quoted", "", "Say \"hi\"", "C:\\Velmo", "ENU", nullptr, "line 1\r\nline 2\tend", TRUE));
    const std::string strReport(ReadWholeFile((WindowsDirectory() + "Quoted.MIF").c_str()));
    for (const char* pszLine : {
             "      TYPE = STRING(1)\r\n      VALUE = \"\"\r\n",
             "      VALUE = \"Say \\\"hi\\\"\"\r\n",
             "      VALUE = \"C:\\\\Velmo\"\r\n",
             "      TYPE = STRING(18)\r\n      VALUE = \"line 1\\x0D\\x0Aline 2\\x09end\"\r\n",
         })
        EXPECT_NE(strReport.find(pszLine), std::string::npos) << pszLine << "\nin\n" << strReport;
}

// The report name becomes a file name in the Windows directory: anything that
// could name another file, another folder or a device is refused, and
// nothing is written.
TEST_F(Ismif32Test, RefusesReportNamesThatAreNotAFileOfTheirOwn)
{
    const std::vector<std::string> before = WindowsFiles("*");
    const std::string strLong(65, 'v');
    for (const char* pszName : { "", "..\\Velmopi", "system32\\Velmopi", "C:Velmopi", "Velmo/pi", "Velmo*",
                                 "Velmo?", "Velmo|pi", "Velmo\"pi", "Velmo<pi>", "Velmo\tpi", ".", "..", " . ",
                                 "CON", "nul", "Com1", "LPT9.log", strLong.c_str() })
        EXPECT_FALSE(m_pfnReport(pszName, "", "Velmo Dvi Plug-in", "1.0", "ENU", nullptr, "Install failed.", FALSE))
            << '"' << pszName << '"';
    EXPECT_EQ(WindowsFiles("*"), before);
    // This call comes after the snapshot comparison, so the file it writes cannot upset that
    // check.
    EXPECT_TRUE(m_pfnReport(std::string(64, 'v').c_str(), "", "Velmo", "1.0", "ENU", nullptr, "ok", TRUE));
}

}
