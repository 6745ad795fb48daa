// The removal on a hand-written install log, with real files, directories
// and SharedDLLs counts, on a machine of the test's own.
#include "CUninstallEngine.h"
#include "RemovalFixture.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace
{

const char kLogPath[] = "C:\\windows\\Velmopi.log";
const char kInstallFolder[] = "C:\\plugins\\Velmopi\\";

CFilePath ProgramElsewhere()
{
    return CFilePath("C:\\medium\\setup.exe");
}

const char kFontsKey[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

// A string value of HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER; empty when absent.
CString RegistryText(HKEY hRoot, LPCTSTR lpszKey, LPCTSTR lpszValue)
{
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(hRoot, lpszKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return CString();
    char szValue[MAX_PATH] = "";
    DWORD dwSize = sizeof szValue - 1;
    const LONG lResult = RegQueryValueExA(hKey, lpszValue, nullptr, nullptr, reinterpret_cast<BYTE*>(szValue), &dwSize);
    RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS ? CString(szValue) : CString();
}

TEST(UninstallEngine, RemovesWhatTheLogRecordsAndNothingElse)
{
    // The temporary directory of this process: empty, and a destination.
    ASSERT_TRUE(CreateDirectoryA("C:\\EmptyTemp", nullptr));
    SetEnvironmentVariableA("TMP", "C:\\EmptyTemp");
    SetEnvironmentVariableA("TEMP", "C:\\EmptyTemp");
    const CString strSystem = SystemDirectory();
    WriteText(kLogPath,
              "[destinations]\r\n"
              "0=Velmopi|-1|C:\\plugins\\Velmopi\\\r\n"
              "1=ttf|0|C:\\plugins\\Velmopi\\ttf\\\r\n"
              "2=deep|1|C:\\plugins\\Velmopi\\ttf\\deep\\\r\n"
              "3=User|-1|C:\\userdata\\\r\n"
              "4=Temp|-1|c:\\EMPTYTEMP\\\r\n"
              "[groups]\r\n"
              "Program=Program files||1|1|1\r\n"
              "Fonts=Fonts||1|1|1\r\n"
              "Missing=No section||1|1|1\r\n"
              "[Program]\r\n"
              "npdvi.dll=0|1|0\r\n"
              "README.TXT=0|1|0\r\n"
              "notes.txt=3|1|0\r\n"
              "velmo2.dll=-2|1|0\r\n"
              "shared.dll=-3|1|0\r\n"
              "_iwdinst.exe=-3|0|0\r\n"
              "ghost.dll=9|1|0\r\n"
              "..\\escape.txt=0|1|0\r\n"
              "C:\\plugins\\absolute.txt=0|1|0\r\n"
              "missing.dll=0|1|0\r\n"
              "_instpgm.exe=0|1|0\r\n"
              "[Fonts]\r\n"
              "dvi.ttf=1|1|0\r\n"
              "deep.dat=2|1|0\r\n"
              "[targets]\r\n"
              "npdvi.dll=0|0|0|Velmo Dvi|||C:\\plugins\\Velmopi\\npdvi.dll\r\n");
    for (const char* pszDirectory : {"C:\\plugins", "C:\\plugins\\Velmopi", "C:\\plugins\\Velmopi\\ttf",
                                      "C:\\plugins\\Velmopi\\ttf\\deep", "C:\\userdata", "C:\\cwd"})
        ASSERT_TRUE(CreateDirectoryA(pszDirectory, nullptr)) << pszDirectory;
    for (const char* pszFile :
         {"C:\\plugins\\Velmopi\\npdvi.dll", "C:\\plugins\\Velmopi\\README.TXT", "C:\\plugins\\Velmopi\\ttf\\dvi.ttf",
          "C:\\plugins\\Velmopi\\_instpgm.exe",
          "C:\\plugins\\Velmopi\\ttf\\deep\\deep.dat", "C:\\userdata\\notes.txt", "C:\\userdata\\mine.doc",
          "C:\\windows\\velmo2.dll", "C:\\cwd\\ghost.dll", "C:\\plugins\\escape.txt", "C:\\plugins\\absolute.txt"})
        WriteText(pszFile, pszFile);
    WriteText(strSystem + "shared.dll", "shared");
    WriteText(strSystem + "_iwdinst.exe", "the finishing program");
    SetSharedCount(strSystem + "shared.dll", 2);
    SetSharedCount(strSystem + "_iwdinst.exe", 1);
    SetFileAttributesA("C:\\plugins\\Velmopi\\README.TXT", FILE_ATTRIBUTE_READONLY);
    // The font's registration and the target's link (this product names no
    // group, so the link lies in the Programs folder itself).
    HKEY hFonts = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, kFontsKey, &hFonts), ERROR_SUCCESS);
    const char szFontFile[] = "C:\\plugins\\Velmopi\\ttf\\dvi.ttf";
    RegSetValueExA(hFonts, "dvi (TrueType)", 0, REG_SZ, reinterpret_cast<const BYTE*>(szFontFile), sizeof szFontFile);
    RegCloseKey(hFonts);
    const CString strPrograms = RegistryText(
        HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "Programs");
    ASSERT_FALSE(strPrograms.IsEmpty());
    const CString strLink = strPrograms + "\\Velmo Dvi.lnk";
    WriteText(strLink, "a link");
    // A log entry without a directory must not be taken relative to here.
    SetCurrentDirectoryA("C:\\cwd");

    CRecordingContext context(CFilePath(kLogPath), ProgramElsewhere());
    CRecordingPage page;
    EXPECT_EQ(CUninstallEngine(context, page).RemoveAll(), 1550);

    // Every file handled is shown, groups in the log's order of names.
    const std::vector<std::string> shown = {
        "C:\\plugins\\Velmopi\\ttf\\dvi.ttf",
        "C:\\plugins\\Velmopi\\ttf\\deep\\deep.dat",
        "C:\\plugins\\Velmopi\\npdvi.dll",
        "C:\\plugins\\Velmopi\\README.TXT",
        "C:\\userdata\\notes.txt",
        "C:\\windows\\velmo2.dll",
        std::string(strSystem + "shared.dll"),
        std::string(strSystem + "_iwdinst.exe"),
        "C:\\plugins\\Velmopi\\missing.dll",
        "C:\\plugins\\Velmopi\\_instpgm.exe",
    };
    EXPECT_EQ(page.m_shown, shown);
    for (const char* pszGone : {"C:\\plugins\\Velmopi\\ttf\\deep\\deep.dat", "C:\\plugins\\Velmopi\\README.TXT",
                                "C:\\plugins\\Velmopi\\_instpgm.exe",
                                "C:\\userdata\\notes.txt", "C:\\windows\\velmo2.dll", "C:\\plugins\\Velmopi"})
        EXPECT_FALSE(Exists(pszGone)) << pszGone;
    // Kept: shared files, the user's file and its folder, the parent of the
    // install folder, the temporary directory, and whatever the log names
    // outside its destinations.
    for (const char* pszKept : {"C:\\userdata\\mine.doc", "C:\\plugins", "C:\\EmptyTemp", "C:\\cwd\\ghost.dll",
                                "C:\\plugins\\escape.txt", "C:\\plugins\\absolute.txt"})
        EXPECT_TRUE(Exists(pszKept)) << pszKept;
    EXPECT_TRUE(Exists(strSystem + "shared.dll"));
    // The finishing program is a shared file like any other.
    EXPECT_TRUE(Exists(strSystem + "_iwdinst.exe"));
    EXPECT_EQ(GetSharedCount(strSystem + "shared.dll"), 1);
    EXPECT_EQ(GetSharedCount(strSystem + "_iwdinst.exe"), -1);
    EXPECT_EQ(page.m_nFailures, 0);
    EXPECT_TRUE(page.m_askedAtFiles.empty());
    EXPECT_EQ(context.m_nLeftToFinisher, 0);
    // The font went out of the font list before its file was deleted, and
    // the target's program item is gone while the Programs folder stays.
    EXPECT_TRUE(RegistryText(HKEY_LOCAL_MACHINE, kFontsKey, "dvi (TrueType)").IsEmpty());
    EXPECT_FALSE(Exists(strLink));
    EXPECT_TRUE(Exists(strPrograms));
}

// Cancel pressed while some files are shown, the questions answered in turn.
struct CCancelCase
{
    const char* pszName;
    std::set<size_t> cancelAtFiles;
    std::deque<bool> answers;
    std::vector<size_t> askedAtFiles;
    bool bFailed;
};

std::ostream& operator<<(std::ostream& os, const CCancelCase& cancelCase)
{
    return os << cancelCase.pszName;
}

class UninstallEngineCancel : public ::testing::TestWithParam<CCancelCase>
{
};

TEST_P(UninstallEngineCancel, AsksAtTheNextFileAndRemovesEverythingAnyway)
{
    WriteText(kLogPath, "[destinations]\r\n0=Velmopi|-1|C:\\plugins\\Velmopi\\\r\n"
                        "[groups]\r\nProgram=Program files||1|1|1\r\n"
                        "[Program]\r\na.dll=0|1|0\r\nb.dll=0|1|0\r\nc.dll=0|1|0\r\n");
    ASSERT_TRUE(CreateDirectoryA("C:\\plugins", nullptr));
    ASSERT_TRUE(CreateDirectoryA(kInstallFolder, nullptr));
    for (const char* pszFile : {"C:\\plugins\\Velmopi\\a.dll", "C:\\plugins\\Velmopi\\b.dll", "C:\\plugins\\Velmopi\\c.dll"})
        WriteText(pszFile, "x");

    CRecordingContext context(CFilePath(kLogPath), ProgramElsewhere());
    CRecordingPage page;
    page.m_cancelAtFiles = GetParam().cancelAtFiles;
    page.m_answers = GetParam().answers;
    const int nNextPage = CUninstallEngine(context, page).RemoveAll();

    EXPECT_EQ(page.m_askedAtFiles, GetParam().askedAtFiles);
    EXPECT_EQ(page.m_nFailures > 0, GetParam().bFailed);
    EXPECT_EQ(nNextPage, GetParam().bFailed ? 116 : 1550);
    EXPECT_EQ(page.m_shown.size(), 3u);
    EXPECT_FALSE(Exists(kInstallFolder));
}

const CCancelCase kCancelCases[] = {
    {"NoGoesOn", {1}, {false}, {1}, false},
    // After a Yes the request stands: the question comes again, and a No
    // then ends the questions without making the run a success again.
    {"YesThenNo", {1}, {true, false}, {1, 2}, true},
    {"NoThenAnotherCancelAnsweredYes", {1, 2}, {false, true, false}, {1, 2, 3}, true},
};

INSTANTIATE_TEST_SUITE_P(Answers, UninstallEngineCancel, ::testing::ValuesIn(kCancelCases),
                         [](const ::testing::TestParamInfo<CCancelCase>& info) { return info.param.pszName; });

// The running setup program and its profile, as the log may record them.
struct COwnFilesCase
{
    const char* pszName;
    const char* pszProgram;  // the running program
    const char* pszLogged;   // entries of the log besides npdvi.dll
    bool bExeKept;
    bool bIniKept;
    int nLeftToFinisher;
};

std::ostream& operator<<(std::ostream& os, const COwnFilesCase& ownCase)
{
    return os << ownCase.pszName;
}

class UninstallEngineOwnFiles : public ::testing::TestWithParam<COwnFilesCase>
{
};

TEST_P(UninstallEngineOwnFiles, LeavesTheRunningInstalledCopyToTheFinisher)
{
    const COwnFilesCase& ownCase = GetParam();
    WriteText(kLogPath, std::string("[destinations]\r\n0=Velmopi|-1|C:\\plugins\\Velmopi\\\r\n"
                                    "[groups]\r\nProgram=Program files||1|1|1\r\n"
                                    "[Program]\r\n") +
                            ownCase.pszLogged + "npdvi.dll=0|1|0\r\n");
    for (const char* pszDirectory : {"C:\\plugins", kInstallFolder, "C:\\medium"})
        ASSERT_TRUE(CreateDirectoryA(pszDirectory, nullptr));
    for (const char* pszFile : {"C:\\plugins\\Velmopi\\setup.exe", "C:\\plugins\\Velmopi\\setup.ini",
                                "C:\\plugins\\Velmopi\\npdvi.dll", "C:\\medium\\setup.exe", "C:\\medium\\setup.ini"})
        WriteText(pszFile, "x");

    CRecordingContext context(CFilePath(kLogPath), CFilePath(ownCase.pszProgram));
    CRecordingPage page;
    CUninstallEngine(context, page).RemoveAll();

    EXPECT_EQ(Exists("C:\\plugins\\Velmopi\\setup.exe"), ownCase.bExeKept);
    EXPECT_EQ(Exists("C:\\plugins\\Velmopi\\setup.ini"), ownCase.bIniKept);
    EXPECT_FALSE(Exists("C:\\plugins\\Velmopi\\npdvi.dll"));
    EXPECT_EQ(Exists(kInstallFolder), ownCase.bExeKept || ownCase.bIniKept);
    EXPECT_TRUE(Exists("C:\\medium\\setup.exe"));
    EXPECT_TRUE(Exists("C:\\medium\\setup.ini"));
    EXPECT_EQ(context.m_nLeftToFinisher, ownCase.nLeftToFinisher);
}

const COwnFilesCase kOwnFilesCases[] = {
    // The Uninstall entry's command: the installed copy runs, named in any form.
    {"InstalledCopy", "c:\\PLUGINS\\velmopi\\SETUP.EXE", "setup.ini=0|1|0\r\nsetup.exe=0|1|0\r\n", true, true, 1},
    // The profile is deleted at the end when the program is not among the files.
    {"ProfileWithoutProgram", "C:\\plugins\\Velmopi\\setup.exe", "setup.ini=0|1|0\r\n", true, false, 0},
    // Run from the medium: the installed copy is an installed file like any other.
    {"RunFromTheMedium", "C:\\medium\\setup.exe", "setup.ini=0|1|0\r\nsetup.exe=0|1|0\r\n", false, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Runs, UninstallEngineOwnFiles, ::testing::ValuesIn(kOwnFilesCases),
                         [](const ::testing::TestParamInfo<COwnFilesCase>& info) { return info.param.pszName; });

} // namespace
