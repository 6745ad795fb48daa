// Unattended installs (/B) from media built by mkmedia, each on a machine of
// its own with a diskette drive A:. The files, the install log and the
// registry are read back afterwards.
#include "E2eSupport.h"

namespace {

const LONG kTime = 870000000;  // 1997-07-27, in seconds since 1970
const char kInstallFolder[] = "C:\\Program Files\\Netscape\\Navigator\\Program\\plugins\\Velmopi\\";
const char kSharedFile[] = "C:\\windows\\system32\\shared.dll";

// The product's files of a test, in C:\e2e\files\, named in manifests as
// files/NAME.
class InstallRunTest : public ::testing::Test
{
protected:
    static CString Product(LPCTSTR lpszName) { return CString("C:\\e2e\\files\\") + lpszName; }
    static void WriteProduct(LPCTSTR lpszName, const std::string& strBytes, LONG tModified = kTime,
                             DWORD dwAttributes = FILE_ATTRIBUTE_ARCHIVE)
    {
        WriteTestFile(Product(lpszName), strBytes, tModified, dwAttributes);
    }
    // A medium of diskettes A:\velmo\DISK01, DISK02 ..., up to three, with
    // one archive DATA.Z01 of these members. A stand-in keeps diskette 1 a diskette's
    // size; the setup program built here runs on the medium with /D.
    static void BuildDiskettes(const std::string& strMembers)
    {
        WriteTestFile("C:\\e2e\\stand-in\\setup.exe", "MZ", kTime);
        ASSERT_TRUE(BuildMedium("C:\\e2e\\", R"(
[medium]
setup = stand-in/setup.exe
diskette-size = 1457664
[destinations]
0 = Velmopi | -1 |
[diskettes]
1 = Velmo Disk 1 |
2 = Velmo Disk 2 |
3 = Velmo Disk 3 |
[groups]
Program = Program files | | 1 | 1 | 1
[archive DATA.Z01]
group = Program
)" + strMembers,
                                "A:\\velmo\\"));
    }
    // Unattended, to its end; the error reports it shows, answered in turn.
    static void RunUnattended(LPCTSTR lpszProgram, LPCTSTR lpszArguments,
                              std::vector<int> answers = {}, std::vector<CSetupRun::CReport>* pReports = nullptr)
    {
        CSetupRun run;
        ASSERT_TRUE(run.Start(lpszProgram, lpszArguments));
        for (int nAnswer : answers) {
            CSetupRun::CReport report;
            ASSERT_TRUE(run.AnswerReport(nAnswer, &report));
            if (pReports != nullptr)
                pReports->push_back(report);
        }
        EXPECT_EQ(run.WaitForExit(), 0u);
    }
};

// Everything a flat medium holds that its selected groups name: the install
// order of records on several diskettes, destinations -1, -2 and -3, a group
// that is not selected, and a plain file that grew beyond its profile size.
TEST_F(InstallRunTest, FlatMediumInstallsTheSelectedFilesAndRecordsThem)
{
    const std::string strPlugin = NoiseBytes(50000, 7);
    const std::string strFont = TextBytes(30000, 'f');
    WriteProduct("npdvi.dll", strPlugin, kTime);
    WriteProduct("dvi.ttf", strFont, kTime + 10);
    WriteProduct("shared.dll", "shared system file", kTime + 20);
    WriteProduct("winhelp.hlp", "windows directory file", kTime + 30);
    WriteProduct("notes.txt", "kept on the medium", kTime);
    WriteProduct("readme.txt", "read me, then install me", kTime + 40,
                 FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
    for (const char* lpszName : {"r1.txt", "r2.txt", "r3.txt", "r4.txt"})
        WriteProduct(lpszName, lpszName, kTime);
    WriteProduct("extra.txt", "of a group that is not selected", kTime);
    SetMachineDword(kSharedDllsKey, kSharedFile, 2);

    ASSERT_TRUE(BuildMedium("C:\\e2e\\", R"(
[medium]
setup = %SETUP%
[destinations]
0 = Velmopi | -1 |
1 = Fonts | 0 |
[groups]
Program = Program files | | 1 | 1 | 1
Extras = Extra files | | 1 | 0 | 1
[targets]
NPDVI.DLL = 0 | 0 | 0 | Velmo Dvi | |
[archive DATA.Z01]
group = Program
member = files/npdvi.dll | 0
member = files/notes.txt | -1
member = files/dvi.ttf | 1 | stored
member = files/shared.dll | -3
member = files/winhelp.hlp | -2
[file EXTRA.TXT]
group = Extras
source = files/extra.txt
destination = 0
)" + PlainFileSection("README.TXT", "files/readme.txt") + PlainFileSection("R1.TXT", "files/r1.txt") +
                                PlainFileSection("R2.TXT", "files/r2.txt") + PlainFileSection("R3.TXT", "files/r3.txt") +
                                PlainFileSection("R4.TXT", "files/r4.txt"),
                            "C:\\e2e\\medium\\"));
    // R1 on diskette 2, R2 and R4 on diskette 1, R3 last on diskette 1: they
    // install as R2, R4, R3, R1. The profile's size of README.TXT is too small.
    const CString strProfile = "C:\\e2e\\medium\\setup.ini";
    SetProfileValue(strProfile, "Program", "R1.TXT", "6|0|1|2|0|");
    SetProfileValue(strProfile, "Program", "R3.TXT", "6|0|1|-1|0|");
    SetProfileValue(strProfile, "Program", "README.TXT", "5|0|1|1|0|");

    RunUnattended("C:\\e2e\\medium\\setup.exe", "/B");

    const CString strFolder = kInstallFolder;
    EXPECT_EQ(FilesBelow(strFolder), (std::set<std::string>{"Fonts\\dvi.ttf", "npdvi.dll", "R1.TXT", "R2.TXT",
                                                             "R3.TXT", "R4.TXT", "README.TXT"}));
    EXPECT_EQ(ReadBytes(strFolder + "npdvi.dll"), strPlugin);
    EXPECT_EQ(ReadBytes(strFolder + "Fonts\\dvi.ttf"), strFont);
    EXPECT_EQ(ReadBytes(strFolder + "README.TXT"), "read me, then install me");
    EXPECT_EQ(ReadBytes(kSharedFile), "shared system file");
    EXPECT_EQ(ReadBytes("C:\\windows\\winhelp.hlp"), "windows directory file");
    EXPECT_EQ(WriteTimeOf(strFolder + "npdvi.dll"), kTime);
    EXPECT_EQ(WriteTimeOf(strFolder + "Fonts\\dvi.ttf"), kTime + 10);
    // A plain file gets the time of its source, through its copy on the medium.
    EXPECT_EQ(WriteTimeOf(strFolder + "README.TXT"), kTime + 40);
    EXPECT_EQ(::GetFileAttributesA(strFolder + "README.TXT"),
              static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));

    // Installed-file records in install order; R2, R4, R3, R1 among them.
    const std::vector<std::string> keys = SectionKeys(kInstallLog, "Program");
    EXPECT_EQ(keys, (std::vector<std::string>{"npdvi.dll", "dvi.ttf", "shared.dll", "winhelp.hlp", "README.TXT",
                                              "R2.TXT", "R4.TXT", "R3.TXT", "R1.TXT"}));
    EXPECT_STREQ(ProfileValue(kInstallLog, "Program", "npdvi.dll"), "0|1|0");
    EXPECT_STREQ(ProfileValue(kInstallLog, "Program", "dvi.ttf"), "1|1|0");
    EXPECT_STREQ(ProfileValue(kInstallLog, "Program", "shared.dll"), "-3|1|0");
    EXPECT_STREQ(ProfileValue(kInstallLog, "Program", "winhelp.hlp"), "-2|1|0");
    EXPECT_TRUE(SectionKeys(kInstallLog, "Extras").empty());
    EXPECT_STREQ(ProfileValue(kInstallLog, "destinations", "0"), CString("Velmopi|-1|") + kInstallFolder);
    EXPECT_STREQ(ProfileValue(kInstallLog, "destinations", "1"), CString("Fonts|0|") + kInstallFolder + "Fonts\\");
    EXPECT_STREQ(ProfileValue(kInstallLog, "groups", "Extras"), "Extra files||1|0|1");
    EXPECT_STREQ(ProfileValue(kInstallLog, "targets", "npdvi.dll"),
                 CString("0|0|0|Velmo Dvi|||") + kInstallFolder + "npdvi.dll");

    DWORD dwCount = 0;
    EXPECT_TRUE(MachineDword(kSharedDllsKey, kSharedFile, dwCount));
    EXPECT_EQ(dwCount, 3u);
    EXPECT_STREQ(MachineText(kUninstallKey, "DisplayName"), "Velmo Dvi Plug-in");
    EXPECT_STREQ(MachineText(kUninstallKey, "UninstallString"),
                 CString("\"") + kInstallFolder + "setup.exe\" /U");
    // The medium is on a fixed disk: no license record.
    EXPECT_TRUE(SectionKeys(strProfile, "license").empty());
}

// An archive that runs on from diskette 1 to diskette 2, in A:\DISK01 and
// A:\DISK02: the second is found by its number, or, when it is not there,
// asked for and typed in.
class DisketteTest : public InstallRunTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(DisketteTest, ArchiveRunsOnToTheSecondDiskette)
{
    const bool bSecondMissing = GetParam();
    const std::string strBig = NoiseBytes(1600000, 3);
    WriteProduct("big.bin", strBig);
    WriteProduct("after.txt", "after the volume switch");
    BuildDiskettes("member = files/big.bin | 0\nmember = files/after.txt | 0\n");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(ReadBytes("A:\\velmo\\DISK02\\DATA.Z02").substr(0, 4), "mflh");
    CString strSecond = "A:\\velmo\\DISK02";
    if (bSecondMissing) {
        strSecond = "A:\\second";
        ASSERT_TRUE(::MoveFileA("A:\\velmo\\DISK02", strSecond));
    }

    CSetupRun run;
    ASSERT_TRUE(run.Start(BuiltProgram("setup.exe"), "/B /D:A:\\velmo\\DISK01"));
    if (bSecondMissing) {
        HWND hPrompt = run.m_driver.WaitForDialog("Insert Disk");
        ASSERT_NE(hPrompt, nullptr);
        // Unattended, the user sees the prompt and the minimised background
        // window, and no page.
        EXPECT_EQ(run.WaitForPage(kSetupTitle, "Source File:", 0), nullptr);
        HWND hBackground = run.m_driver.WaitForWindow(kSetupTitle, "VelmoWnd*", 0, nullptr, 0);
        ASSERT_NE(hBackground, nullptr);
        EXPECT_TRUE(::IsIconic(hBackground));
        // While the diskette is asked for, the page (unseen) holds how far
        // the copy got.
        HWND hCopying = run.WaitForUnshownPage(kSetupTitle, "Source File:");
        ASSERT_NE(hCopying, nullptr);
        const CString strShown = CGuiDriver::GetControlText(hCopying, 1009);
        const CString strTarget = CString(kInstallFolder) + "big.bin (";
        EXPECT_STREQ(strShown.Left(strTarget.GetLength()), strTarget);
        EXPECT_GT(atoi(strShown.Mid(strTarget.GetLength())), 50);
        EXPECT_STREQ(CGuiDriver::GetControlText(hPrompt, 1026),
                     "Please insert the diskette labelled 'Velmo Disk 2' in drive A:");
        CGuiDriver::TypeText(hPrompt, 1001, strSecond);
        CGuiDriver::Click(hPrompt, IDOK);
    }
    EXPECT_EQ(run.WaitForExit(), 0u);
    EXPECT_EQ(run.m_driver.WaitForDialog("Insert Disk", 0, nullptr, 0), nullptr);

    EXPECT_EQ(ReadBytes(CString(kInstallFolder) + "big.bin"), strBig);
    EXPECT_EQ(ReadBytes(CString(kInstallFolder) + "after.txt"), "after the volume switch");
    EXPECT_STREQ(ProfileValue(kInstallLog, "Program", "after.txt"), "0|1|0");
    // The source is a diskette: the license record goes into the profile's
    // name in the source directory as the install left it.
    const CString strProfile = strSecond + "\\setup.ini";
    EXPECT_STREQ(ProfileValue(strProfile, "license", "name"), "");
    EXPECT_EQ(SectionKeys(strProfile, "license"), (std::vector<std::string>{"name", "company", "date"}));
    EXPECT_NE(ProfileValue(strProfile, "license", "date"), "");
}

INSTANTIATE_TEST_SUITE_P(FoundOrAskedFor, DisketteTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "SecondDisketteAskedFor" : "SecondDisketteFoundByItsNumber";
                         });

// Unattended, the minimised background window is the way to cancel: closed
// while the copy waits for the second diskette and answered Yes, the run
// finishes the file being written and installs nothing after it.
TEST_F(InstallRunTest, ClosingTheMinimisedBackgroundCancelsAnUnattendedRun)
{
    const std::string strBig = NoiseBytes(1600000, 3);
    WriteProduct("big.bin", strBig);
    WriteProduct("after.txt", "after the volume switch");
    BuildDiskettes("member = files/big.bin | 0\nmember = files/after.txt | 0\n");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(::MoveFileA("A:\\velmo\\DISK02", "A:\\second"));

    CSetupRun run;
    ASSERT_TRUE(run.Start(BuiltProgram("setup.exe"), "/B /D:A:\\velmo\\DISK01"));
    HWND hPrompt = run.m_driver.WaitForDialog("Insert Disk");
    ASSERT_NE(hPrompt, nullptr);
    HWND hBackground = run.m_driver.WaitForWindow(kSetupTitle, "VelmoWnd*", 0, nullptr, 0);
    ASSERT_NE(hBackground, nullptr);
    ::PostMessageA(hBackground, WM_CLOSE, 0, 0);
    HWND hQuestion = run.m_driver.WaitForDialog(kSetupTitle, IDYES);
    ASSERT_NE(hQuestion, nullptr);
    CGuiDriver::Click(hQuestion, IDYES);
    ASSERT_TRUE(run.m_driver.WaitForWindowGone(hQuestion));
    CGuiDriver::TypeText(hPrompt, 1001, "A:\\second");
    CGuiDriver::Click(hPrompt, IDOK);
    EXPECT_NE(run.WaitForExit(), static_cast<DWORD>(-1));

    EXPECT_EQ(FilesBelow(kInstallFolder), std::set<std::string>{"big.bin"});
    EXPECT_EQ(SectionKeys(kInstallLog, "Program"), std::vector<std::string>{"big.bin"});
    EXPECT_STREQ(MachineText(kUninstallKey, "DisplayName"), "");
}

// Two damaged archives: the first report answered "Continue Operation" (the
// rest of that archive is skipped, the next one is read), the second "Cancel
// Operation" (the run fails and ends there).
TEST_F(InstallRunTest, DamagedMembersAreReportedAndTheAnswerDecides)
{
    for (const char* lpszName : {"ok1.txt", "after1.txt", "ok2.txt", "after2.txt", "last.txt"})
        WriteProduct(lpszName, lpszName);
    WriteProduct("bad1.txt", std::string(5000, '1'));
    WriteProduct("bad2.txt", std::string(5000, '2'));
    ASSERT_TRUE(BuildMedium("C:\\e2e\\", kManifestHead + std::string(R"(
[archive DATA.Z01]
group = Program
member = files/ok1.txt | 0 | stored
member = files/bad1.txt | 0 | stored
member = files/after1.txt | 0 | stored
[archive MORE.Z01]
group = Program
member = files/ok2.txt | 0 | stored
member = files/bad2.txt | 0 | stored
member = files/after2.txt | 0 | stored
[file LAST.TXT]
group = Program
source = files/last.txt
destination = 0
)"), "C:\\e2e\\medium\\"));
    for (const char* lpszArchive : {"DATA.Z01", "MORE.Z01"}) {
        const CString strPath = CString("C:\\e2e\\medium\\") + lpszArchive;
        std::string strBytes = ReadBytes(strPath);
        const size_t nAt = strBytes.find(std::string(5000, lpszArchive[0] == 'D' ? '1' : '2'));
        ASSERT_NE(nAt, std::string::npos);
        strBytes[nAt + 2500] ^= 0x20;
        WriteBytes(strPath, strBytes);
    }

    std::vector<CSetupRun::CReport> reports;
    RunUnattended("C:\\e2e\\medium\\setup.exe", "/B", {IDOK, IDCANCEL}, &reports);

    ASSERT_EQ(reports.size(), 2u);
    EXPECT_STREQ(reports[0].strMessage, "Cannot install files from 'DATA.Z01':");
    EXPECT_STREQ(reports[1].strMessage, "Cannot install files from 'MORE.Z01':");
    EXPECT_STREQ(reports[0].strInfo, "17.5 (CMultiFileException)");
    EXPECT_EQ(FilesBelow(kInstallFolder), (std::set<std::string>{"ok1.txt", "ok2.txt"}));
    EXPECT_EQ(SectionKeys(kInstallLog, "Program"), (std::vector<std::string>{"ok1.txt", "ok2.txt"}));
    // The run failed before its end: nothing registered, but the log knows
    // where its files went, so that the removal finds them.
    EXPECT_STREQ(ProfileValue(kInstallLog, "destinations", "0"), CString("Velmopi|-1|") + kInstallFolder);
    EXPECT_STREQ(MachineText(kUninstallKey, "DisplayName"), "");
}

// Cancel pressed in the middle of a large member, the first time answered
// No, the second Yes. Each press comes while the diskette prompt holds the
// copy (the page's buttons still work then), so the question comes at a
// known place: the member's next progress step.
TEST_F(InstallRunTest, CancelDuringALargeMemberAnsweredNoThenYes)
{
    WriteProduct("first.txt", "before the large member");
    const std::string strBig = NoiseBytes(3500000, 5);
    WriteProduct("big.bin", strBig);
    WriteProduct("last.txt", "after the large member");
    BuildDiskettes("member = files/first.txt | 0\nmember = files/big.bin | 0\nmember = files/last.txt | 0\n");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(::MoveFileA("A:\\velmo\\DISK02", "A:\\second"));
    ASSERT_TRUE(::MoveFileA("A:\\velmo\\DISK03", "A:\\third"));

    CSetupRun run;
    ASSERT_TRUE(run.Start(BuiltProgram("setup.exe"), "/B /D:A:\\velmo\\DISK01"));
    // The page is never shown unattended; its Cancel button still works.
    HWND hCopying = run.WaitForUnshownPage(kSetupTitle, "Source File:");
    ASSERT_NE(hCopying, nullptr);
    CString astrShown[2];
    const char* const aszDirectories[] = {"A:\\second", "A:\\third"};
    const int anAnswers[] = {IDNO, IDYES};
    for (int nPress = 0; nPress < 2; nPress++) {
        SCOPED_TRACE(nPress);
        HWND hPrompt = run.m_driver.WaitForDialog("Insert Disk");
        ASSERT_NE(hPrompt, nullptr);
        CGuiDriver::ClickAndWait(hCopying, IDCANCEL);
        CGuiDriver::TypeText(hPrompt, 1001, aszDirectories[nPress]);
        CGuiDriver::Click(hPrompt, IDOK);
        HWND hQuestion = run.m_driver.WaitForDialog(kSetupTitle, anAnswers[nPress]);
        ASSERT_NE(hQuestion, nullptr);
        astrShown[nPress] = CGuiDriver::GetControlText(hCopying, 1009);
        CGuiDriver::Click(hQuestion, anAnswers[nPress]);
        ASSERT_TRUE(run.m_driver.WaitForWindowGone(hQuestion));
    }
    EXPECT_EQ(run.WaitForExit(), 0u);

    // Both questions came during big.bin; No let it go on.
    const CString strTarget = CString(kInstallFolder) + "big.bin (";
    EXPECT_STREQ(astrShown[0].Left(strTarget.GetLength()), strTarget);
    EXPECT_STREQ(astrShown[1].Left(strTarget.GetLength()), strTarget);
    EXPECT_LT(atoi(astrShown[0].Mid(strTarget.GetLength())), atoi(astrShown[1].Mid(strTarget.GetLength())));
    // Yes: big.bin was read to its end and dropped, last.txt never begun.
    EXPECT_EQ(FilesBelow(kInstallFolder), std::set<std::string>{"first.txt"});
    EXPECT_EQ(SectionKeys(kInstallLog, "Program"), std::vector<std::string>{"first.txt"});
    EXPECT_STREQ(ProfileValue(kInstallLog, "destinations", "0"), CString("Velmopi|-1|") + kInstallFolder);
}

} // namespace
