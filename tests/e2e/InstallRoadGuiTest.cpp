// The install road by hand: setup.exe from a medium built by mkmedia, driven
// page by page through its windows as a user drives it, each case on a
// machine of its own.
#include "E2eSupport.h"

namespace {

const LONG kTime = 870000000;
const char kBrowserKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\netscape.exe";
const char kFinishedText[] = "Velmo Dvi Plug-in Installation is complete.";
const int kIdNext = 1020;
const int kIdLocation = 1001;

// Starts setup.exe (by default the medium's) and moves on from Welcome: the
// Select Directory page, or null when a page did not come.
HWND StartAtSelectDirectory(CSetupRun& run, const CString& strProgram = "C:\\e2e\\medium\\setup.exe",
                            LPCTSTR lpszArguments = "")
{
    if (!run.Start(strProgram, lpszArguments))
        return nullptr;
    HWND hWelcome = run.WaitForPage("Welcome");
    if (hWelcome == nullptr)
        return nullptr;
    CGuiDriver::Click(hWelcome, kIdNext);
    return run.WaitForPage("Select Directory");
}

// Welcome, Select Directory (the browser's plug-in folder suggested, a folder
// that cannot be made refused, a typed one taken), Copying, Registering,
// Finished.
TEST(InstallRoadGuiTest, WelcomeSelectDirectoryWithATypedFolderFinished)
{
    WriteTestFile("C:\\e2e\\files\\npdvi.dll", NoiseBytes(300000, 11), kTime);
    WriteTestFile("C:\\e2e\\files\\readme.txt", "read me", kTime);
    ASSERT_TRUE(BuildMedium("C:\\e2e\\", kManifestHead + std::string(R"(
[archive DATA.Z01]
group = Program
member = files/npdvi.dll | 0
)") + PlainFileSection("README.TXT", "files/readme.txt"),
                            "C:\\e2e\\medium\\"));
    SetMachineText(kBrowserKey, nullptr, "C:\\Programs\\Netscape\\Program\\netscape.exe");

    CSetupRun run;
    HWND hSelect = StartAtSelectDirectory(run);
    ASSERT_NE(hSelect, nullptr);
    EXPECT_STREQ(CGuiDriver::GetControlText(hSelect, kIdLocation), "C:\\Programs\\Netscape\\Program\\plugins");
    // No drive Q: here: the folder cannot be made, the page stays.
    CGuiDriver::TypeText(hSelect, kIdLocation, "Q:\\nowhere");
    CGuiDriver::Click(hSelect, kIdNext);
    ASSERT_TRUE(run.m_driver.AnswerMessageBox(kSetupTitle, IDOK));
    EXPECT_TRUE(::IsWindowVisible(hSelect));
    EXPECT_EQ(::GetFileAttributesA("C:\\e2e\\typed"), INVALID_FILE_ATTRIBUTES);

    CGuiDriver::TypeText(hSelect, kIdLocation, "C:\\e2e\\typed\\plugins");
    CGuiDriver::Click(hSelect, kIdNext);
    HWND hFinished = run.WaitForPage(kSetupTitle, kFinishedText);
    ASSERT_NE(hFinished, nullptr);
    EXPECT_FALSE(::IsWindowVisible(hSelect));
    CGuiDriver::Click(hFinished, IDOK);
    EXPECT_EQ(run.WaitForExit(), 0u);

    // The missing parents of the typed folder were made too.
    EXPECT_EQ(FilesBelow("C:\\e2e\\typed\\"), (std::set<std::string>{"plugins\\Velmopi\\npdvi.dll",
                                                                      "plugins\\Velmopi\\README.TXT"}));
    EXPECT_STREQ(ProfileValue(kInstallLog, "destinations", "0"), "Velmopi|-1|C:\\e2e\\typed\\plugins\\Velmopi\\");
}

// A destination whose parent the profile does not define: Next reports it
// ("Setup cannot continue") and the page stays; Cancel then ends the run.
TEST(InstallRoadGuiTest, DestinationsThatCannotResolveAreReportedOnSelectDirectory)
{
    WriteTestFile("C:\\e2e\\medium\\setup.ini",
                  "[destinations]\r\n0=Velmopi\r\n1=Fonts|5|\r\n[groups]\r\nProgram=||1|1|1\r\n", kTime);

    CSetupRun run;
    HWND hSelect = StartAtSelectDirectory(run, BuiltProgram("setup.exe"), "/D:C:\\e2e\\medium");
    ASSERT_NE(hSelect, nullptr);
    CGuiDriver::Click(hSelect, kIdNext);
    CSetupRun::CReport report;
    ASSERT_TRUE(run.AnswerReport(IDOK, &report));
    EXPECT_STREQ(report.strMessage, "Setup cannot continue");
    EXPECT_STREQ(report.strInfo, "9.1 (CInstallProfileException)");
    EXPECT_TRUE(::IsWindowVisible(hSelect));

    CGuiDriver::Click(hSelect, IDCANCEL);
    ASSERT_TRUE(run.m_driver.AnswerMessageBox(kSetupTitle, IDYES));
    HWND hNotInstalled = run.WaitForPage(kSetupTitle, kNotInstalledText);
    ASSERT_NE(hNotInstalled, nullptr);
    CGuiDriver::Click(hNotInstalled, IDOK);
    // The report left the run going: it ended by the user's Cancel.
    EXPECT_EQ(run.WaitForExit(), static_cast<DWORD>(ERROR_INSTALL_USEREXIT));
}

// A copy in use is replaced at the restart the Restart page asks for. The
// restart refused first (Windows cannot start it: message 23, the page
// stays), then done: setup.exe ends with the session, having reported its
// status, and the new copy is in place.
TEST(InstallRoadGuiTest, RestartPageRestartsToReplaceTheCopyInUse)
{
    PlaceInSystemDirectory("ismif32\\ismif32.dll", "ismif32.dll");
    CLockedFileMachine machine;
    CSetupRun run;
    HWND hRestart = machine.InstallUpToRestartPage(run);
    ASSERT_NE(hRestart, nullptr);
    EXPECT_STREQ(CGuiDriver::GetControlText(hRestart, 1035), "&Restart Now");
    machine.ExpectReplacementWaiting();

    // Wine restarts through wineboot.exe; without it the request is refused.
    const char kWineboot[] = "C:\\windows\\system32\\wineboot.exe";
    const char kAside[] = "C:\\windows\\system32\\wineboot.aside";
    ASSERT_TRUE(::MoveFileA(kWineboot, kAside));
    CGuiDriver::Click(hRestart, 1035);
    HWND hRefused = run.m_driver.WaitForDialog(
        kSetupTitle, kStaticId,
        "Windows could not shut down all running applications. \n\n Please close them manually, then try again.");
    ASSERT_NE(hRefused, nullptr);
    CGuiDriver::Click(hRefused, IDOK);
    ASSERT_TRUE(run.m_driver.WaitForWindowGone(hRefused));
    EXPECT_TRUE(::IsWindowVisible(hRestart));
    ASSERT_TRUE(::MoveFileA(kAside, kWineboot));

    EXPECT_FALSE(FileExists(kStatusFile));

    machine.ReleaseLockedFile();
    CGuiDriver::Click(hRestart, 1035);
    EXPECT_EQ(run.WaitForExit(), 0u);
    EXPECT_STREQ(StatusFileValue("Description"), "\"Successful installation.\"");
    // The restart runs on in wineboot after setup.exe has gone.
    for (int nWait = 0; nWait < 300 && ReadBytes(CString(CLockedFileMachine::kFolder) + "locked.dll") != "new locked.dll";
         nWait++)
        ::Sleep(100);
    machine.ExpectReplacedAfterRestart();
}

// An update of an install made by hand into another folder than the
// browser's: the page starts on the earlier folder; another one is taken only
// after the user is told the earlier copy would no longer be removed (No
// keeps the page, nothing made); /B installs into the earlier folder; the
// log and the Uninstall entry keep naming it, and the removal takes it all.
TEST(InstallRoadGuiTest, AnUpdateGoesIntoTheEarlierInstallFolder)
{
    WriteTestFile("C:\\e2e\\files\\npdvi.dll", "the plug-in", kTime);
    ASSERT_TRUE(BuildMedium("C:\\e2e\\", kManifestHead + PlainFileSection("NPDVI.DLL", "files/npdvi.dll"),
                            "C:\\e2e\\medium\\"));
    SetMachineText(kBrowserKey, nullptr, "C:\\Programs\\Netscape\\Program\\netscape.exe");
    const char kEarlierFolder[] = "C:\\Web\\plugins\\Velmopi\\";

    for (const char* pszTyped : {"C:\\Web\\plugins", "C:\\e2e\\other"}) {
        SCOPED_TRACE(pszTyped);
        CSetupRun run;
        HWND hSelect = StartAtSelectDirectory(run);
        ASSERT_NE(hSelect, nullptr);
        const bool bFirst = pszTyped[3] == 'W';
        EXPECT_STREQ(CGuiDriver::GetControlText(hSelect, kIdLocation),
                     bFirst ? "C:\\Programs\\Netscape\\Program\\plugins" : "C:\\Web\\plugins");
        CGuiDriver::TypeText(hSelect, kIdLocation, pszTyped);
        CGuiDriver::Click(hSelect, kIdNext);
        if (bFirst) {
            HWND hFinished = run.WaitForPage(kSetupTitle, kFinishedText);
            ASSERT_NE(hFinished, nullptr);
            CGuiDriver::Click(hFinished, IDOK);
            EXPECT_EQ(run.WaitForExit(), 0u);
            continue;
        }
        const CString strQuestion = CString("Velmo Dvi Plug-in is already installed in ") + kEarlierFolder +
                                    ".\n\nIf you install it into C:\\e2e\\other\\Velmopi\\ instead, the copy in the "
                                    "first folder will no longer be removed when you remove Velmo Dvi Plug-in.\n\n"
                                    "Install into the new folder anyway?";
        HWND hQuestion = run.m_driver.WaitForDialog(kSetupTitle, kStaticId, strQuestion);
        ASSERT_NE(hQuestion, nullptr);
        CGuiDriver::Click(hQuestion, IDNO);
        ASSERT_TRUE(run.m_driver.WaitForWindowGone(hQuestion));
        EXPECT_TRUE(::IsWindowVisible(hSelect));
        EXPECT_EQ(::GetFileAttributesA("C:\\e2e\\other"), INVALID_FILE_ATTRIBUTES);
        CGuiDriver::Click(hSelect, IDCANCEL);
        ASSERT_TRUE(run.m_driver.AnswerMessageBox(kSetupTitle, IDYES));
        HWND hNotInstalled = run.WaitForPage(kSetupTitle, kNotInstalledText);
        ASSERT_NE(hNotInstalled, nullptr);
        CGuiDriver::Click(hNotInstalled, IDOK);
        EXPECT_EQ(run.WaitForExit(), static_cast<DWORD>(ERROR_INSTALL_USEREXIT));
    }

    WriteTestFile("C:\\e2e\\files\\npdvi.dll", "the newer plug-in", kTime + 86400);
    ASSERT_TRUE(BuildMedium("C:\\e2e\\", kManifestHead + PlainFileSection("NPDVI.DLL", "files/npdvi.dll"),
                            "C:\\e2e\\newer\\"));
    CSetupRun update;
    ASSERT_TRUE(update.Start("C:\\e2e\\newer\\setup.exe", "/B"));
    EXPECT_EQ(update.RunToEnd(), 0u);
    EXPECT_EQ(ReadBytes(CString(kEarlierFolder) + "NPDVI.DLL"), "the newer plug-in");
    EXPECT_EQ(::GetFileAttributesA("C:\\Programs\\Netscape\\Program\\plugins"), INVALID_FILE_ATTRIBUTES);
    EXPECT_STREQ(ProfileValue(kInstallLog, "destinations", "0"), CString("Velmopi|-1|") + kEarlierFolder);

    CSetupRun removal;
    ASSERT_TRUE(removal.Start("C:\\e2e\\newer\\setup.exe", "/U /B"));
    EXPECT_EQ(removal.RunToEnd(), 0u);
    EXPECT_EQ(::GetFileAttributesA(kEarlierFolder), INVALID_FILE_ATTRIBUTES);
}

} // namespace
