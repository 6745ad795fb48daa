// setup.exe /U on a machine of its own, against a hand-written install log:
// by hand through its pages and unattended (/B), with the hand-off to the
// finishing program at the end.
#include "E2eSupport.h"
#include "MachineListing.h"

#include "TestSupport.h"

namespace {

const char kConfirmCaption[] = "Removing Velmo Dvi Plug-in";
const char kRemovingLabel[] = "Removing File:";
const char kUnregisteringText[] = "Unregistering components...";
const char kRemovedText[] = "Velmo Dvi Plug-in has been removed from your computer.";
const int kIdOk = 1;
const int kIdCancel = 2;
const int kIdYes = 6;
const int kIdNo = 7;
const int kIdNext = 1020;
const int kIdBack = 1027;
const int kIdRemovingFile = 1031;
const int kIdRemovedAtRestart = 1032;
const int kIdErrorMessage = 141;

// The install folder has a long name, so that its short form differs.
const char kInstalledProfile[] = "C:\\Program Files\\Velmo Dvi\\Velmopi\\setup.ini";

CString InInstallFolder(const char* pszName)
{
    return CString(kProductFolder) + pszName;
}

// What the removal tests start from: the product installed in the install
// folder (the setup program and its profile among its files), its Uninstall
// entry, and the log that records it.
class RemovalRun : public ::testing::Test
{
protected:
    // A finisher that only records how it was started, unless a test puts
    // the real one in its place.
    void SetUp() override
    {
        m_strInstalledCopy = PlaceInstalledProduct();
        PlaceFinisher("record_command_line.exe");
    }
    void StartInstalledCopy(LPCTSTR lpszArguments) { ASSERT_TRUE(m_run.Start(m_strInstalledCopy, lpszArguments)); }
    HWND WaitForPage(LPCTSTR lpszCaption, LPCTSTR lpszText = nullptr, DWORD dwTimeout = 15000)
    {
        return m_run.WaitForPage(lpszCaption, lpszText, dwTimeout);
    }
    // The installed copy started by hand, and a button of its first page,
    // Confirm removal, pressed.
    void StartByHandAndPress(int nButton)
    {
        StartInstalledCopy("/U");
        HWND hConfirm = WaitForPage(kConfirmCaption);
        ASSERT_NE(hConfirm, nullptr);
        CGuiDriver::Click(hConfirm, nButton);
    }
    // The product's own files are gone; the setup program and its profile
    // wait for the finishing program.
    static void ExpectProductFilesRemoved()
    {
        EXPECT_FALSE(FileExists(InInstallFolder("npdvi.dll")));
        EXPECT_FALSE(FileExists(InInstallFolder("readme.txt")));
        EXPECT_TRUE(FileExists(InInstallFolder("setup.exe")));
        EXPECT_TRUE(FileExists(kInstalledProfile));
    }
    static void ExpectNothingRemoved()
    {
        EXPECT_TRUE(FileExists(InInstallFolder("npdvi.dll")));
        EXPECT_TRUE(FileExists(InInstallFolder("readme.txt")));
        EXPECT_FALSE(GetUninstallCommand().IsEmpty());
    }
    static CString ExpectedFinisherCommandLine()
    {
        char szShort[MAX_PATH] = "";
        EXPECT_NE(::GetShortPathNameA(kInstalledProfile, szShort, MAX_PATH), 0u);
        EXPECT_STRNE(szShort, kInstalledProfile);
        return SystemDirectory() + "_iwdinst.exe /U /PP:" + szShort;
    }

    CString m_strInstalledCopy;
    CSetupRun m_run;
};

TEST_F(RemovalRun, ByHandRemovesUnregistersAndHandsOffOnceTheLastPageIsLeft)
{
    PlaceInSystemDirectory("ismif32\\ismif32.dll", "ismif32.dll");
    StartByHandAndPress(kIdNext);

    // Removing and Unregistering move on by themselves once their works are done.
    HWND hRemoved = WaitForPage(kSetupTitle, kRemovedText);
    ASSERT_NE(hRemoved, nullptr);
    ExpectProductFilesRemoved();
    EXPECT_TRUE(GetUninstallCommand().IsEmpty());

    // Back shows Unregistering again without running its work a second time.
    SetUninstallEntry("entered again");
    CGuiDriver::Click(hRemoved, kIdBack);
    HWND hUnregistering = WaitForPage(kSetupTitle, kUnregisteringText);
    ASSERT_NE(hUnregistering, nullptr);
    EXPECT_EQ(WaitForPage(kSetupTitle, kRemovedText, 1000), nullptr);
    EXPECT_STREQ(GetUninstallCommand(), "entered again");
    CGuiDriver::Click(hUnregistering, kIdNext);
    ASSERT_EQ(WaitForPage(kSetupTitle, kRemovedText), hRemoved);

    EXPECT_TRUE(WaitForFinisherCommandLine(0).IsEmpty());
    CGuiDriver::Click(hRemoved, kIdNext);
    EXPECT_EQ(m_run.WaitForExit(), 0u);
    EXPECT_STREQ(WaitForFinisherCommandLine(10000), ExpectedFinisherCommandLine());
    // A removal reports as an install does.
    EXPECT_STREQ(StatusFileValue("Status"), "\"Success\"");
    EXPECT_STREQ(StatusFileValue("Description"), "\"Successful installation.\"");
}

TEST_F(RemovalRun, CancelOnConfirmRemovalEndsAtOnceAndTouchesNothing)
{
    PlaceInSystemDirectory("ismif32\\ismif32.dll", "ismif32.dll");
    StartByHandAndPress(kIdCancel);
    // No question comes between: the Not-installed page is there at once.
    HWND hNotInstalled = WaitForPage(kSetupTitle, kNotInstalledText);
    ASSERT_NE(hNotInstalled, nullptr);
    CGuiDriver::Click(hNotInstalled, kIdOk);
    EXPECT_EQ(m_run.WaitForExit(), static_cast<DWORD>(ERROR_INSTALL_USEREXIT));

    ExpectNothingRemoved();
    EXPECT_TRUE(FileExists(InInstallFolder("setup.exe")));
    EXPECT_TRUE(WaitForFinisherCommandLine(2000).IsEmpty());
    EXPECT_STREQ(StatusFileValue("Status"), "\"Failed\"");
    EXPECT_STREQ(StatusFileValue("Description"), "\"Install failed.\"");
}

// The removal given up on while it runs (a log of many entries gives the
// time): Cancel or a close of the background window, answered Yes or No. A
// Yes stops it at the file it shows, before the product's own files, and
// leaves the Uninstall entry to finish it later.
enum class GiveUp { CancelYes, CancelNo, CloseYes };

class RemovalGivenUp : public RemovalRun, public ::testing::WithParamInterface<GiveUp>
{
};

TEST_P(RemovalGivenUp, AsksAtTheNextFileAndAYesStopsThere)
{
    const bool bYes = GetParam() != GiveUp::CancelNo;
    PlaceInSystemDirectory("ismif32\\ismif32.dll", "ismif32.dll");
    WriteInstallLog(ManyMissingFiles());
    StartByHandAndPress(kIdNext);
    HWND hRemoving = WaitForPage(kSetupTitle, kRemovingLabel);
    ASSERT_NE(hRemoving, nullptr);
    if (GetParam() == GiveUp::CloseYes)
        ::PostMessageA(::GetWindow(hRemoving, GW_OWNER), WM_CLOSE, 0, 0);
    else
        CGuiDriver::PressKey(hRemoving, VK_ESCAPE);

    // The question stops the removal at the file it shows.
    HWND hQuestion = m_run.m_driver.WaitForDialog(kSetupTitle, kIdYes);
    ASSERT_NE(hQuestion, nullptr);
    const CString strShown = CGuiDriver::GetControlText(hRemoving, kIdRemovingFile);
    if (GetParam() != GiveUp::CloseYes) {
        EXPECT_EQ(strShown.Find(kProductFolder), 0) << strShown;
        ::Sleep(300);
        EXPECT_STREQ(CGuiDriver::GetControlText(hRemoving, kIdRemovingFile), strShown);
    }
    CGuiDriver::Click(hQuestion, bYes ? kIdYes : kIdNo);
    ASSERT_TRUE(m_run.m_driver.WaitForWindowGone(hQuestion));

    HWND hLast = WaitForPage(kSetupTitle, bYes ? kNotInstalledText : kRemovedText, 60000);
    ASSERT_NE(hLast, nullptr);
    if (bYes)
        ExpectNothingRemoved();
    else
        ExpectProductFilesRemoved();
    CGuiDriver::Click(hLast, bYes ? kIdOk : kIdNext);
    EXPECT_EQ(m_run.WaitForExit(), bYes ? static_cast<DWORD>(ERROR_INSTALL_USEREXIT) : 0u);
    // Only a successful removal hands off.
    EXPECT_EQ(WaitForFinisherCommandLine(bYes ? 2000 : 10000).IsEmpty(), bYes);
    EXPECT_STREQ(StatusFileValue("Description"), bYes ? "\"Install failed.\"" : "\"Successful installation.\"");
    // What is left stays in the log for the removal run again; what is done
    // is gone from it (the setup program and its profile wait for the
    // finishing program).
    if (bYes) {
        EXPECT_STREQ(ProfileValue(kInstallLog, "Program", "npdvi.dll"), "0|1|0");
    } else {
        EXPECT_EQ(SectionKeys(kInstallLog, "Program"), (std::vector<std::string>{"setup.exe", "setup.ini"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, RemovalGivenUp,
                         ::testing::Values(GiveUp::CancelYes, GiveUp::CancelNo, GiveUp::CloseYes),
                         [](const ::testing::TestParamInfo<GiveUp>& info) {
                             switch (info.param) {
                             case GiveUp::CancelYes:
                                 return "CancelYes";
                             case GiveUp::CancelNo:
                                 return "CancelNo";
                             case GiveUp::CloseYes:
                                 break;
                             }
                             return "CloseYes";
                         });

// The plug-in in use by a running browser: it goes at the next restart, and
// the Removed page says so.
TEST_F(RemovalRun, AFileInUseGoesAtTheNextRestartAndTheRemovedPageSaysSo)
{
    CFileHolder browser(InInstallFolder("npdvi.dll"));
    ASSERT_TRUE(browser.IsHolding());
    StartByHandAndPress(kIdNext);

    HWND hRemoved = WaitForPage(kSetupTitle, kRemovedText);
    ASSERT_NE(hRemoved, nullptr);
    EXPECT_TRUE(CGuiDriver::IsVisible(hRemoved, kIdRemovedAtRestart));
    EXPECT_STREQ(CGuiDriver::GetControlText(hRemoved, kIdRemovedAtRestart),
                 "Some files were in use and will be removed when Windows restarts.");
    EXPECT_TRUE(GetUninstallCommand().IsEmpty());
    EXPECT_TRUE(FileExists(InInstallFolder("npdvi.dll")));
    EXPECT_FALSE(FileExists(InInstallFolder("readme.txt")));
    CGuiDriver::Click(hRemoved, kIdNext);
    EXPECT_EQ(m_run.WaitForExit(), static_cast<DWORD>(ERROR_SUCCESS_REBOOT_REQUIRED));
    EXPECT_STREQ(WaitForFinisherCommandLine(10000), ExpectedFinisherCommandLine());

    browser.End();
    SimulateRestart();
    EXPECT_FALSE(FileExists(InInstallFolder("npdvi.dll")));
}

// The plug-in in use, and the platform refusing its deletion at the restart
// as well: the removal says which file it leaves, fails, and keeps the file's
// record and the Uninstall entry for a removal run again.
TEST_F(RemovalRun, AFileThatCanGoNeitherNowNorAtTheRestartFailsTheRemoval)
{
    PlaceInSystemDirectory("ismif32\\ismif32.dll", "ismif32.dll");
    CFileHolder browser(InInstallFolder("npdvi.dll"));
    ASSERT_TRUE(browser.IsHolding());
    // Wine refuses every delayed move while this value is a plain string.
    const char kSessionManager[] = "System\\CurrentControlSet\\Control\\Session Manager";
    SetMachineText(kSessionManager, "PendingFileRenameOperations", "blocked");
    StartByHandAndPress(kIdNext);

    const CString strMessage = CString("Setup could not remove these files, neither now nor when Windows restarts:\n\n") +
                               InInstallFolder("npdvi.dll") +
                               "\n\nThey stay in the install log. Run the removal again to remove them.";
    HWND hMessage = m_run.m_driver.WaitForDialog(kSetupTitle, kStaticId, strMessage);
    ASSERT_NE(hMessage, nullptr);
    CGuiDriver::Click(hMessage, IDOK);
    HWND hNotInstalled = WaitForPage(kSetupTitle, kNotInstalledText);
    ASSERT_NE(hNotInstalled, nullptr);
    CGuiDriver::Click(hNotInstalled, kIdOk);
    EXPECT_EQ(m_run.WaitForExit(), static_cast<DWORD>(ERROR_INSTALL_FAILURE));

    EXPECT_STREQ(StatusFileValue("Status"), "\"Failed\"");
    EXPECT_TRUE(FileExists(InInstallFolder("npdvi.dll")));
    EXPECT_FALSE(FileExists(InInstallFolder("readme.txt")));
    EXPECT_FALSE(ProfileValue(kInstallLog, "Program", "npdvi.dll").IsEmpty());
    EXPECT_FALSE(GetUninstallCommand().IsEmpty());
    EXPECT_TRUE(WaitForFinisherCommandLine(2000).IsEmpty());
}

// A log that cannot be read: message 9, the Not-installed page, nothing removed.
class BrokenLog : public RemovalRun, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(BrokenLog, EndsOnNotInstalledAndRemovesNothing)
{
    if (GetParam() == nullptr)
        ::DeleteFileA(kInstallLog);
    else
        WriteBytes(kInstallLog, GetParam());
    StartByHandAndPress(kIdNext);

    HWND hReport = m_run.m_driver.WaitForDialog("Warning");
    ASSERT_NE(hReport, nullptr);
    EXPECT_STREQ(CGuiDriver::GetControlText(hReport, kIdErrorMessage), "Setup cannot continue");
    CGuiDriver::Click(hReport, IDOK);
    HWND hNotInstalled = WaitForPage(kSetupTitle, kNotInstalledText);
    ASSERT_NE(hNotInstalled, nullptr);
    CGuiDriver::Click(hNotInstalled, kIdOk);
    EXPECT_EQ(m_run.WaitForExit(), static_cast<DWORD>(ERROR_INSTALL_FAILURE));

    ExpectNothingRemoved();
    EXPECT_TRUE(WaitForFinisherCommandLine(2000).IsEmpty());
}

const char kWithoutDestinations[] = "[groups]\r\nProgram=Program files||1|1|1\r\n[Program]\r\nnpdvi.dll=0|1|0\r\n";
// A hand-edited log that would have the product's names deleted in a drive's root.
const char kRootDestination[] = "[destinations]\r\n0=Velmopi|-1|C:\\\r\n"
                                "[groups]\r\nProgram=Program files||1|1|1\r\n[Program]\r\nnpdvi.dll=0|1|0\r\n";

INSTANTIATE_TEST_SUITE_P(Logs, BrokenLog, ::testing::Values(nullptr, kWithoutDestinations, kRootDestination),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             if (info.param == nullptr)
                                 return "Missing";
                             return info.param == kWithoutDestinations ? "WithoutDestinations" : "RootDestination";
                         });

// What a run changed on the machine, but for the status file its report writes.
std::string ChangesSince(const CMachineListing& before)
{
    CMachineListing after;
    after.Take();
    std::string strChanges;
    for (const std::string& strChange : after.ChangesSince(before, {kStatusFile}))
        strChanges += strChange + "\n";
    return strChanges;
}

// A hand-edited log whose destinations the removal refuses, with temporary
// files of an earlier copy named in those places: the removal ends with
// "Setup cannot continue" before it settles anything, and the machine is as
// it was.
TEST_F(RemovalRun, ARefusedRemovalChangesNothing)
{
    PlaceInSystemDirectory("ismif32\\ismif32.dll", "ismif32.dll");
    WriteTestFile("C:\\DEADBEEF.txt", "a user's", 0);
    WriteTestFile("C:\\other\\0BADF00D.txt", "another product's", 0);
    WriteBytes(kInstallLog, std::string("[destinations]\r\n0=Velmopi|-1|") + kProductFolder
                                + "\r\n4=X|-1|C:\\\r\n-2=W|-1|C:\\other\\\r\n"
                                  "[groups]\r\nProgram=Program files||1|1|1\r\n[Program]\r\n"
                                  "setup.exe=0|1|0\r\nsetup.ini=0|1|0\r\nnpdvi.dll=0|1|0\r\nreadme.txt=0|1|0\r\n"
                                  "[temporary files]\r\nDEADBEEF.txt=4\r\n0BADF00D.txt=-2\r\n");
    OpenTheDesktop();
    CMachineListing before;
    before.Take();

    StartInstalledCopy("/U /B");
    CSetupRun::CReport report;
    ASSERT_TRUE(m_run.AnswerReport(IDOK, &report));
    EXPECT_STREQ(report.strMessage, "Setup cannot continue");
    EXPECT_STREQ(report.strInfo, "9.2 (CInstallProfileException)");
    EXPECT_NE(m_run.WaitForExit(), static_cast<DWORD>(-1));

    EXPECT_EQ(ChangesSince(before), "");
    EXPECT_STREQ(StatusFileValue("Status"), "\"Failed\"");
    EXPECT_TRUE(WaitForFinisherCommandLine(2000).IsEmpty());
}

// One setup program at a time changes the product: an install started while
// the removal runs (here: while its last page is shown) is refused at its
// start, as the removal is while an install copies, and changes nothing.
TEST_F(RemovalRun, AnInstallStartedWhileTheRemovalRunsIsRefusedAndChangesNothing)
{
    PlaceInSystemDirectory("ismif32\\ismif32.dll", "ismif32.dll");
    WriteTestFile("C:\\e2e\\files\\readme.txt", "read me", 870000000);
    ASSERT_TRUE(BuildMedium("C:\\e2e\\", std::string(kManifestHead) + PlainFileSection("README.TXT", "files/readme.txt"),
                            "C:\\e2e\\medium\\"));
    StartByHandAndPress(kIdNext);
    HWND hRemoved = WaitForPage(kSetupTitle, kRemovedText);
    ASSERT_NE(hRemoved, nullptr);
    CMachineListing before;
    before.Take();

    CSetupRun install;
    ASSERT_TRUE(install.Start("C:\\e2e\\medium\\setup.exe", "/B"));
    CSetupRun::CReport report;
    ASSERT_TRUE(install.AnswerReport(IDOK, &report));
    EXPECT_STREQ(report.strMessage, "Setup cannot continue");
    EXPECT_STREQ(report.strInfo, "9.11 (CXFileException)");  // 11: sharing violation
    EXPECT_NE(install.WaitForExit(), static_cast<DWORD>(-1));
    EXPECT_EQ(ChangesSince(before), "");
    EXPECT_STREQ(StatusFileValue("Status"), "\"Failed\"");

    // The removal ends as it would have, and lets go of the journal.
    CGuiDriver::Click(hRemoved, kIdNext);
    EXPECT_EQ(m_run.WaitForExit(), 0u);
    EXPECT_FALSE(FileExists("C:\\windows\\Velmopi.jnl"));
}

TEST_F(RemovalRun, UnattendedRemovalKeepsSharedFilesAndTheUsersFiles)
{
    // Installed twice, so counted twice; removed once.
    const CString strShared = SystemDirectory() + "velmoshr.dll";
    WriteBytes(strShared, "shared");
    SetMachineDword(kSharedDllsKey, strShared, 2);
    WriteInstallLog("velmoshr.dll=-3|1|0\r\n");
    WriteBytes(InInstallFolder("mine.doc"), "the user's own");

    StartInstalledCopy("/U /B");
    int nReports = 0;
    EXPECT_EQ(m_run.RunToEnd(&nReports), 0u);
    EXPECT_EQ(nReports, 0);

    ExpectProductFilesRemoved();
    EXPECT_TRUE(FileExists(InInstallFolder("mine.doc")));
    EXPECT_TRUE(FileExists(strShared));
    DWORD dwCount = 0;
    EXPECT_TRUE(MachineDword(kSharedDllsKey, strShared, dwCount));
    EXPECT_EQ(dwCount, 1u);
}

// Only the installed copy of the setup program, at the end of a successful
// removal, hands off, with exactly this command line.
struct CHandOffCase
{
    const char* pszName;
    bool bInstalledCopy;      // else the build's setup.exe, as if from the medium
    const char* pszArguments;
    bool bHandsOff;
};

std::ostream& operator<<(std::ostream& os, const CHandOffCase& handOffCase)
{
    return os << handOffCase.pszName;
}

class HandOff : public RemovalRun, public ::testing::WithParamInterface<CHandOffCase>
{
};

TEST_P(HandOff, StartsTheFinisherOnlyAfterARemovalOfTheInstalledCopy)
{
    const CHandOffCase& handOffCase = GetParam();
    WriteTestFile("C:\\medium\\setup.ini", "[destinations]\r\n0=Velmopi\r\n", 0);
    if (handOffCase.bInstalledCopy)
        StartInstalledCopy(handOffCase.pszArguments);
    else
        ASSERT_TRUE(m_run.Start(BuiltProgram("setup.exe"), handOffCase.pszArguments));
    int nReports = 0;
    EXPECT_EQ(m_run.RunToEnd(&nReports), 0u);
    EXPECT_EQ(nReports, 0);

    if (handOffCase.bHandsOff)
        EXPECT_STREQ(WaitForFinisherCommandLine(10000), ExpectedFinisherCommandLine());
    else
        EXPECT_STREQ(WaitForFinisherCommandLine(2000), "");
}

const CHandOffCase kHandOffCases[] = {
    {"RemovalByTheInstalledCopy", true, "/U /B", true},
    // Its files are the installed copy's: removed like any other.
    {"RemovalFromTheMedium", false, "/U /B", false},
    {"InstallRun", false, "/B /D:C:\\medium", false},
};

INSTANTIATE_TEST_SUITE_P(Runs, HandOff, ::testing::ValuesIn(kHandOffCases),
                         [](const ::testing::TestParamInfo<CHandOffCase>& info) { return info.param.pszName; });

TEST_F(RemovalRun, TheFinisherRemovesTheUninstallerAndItsFolder)
{
    PlaceFinisher("_iwdinst.exe");
    // As the system's list of programs starts it.
    ASSERT_TRUE(m_run.StartCommandLine(GetUninstallCommand() + " /B"));
    EXPECT_EQ(m_run.RunToEnd(), 0u);

    const DWORD dwStart = ::GetTickCount();
    while (FileExists(kProductFolder) && ::GetTickCount() - dwStart < 20000)
        ::Sleep(100);
    EXPECT_FALSE(FileExists(kProductFolder));
    EXPECT_TRUE(FileExists("C:\\Program Files\\Velmo Dvi"));
    // The log stays, as does the finishing program for the next removal.
    EXPECT_TRUE(FileExists(kInstallLog));
    EXPECT_TRUE(FileExists(SystemDirectory() + "_iwdinst.exe"));
}

} // namespace
