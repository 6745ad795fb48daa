// The removal on a hand-written install log, with real files, directories
// and SharedDLLs counts, on a machine of the test's own.
#include "CInstallProfileException.h"
#include "CUninstallEngine.h"
#include "InstallTestSupport.h"
#include "RemovalFixture.h"
#include "TestSupport.h"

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
    const CString strSystem = SystemDirectory();
    WriteText(kLogPath,
              "[destinations]\r\n"
              "0=Velmopi|-1|C:\\plugins\\Velmopi\\\r\n"
              "1=ttf|0|C:\\plugins\\Velmopi\\ttf\\\r\n"
              "2=deep|1|C:\\plugins\\Velmopi\\ttf\\deep\\\r\n"
              "3=User|-1|C:\\userdata\\\r\n"
              "[groups]\r\n"
              "Program=Program files||1|1|1\r\n"
              "Fonts=Fonts||1|1|1\r\n"
              "Missing=No section||1|1|1\r\n"
              "[Program]\r\n"
              "npdvi.dll=0|1|0\r\n"
              "README.TXT=0|1|0\r\n"
              "notes.txt=3|1|0\r\n"
              "theirs.doc=3|0|0\r\n"
              "velmo2.dll=-2|1|0\r\n"
              "newer.dll=-2|0|0\r\n"
              "shared.dll=-3|1|0\r\n"
              "foreign.dll=-3|1|0\r\n"
              "_iwdinst.exe=-3|0|0\r\n"
              "ghost.dll=9|1|0\r\n"
              "..\\escape.txt=0|1|0\r\n"
              "C:\\plugins\\absolute.txt=0|1|0\r\n"
              "CON=0|1|0\r\n"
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
          "C:\\userdata\\theirs.doc",
          "C:\\windows\\velmo2.dll", "C:\\windows\\newer.dll", "C:\\cwd\\ghost.dll", "C:\\plugins\\escape.txt",
          "C:\\plugins\\absolute.txt"})
        WriteText(pszFile, pszFile);
    WriteText(strSystem + "shared.dll", "shared");
    // Another product's count, kept as text.
    SetSharedCountText(strSystem + "foreign.dll", "5");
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
    CRecordingPage page(context);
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
        std::string(strSystem + "foreign.dll"),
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
    // install folder, the newer copy another product had in the Windows
    // directory or in any destination of the log, and whatever the log names
    // outside its destinations.
    for (const char* pszKept : {"C:\\userdata\\mine.doc", "C:\\userdata\\theirs.doc", "C:\\plugins", "C:\\windows\\newer.dll",
                                "C:\\cwd\\ghost.dll", "C:\\plugins\\escape.txt", "C:\\plugins\\absolute.txt"})
        EXPECT_TRUE(Exists(pszKept)) << pszKept;
    EXPECT_TRUE(Exists(strSystem + "shared.dll"));
    // The finishing program is a shared file like any other.
    EXPECT_TRUE(Exists(strSystem + "_iwdinst.exe"));
    EXPECT_EQ(GetSharedCount(strSystem + "shared.dll"), 1);
    EXPECT_EQ(GetSharedCount(strSystem + "_iwdinst.exe"), -1);
    EXPECT_EQ(GetSharedCountText(strSystem + "foreign.dll"), "5");
    // The records done are gone from the log; those that named no place of
    // the install stay, and the log keeps everything else.
    EXPECT_EQ(SectionKeys(kLogPath, "Program"),
              (std::vector<std::string>{"ghost.dll", "..\\escape.txt", "C:\\plugins\\absolute.txt", "CON"}));
    EXPECT_TRUE(SectionKeys(kLogPath, "Fonts").empty());
    EXPECT_EQ(SectionKeys(kLogPath, "destinations").size(), 4u);
    EXPECT_FALSE(context.m_bRestartNeeded);
    EXPECT_EQ(page.m_nFailures, 0);
    EXPECT_TRUE(page.m_askedAtFiles.empty());
    EXPECT_EQ(context.m_nLeftToFinisher, 0);
    // The font went out of the font list before its file was deleted, and
    // the target's program item is gone while the Programs folder stays.
    EXPECT_TRUE(RegistryText(HKEY_LOCAL_MACHINE, kFontsKey, "dvi (TrueType)").IsEmpty());
    EXPECT_FALSE(Exists(strLink));
    EXPECT_TRUE(Exists(strPrograms));
}

// Cancel pressed while some files are shown, the questions answered in turn:
// a Yes stops the removal at the file it was asked at.
struct CCancelCase
{
    const char* pszName;
    std::set<size_t> cancelAtFiles;
    std::deque<bool> answers;
    std::vector<size_t> askedAtFiles;
    size_t nRemoved;  // of a.dll, b.dll, c.dll, in this order
};

std::ostream& operator<<(std::ostream& os, const CCancelCase& cancelCase)
{
    return os << cancelCase.pszName;
}

class UninstallEngineCancel : public ::testing::TestWithParam<CCancelCase>
{
};

TEST_P(UninstallEngineCancel, AsksAtTheNextFileAndAYesStopsThere)
{
    WriteText(kLogPath, "[destinations]\r\n0=Velmopi|-1|C:\\plugins\\Velmopi\\\r\n"
                        "[groups]\r\nProgram=Program files||1|1|1\r\n"
                        "[Program]\r\na.dll=0|1|0\r\nb.dll=0|1|0\r\nc.dll=0|1|0\r\n");
    ASSERT_TRUE(CreateDirectoryA("C:\\plugins", nullptr));
    ASSERT_TRUE(CreateDirectoryA(kInstallFolder, nullptr));
    const std::vector<const char*> files = {"C:\\plugins\\Velmopi\\a.dll", "C:\\plugins\\Velmopi\\b.dll",
                                            "C:\\plugins\\Velmopi\\c.dll"};
    for (const char* pszFile : files)
        WriteText(pszFile, "x");

    CRecordingContext context(CFilePath(kLogPath), ProgramElsewhere());
    CRecordingPage page(context);
    page.m_cancelAtFiles = GetParam().cancelAtFiles;
    page.m_answers = GetParam().answers;
    const int nNextPage = CUninstallEngine(context, page).RemoveAll();

    const bool bStopped = GetParam().nRemoved < files.size();
    EXPECT_EQ(page.m_askedAtFiles, GetParam().askedAtFiles);
    EXPECT_EQ(context.m_bSuccess, !bStopped);
    EXPECT_EQ(nNextPage, bStopped ? 116 : 1550);
    for (size_t nFile = 0; nFile < files.size(); nFile++)
        EXPECT_EQ(Exists(files[nFile]), nFile >= GetParam().nRemoved) << files[nFile];
    EXPECT_EQ(Exists(kInstallFolder), bStopped);
    // What is left is still in the log, for the removal run again.
    EXPECT_EQ(SectionKeys(kLogPath, "Program").size(), files.size() - GetParam().nRemoved);
}

const CCancelCase kCancelCases[] = {
    {"NoGoesOn", {1}, {false}, {1}, 3},
    {"YesStopsAtOnce", {2}, {true}, {2}, 1},
    {"NoThenAnotherCancelAnsweredYes", {1, 2}, {false, true}, {1, 2}, 1},
};

INSTANTIATE_TEST_SUITE_P(Answers, UninstallEngineCancel, ::testing::ValuesIn(kCancelCases),
                         [](const ::testing::TestParamInfo<CCancelCase>& info) { return info.param.pszName; });

// A close of the background window confirmed while the removal runs stops
// it; run again, the removal does what is left and nothing twice, although
// the log names its shared file twice (a key repeated, and two group names
// that one section answers to).
TEST(UninstallEngine, StopsWhenTheRunFailsAndARunAgainDoesNothingTwice)
{
    WriteText(kLogPath, "[destinations]\r\n0=Velmopi|-1|C:\\plugins\\Velmopi\\\r\n"
                        "[groups]\r\nProgram=Program files||1|1|1\r\nPROGRAM=The same section||1|1|1\r\n"
                        "[Program]\r\na.dll=0|1|0\r\nshared.dll=-3|1|0\r\nshared.dll=-3|1|0\r\n"
                        "b.dll=0|1|0\r\nc.dll=0|1|0\r\n");
    ASSERT_TRUE(CreateDirectoryA("C:\\plugins", nullptr));
    ASSERT_TRUE(CreateDirectoryA(kInstallFolder, nullptr));
    for (const char* pszFile : {"C:\\plugins\\Velmopi\\a.dll", "C:\\plugins\\Velmopi\\b.dll",
                                "C:\\plugins\\Velmopi\\c.dll"})
        WriteText(pszFile, "x");
    const CString strShared = SystemDirectory() + "shared.dll";
    WriteText(strShared, "shared");
    SetSharedCount(strShared, 3);

    {
        CRecordingContext context(CFilePath(kLogPath), ProgramElsewhere());
        CRecordingPage page(context);
        // The close is confirmed while b.dll is shown.
        page.m_fnOnFile = [&context](size_t nFile) {
            if (nFile == 3)
                context.m_bSuccess = FALSE;
        };
        EXPECT_EQ(CUninstallEngine(context, page).RemoveAll(), 116);
        EXPECT_EQ(page.m_shown.size(), 3u);
    }
    EXPECT_FALSE(Exists("C:\\plugins\\Velmopi\\a.dll"));
    EXPECT_TRUE(Exists("C:\\plugins\\Velmopi\\b.dll"));
    EXPECT_TRUE(Exists("C:\\plugins\\Velmopi\\c.dll"));
    EXPECT_EQ(GetSharedCount(strShared), 2);
    EXPECT_EQ(SectionKeys(kLogPath, "Program"), (std::vector<std::string>{"b.dll", "c.dll"}));

    CRecordingContext context(CFilePath(kLogPath), ProgramElsewhere());
    CRecordingPage page(context);
    EXPECT_EQ(CUninstallEngine(context, page).RemoveAll(), 1550);
    EXPECT_FALSE(Exists(kInstallFolder));
    EXPECT_EQ(GetSharedCount(strShared), 2);
    EXPECT_TRUE(SectionKeys(kLogPath, "Program").empty());
    EXPECT_EQ(SectionKeys(kLogPath, "groups").size(), 2u);
}

// A hand-edited log that names one shared file in two groups' sections: its
// count goes down once, as the install raised it once.
TEST(UninstallEngine, LowersACountOnceAlthoughTwoSectionsNameItsFile)
{
    WriteText(kLogPath, "[destinations]\r\n0=Velmopi|-1|C:\\plugins\\Velmopi\\\r\n"
                        "[groups]\r\nProgram=Program files||1|1|1\r\nExtra=Extra files||1|1|1\r\n"
                        "[Program]\r\nshared.dll=-3|1|0\r\n[Extra]\r\nSHARED.DLL=-3|1|0\r\n");
    const CString strShared = SystemDirectory() + "shared.dll";
    WriteText(strShared, "shared");
    SetSharedCount(strShared, 3);

    CRecordingContext context(CFilePath(kLogPath), ProgramElsewhere());
    CRecordingPage page(context);
    EXPECT_EQ(CUninstallEngine(context, page).RemoveAll(), 1550);

    EXPECT_EQ(GetSharedCount(strShared), 2);
    EXPECT_TRUE(SectionKeys(kLogPath, "Program").empty());
    EXPECT_TRUE(SectionKeys(kLogPath, "Extra").empty());
}

// Groups of a hand-edited log named like the log's own sections: those hold
// no installed files, and the removal leaves them as they are, so that a
// removal run again still finds the install's folders and groups.
TEST(UninstallEngine, LeavesTheLogsOwnSectionsAlthoughGroupsAreNamedLikeThem)
{
    const std::string strLog = "[destinations]\r\n0=Velmopi|-1|C:\\plugins\\Velmopi\\\r\n"
                               "[groups]\r\nProgram=Program files||1|1|1\r\nDESTINATIONS=||1|1|1\r\n"
                               "groups=||1|1|1\r\ntargets=||1|1|1\r\nlicense=||1|1|1\r\n"
                               "Events=||1|1|1\r\ntemporary files=||1|1|1\r\n"
                               "[targets]\r\nnpdvi.dll=0|0|0|Velmo Dvi|||C:\\plugins\\Velmopi\\npdvi.dll\r\n"
                               "[license]\r\nname=User\r\n"
                               "[Events]\r\n10:00:00:0000=Install started.\r\n"
                               "[temporary files]\r\n0a1b2c3d.dll=0\r\n"
                               "[Program]\r\na.dll=0|1|0\r\n";
    WriteText(kLogPath, strLog);
    ASSERT_TRUE(CreateDirectoryA("C:\\plugins", nullptr));
    ASSERT_TRUE(CreateDirectoryA(kInstallFolder, nullptr));
    // Files named like the keys of those sections.
    for (const char* pszFile : {"C:\\plugins\\Velmopi\\a.dll", "C:\\plugins\\Velmopi\\name",
                                "C:\\plugins\\Velmopi\\0a1b2c3d.dll", "C:\\plugins\\Velmopi\\Program"})
        WriteText(pszFile, "x");

    CRecordingContext context(CFilePath(kLogPath), ProgramElsewhere());
    CRecordingPage page(context);
    EXPECT_EQ(CUninstallEngine(context, page).RemoveAll(), 1550);

    EXPECT_EQ(page.m_shown, std::vector<std::string>{"C:\\plugins\\Velmopi\\a.dll"});
    const std::pair<const char*, size_t> ownSections[] = {{"destinations", 1}, {"groups", 7}, {"targets", 1},
                                                          {"license", 1}, {"Events", 1}, {"temporary files", 1}};
    for (const auto& section : ownSections)
        EXPECT_EQ(SectionKeys(kLogPath, section.first).size(), section.second) << section.first;
    for (const char* pszKept : {"C:\\plugins\\Velmopi\\name", "C:\\plugins\\Velmopi\\0a1b2c3d.dll",
                                "C:\\plugins\\Velmopi\\Program"})
        EXPECT_TRUE(Exists(pszKept)) << pszKept;
}

// The record of a shared file leaves the log before its count goes down: a
// log that cannot be written keeps every count, so that no removal run
// again can lower one twice; once it can be written, the removal run again
// finishes the job.
TEST(UninstallEngine, ACountIsLoweredOnlyOnceItsRecordIsOutOfTheLog)
{
    WriteText(kLogPath, "[destinations]\r\n0=Velmopi|-1|C:\\plugins\\Velmopi\\\r\n"
                        "[groups]\r\nProgram=Program files||1|1|1\r\n[Program]\r\nshared.dll=-3|1|0\r\n");
    const CString strShared = SystemDirectory() + "shared.dll";
    WriteText(strShared, "shared");
    SetSharedCount(strShared, 2);
    // Another program holds the log without sharing writes.
    HANDLE hLog = CreateFileA(kLogPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hLog, INVALID_HANDLE_VALUE);
    {
        CRecordingContext context(CFilePath(kLogPath), ProgramElsewhere());
        CRecordingPage page(context);
        CUninstallEngine(context, page).RemoveAll();
    }
    CloseHandle(hLog);

    EXPECT_EQ(GetSharedCount(strShared), 2);
    EXPECT_EQ(SectionKeys(kLogPath, "Program"), std::vector<std::string>{"shared.dll"});

    CRecordingContext context(CFilePath(kLogPath), ProgramElsewhere());
    CRecordingPage page(context);
    CUninstallEngine(context, page).RemoveAll();
    EXPECT_EQ(GetSharedCount(strShared), 1);
    EXPECT_TRUE(SectionKeys(kLogPath, "Program").empty());
}

// Destinations of a damaged or hand-edited log that would aim the removal at
// other places, in whatever spelling: refused before anything is handled,
// the log as it was, and the file the log names there kept.
TEST(UninstallEngine, RefusesDestinationsThatReachOtherPlaces)
{
    const CString strWindows = CFilePath(CFilePath::WINDOWS_FOLDER).GetPath();
    const CString strSystem = SystemDirectory();
    const CString strTemp = CFilePath(CFilePath::TEMP_FOLDER).GetPath();
    const CString strInstall = "0=Velmopi|-1|C:\\plugins\\Velmopi\\\r\n";
    ASSERT_TRUE(CreateDirectoryA("C:\\plugins", nullptr));
    // The log's destinations, and the folder of its file npdvi.dll.
    std::vector<std::pair<CString, CString>> destinations = {
        {"0=Velmopi|-1|plugins\\Velmopi\\", kInstallFolder},
        {"0=Velmopi|-1|\\plugins\\Velmopi\\", kInstallFolder},
        {"0=Velmopi|-1|C:plugins\\Velmopi\\", kInstallFolder},
        {"0=Velmopi|-1|\\\\server\\share\\", kInstallFolder},
        {strInstall + "1=Windows|-1|" + strWindows, kInstallFolder},
        {strInstall + "2=System|-1|" + strSystem, kInstallFolder},
        {strInstall + "3=Temp|-1|" + strTemp, kInstallFolder},
        {strInstall + "4=Windows|-1|" + strWindows + "system32\\..\\", kInstallFolder},
        {strInstall + "4=Windows|-1|" + strWindows.Left(strWindows.GetLength() - 1) + ".\\", kInstallFolder},
        {strInstall + "4=Windows|-1|C:/windows/", kInstallFolder},
        {strInstall + "-3=|-1|C:\\plugins\\Velmopi\\", kInstallFolder},
        {strInstall + "-2=|-1|", kInstallFolder},
        {strInstall + "-1=Other|-1|C:\\plugins\\Other\\", kInstallFolder},
        {strInstall + "65534=Other|-1|C:\\plugins\\Other\\", kInstallFolder},
    };
    for (const CForeignFolder& folder : ForeignFolderSpellings(kInstallFolder))
        destinations.emplace_back("0=Velmopi|-1|" + folder.strSpelling, folder.strFolder);
    for (const auto& destination : destinations)
    {
        SCOPED_TRACE(static_cast<const char*>(destination.first));
        const CString strFile = destination.second + "npdvi.dll";
        WriteText(strFile, "x");
        const std::string strLog = "[destinations]\r\n" + std::string(destination.first)
                                   + "\r\n[groups]\r\nProgram=Program files||1|1|1\r\n"
                                     "[Program]\r\nnpdvi.dll=0|1|0\r\nshared.dll=-3|1|0\r\n";
        WriteText(kLogPath, strLog);
        CRecordingContext context(CFilePath(kLogPath), ProgramElsewhere());
        CRecordingPage page(context);
        EXPECT_EQ(ErrorCodeOf<CInstallProfileException>([&] { CUninstallEngine(context, page).RemoveAll(); }),
                  PROFILE_UNSAFE_DESTINATIONS);
        EXPECT_TRUE(page.m_shown.empty());
        EXPECT_EQ(ReadText(kLogPath), strLog);
        EXPECT_TRUE(Exists(strFile));
        DeleteFileA(strFile);
    }
    RemoveNetworkShare("FOREIGN");
}

// Log entries that name folders (a hand-edited log): each is passed over
// and kept with what it holds, its record stays, and nothing is reported in
// use or left to the restart, the install folder included.
TEST(UninstallEngine, PassesOverALoggedNameThatIsAFolder)
{
    WriteText(kLogPath, "[destinations]\r\n0=Velmopi|-1|C:\\plugins\\Velmopi\\\r\n"
                        "[groups]\r\nProgram=Program files||1|1|1\r\n"
                        "[Program]\r\nDocuments=0|1|0\r\nnpdvi.dll=0|1|0\r\nFonts=-2|1|0\r\ndrivers=-3|1|0\r\n");
    for (const char* pszDirectory : {"C:\\plugins", kInstallFolder, "C:\\plugins\\Velmopi\\Documents"})
        ASSERT_TRUE(CreateDirectoryA(pszDirectory, nullptr)) << pszDirectory;
    WriteText("C:\\plugins\\Velmopi\\Documents\\thesis.doc", "the user's");
    WriteText("C:\\plugins\\Velmopi\\npdvi.dll", "the plug-in");
    CreateDirectoryA("C:\\windows\\Fonts", nullptr);
    CreateDirectoryA(SystemDirectory() + "drivers", nullptr);
    SetSharedCount(SystemDirectory() + "drivers", 2);

    CRecordingContext context(CFilePath(kLogPath), ProgramElsewhere());
    CRecordingPage page(context);
    EXPECT_EQ(CUninstallEngine(context, page).RemoveAll(), 1550);

    EXPECT_FALSE(context.m_bRestartNeeded);
    EXPECT_TRUE(ReadDelayedMoves().empty());
    EXPECT_EQ(page.m_shown, std::vector<std::string>{"C:\\plugins\\Velmopi\\npdvi.dll"});
    EXPECT_FALSE(Exists("C:\\plugins\\Velmopi\\npdvi.dll"));
    EXPECT_TRUE(Exists("C:\\plugins\\Velmopi\\Documents\\thesis.doc"));
    EXPECT_TRUE(Exists("C:\\windows\\Fonts"));
    EXPECT_EQ(GetSharedCount(SystemDirectory() + "drivers"), 2);
    EXPECT_EQ(SectionKeys(kLogPath, "Program"), (std::vector<std::string>{"Documents", "Fonts", "drivers"}));
}

// A file in use (the plug-in in a running browser) goes at the next
// restart, with the folders it keeps; where that cannot be arranged, its
// record stays for a removal run again.
TEST(UninstallEngine, AFileInUseGoesAtTheNextRestartWithItsFolders)
{
    WriteText(kLogPath, "[destinations]\r\n0=Velmopi|-1|C:\\plugins\\Velmopi\\\r\n"
                        "1=ttf|0|C:\\plugins\\Velmopi\\ttf\\\r\n"
                        "[groups]\r\nProgram=Program files||1|1|1\r\n"
                        "[Program]\r\nnpdvi.dll=1|1|0\r\nreadme.txt=0|1|0\r\n");
    for (const char* pszDirectory : {"C:\\plugins", kInstallFolder, "C:\\plugins\\Velmopi\\ttf"})
        ASSERT_TRUE(CreateDirectoryA(pszDirectory, nullptr));
    WriteText("C:\\plugins\\Velmopi\\ttf\\npdvi.dll", "the plug-in");
    WriteText("C:\\plugins\\Velmopi\\readme.txt", "read me");
    CFileHolder browser("C:\\plugins\\Velmopi\\ttf\\npdvi.dll");
    ASSERT_TRUE(browser.IsHolding());

    // The platform refuses the delayed deletion: the file and its record stay.
    ASSERT_TRUE(BlockDelayedMoves(true));
    {
        CRecordingContext context(CFilePath(kLogPath), ProgramElsewhere());
        CRecordingPage page(context);
        EXPECT_EQ(CUninstallEngine(context, page).RemoveAll(), 1550);
        EXPECT_FALSE(context.m_bRestartNeeded);
    }
    ASSERT_TRUE(BlockDelayedMoves(false));
    EXPECT_EQ(SectionKeys(kLogPath, "Program"), std::vector<std::string>{"npdvi.dll"});

    CRecordingContext context(CFilePath(kLogPath), ProgramElsewhere());
    CRecordingPage page(context);
    EXPECT_EQ(CUninstallEngine(context, page).RemoveAll(), 1550);
    EXPECT_TRUE(context.m_bRestartNeeded);
    EXPECT_TRUE(SectionKeys(kLogPath, "Program").empty());
    EXPECT_TRUE(Exists("C:\\plugins\\Velmopi\\ttf\\npdvi.dll"));
    EXPECT_FALSE(Exists("C:\\plugins\\Velmopi\\readme.txt"));

    browser.End();
    SimulateRestart();
    EXPECT_FALSE(Exists(kInstallFolder));
    EXPECT_TRUE(Exists("C:\\plugins"));
}

// An install folder on a network share goes like a local one, the share stays.
TEST(UninstallEngine, RemovesAnInstallFolderOnANetworkShare)
{
    const CString strShare = MakeNetworkShare("VELMO");
    ASSERT_FALSE(strShare.IsEmpty());
    const CString strFolder = strShare + "Velmopi\\";
    WriteText(kLogPath, "[destinations]\r\n0=Velmopi|-1|" + std::string(strFolder)
                            + "\r\n[groups]\r\nProgram=Program files||1|1|1\r\n[Program]\r\nnpdvi.dll=0|1|0\r\n");
    ASSERT_TRUE(CreateDirectoryA(strFolder, nullptr));
    WriteText(strFolder + "npdvi.dll", "the plug-in");

    CRecordingContext context(CFilePath(kLogPath), ProgramElsewhere());
    CRecordingPage page(context);
    EXPECT_EQ(CUninstallEngine(context, page).RemoveAll(), 1550);

    EXPECT_FALSE(Exists(strFolder));
    EXPECT_TRUE(Exists(strShare));
    RemoveNetworkShare("VELMO");
}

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
    CRecordingPage page(context);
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
