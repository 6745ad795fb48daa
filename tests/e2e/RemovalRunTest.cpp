// setup.exe /U on a machine of its own, against a hand-written install log:
// by hand through its pages and unattended (/B), with the hand-off to the
// finishing program at the end.
#include "SetupRunSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kSetupTitle[] = "Velmo Dvi Plug-in Setup";
const char kConfirmCaption[] = "Removing Velmo Dvi Plug-in";
const char kRemovingLabel[] = "Removing File:";
const char kUnregisteringText[] = "Unregistering components...";
const char kRemovedText[] = "Velmo Dvi Plug-in has been removed from your computer.";
const char kNotInstalledText[] =
    "Velmo Dvi Plug-in has NOT been properly installed. You should run this setup procedure again in its entirety.";
const int kStaticId = 0xFFFF;
const int kIdOk = 1;
const int kIdCancel = 2;
const int kIdYes = 6;
const int kIdNo = 7;
const int kIdNext = 1020;
const int kIdBack = 1027;
const int kIdRemovingFile = 1031;
const int kIdErrorMessage = 141;

// The install folder has a long name, so that its short form differs.
const char kInstalledProfile[] = "C:\\Program Files\\Velmo Dvi\\Velmopi\\setup.ini";

CString InInstallFolder(const char* pszName)
{
    return CString(kInstallFolder) + pszName;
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
    void StartInstalledCopy(LPCTSTR lpszArguments)
    {
        ASSERT_TRUE(m_setup.StartPath(m_strInstalledCopy, lpszArguments));
        m_driver = CGuiDriver(m_setup.m_process.dwProcessId);
    }
    HWND WaitForPage(LPCTSTR lpszCaption, LPCTSTR lpszText = nullptr, DWORD dwTimeout = 15000)
    {
        return m_driver.WaitForDialog(lpszCaption, lpszText != nullptr ? kStaticId : 0, lpszText, dwTimeout);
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
        EXPECT_FALSE(PathExists(InInstallFolder("npdvi.dll")));
        EXPECT_FALSE(PathExists(InInstallFolder("readme.txt")));
        EXPECT_TRUE(PathExists(InInstallFolder("setup.exe")));
        EXPECT_TRUE(PathExists(kInstalledProfile));
    }
    static void ExpectNothingRemoved()
    {
        EXPECT_TRUE(PathExists(InInstallFolder("npdvi.dll")));
        EXPECT_TRUE(PathExists(InInstallFolder("readme.txt")));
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
    CTestProcess m_setup;
    CGuiDriver m_driver;
};

TEST_F(RemovalRun, ByHandRemovesUnregistersAndHandsOffOnceTheLastPageIsLeft)
{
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
    EXPECT_EQ(m_setup.WaitForExit(), 0u);
    EXPECT_STREQ(WaitForFinisherCommandLine(10000), ExpectedFinisherCommandLine());
}

TEST_F(RemovalRun, CancelOnConfirmRemovalEndsAtOnceAndTouchesNothing)
{
    StartByHandAndPress(kIdCancel);
    // No question comes between: the Not-installed page is there at once.
    HWND hNotInstalled = WaitForPage(kSetupTitle, kNotInstalledText);
    ASSERT_NE(hNotInstalled, nullptr);
    CGuiDriver::Click(hNotInstalled, kIdOk);
    EXPECT_EQ(m_setup.WaitForExit(), 0u);

    ExpectNothingRemoved();
    EXPECT_TRUE(PathExists(InInstallFolder("setup.exe")));
    EXPECT_TRUE(WaitForFinisherCommandLine(2000).IsEmpty());
}

// Cancel pressed while the removal runs (a log of many entries gives it the
// time), answered Yes or No.
class RemovalCancel : public RemovalRun, public ::testing::WithParamInterface<bool>
{
};

TEST_P(RemovalCancel, AsksAtTheNextFileAndTheRemovalGoesToItsEnd)
{
    const bool bYes = GetParam();
    WriteInstallLog(ManyMissingFiles());
    StartByHandAndPress(kIdNext);
    HWND hRemoving = WaitForPage(kSetupTitle, kRemovingLabel);
    ASSERT_NE(hRemoving, nullptr);
    CGuiDriver::PressKey(hRemoving, VK_ESCAPE);

    // The question stops the removal at the file it shows.
    HWND hQuestion = m_driver.WaitForDialog(kSetupTitle, kIdYes);
    ASSERT_NE(hQuestion, nullptr);
    const CString strShown = CGuiDriver::GetControlText(hRemoving, kIdRemovingFile);
    EXPECT_EQ(strShown.Find(kInstallFolder), 0) << strShown;
    ::Sleep(300);
    EXPECT_STREQ(CGuiDriver::GetControlText(hRemoving, kIdRemovingFile), strShown);
    CGuiDriver::Click(hQuestion, bYes ? kIdYes : kIdNo);
    ASSERT_TRUE(m_driver.WaitForWindowGone(hQuestion));
    if (bYes) {
        // The request stands after a Yes: asked again at the next file; a No
        // lets the removal finish, and the run stays failed.
        ASSERT_TRUE(m_driver.AnswerMessageBox(kSetupTitle, kIdNo));
    }

    HWND hLast = WaitForPage(kSetupTitle, bYes ? kNotInstalledText : kRemovedText, 60000);
    ASSERT_NE(hLast, nullptr);
    ExpectProductFilesRemoved();
    CGuiDriver::Click(hLast, bYes ? kIdOk : kIdNext);
    EXPECT_EQ(m_setup.WaitForExit(), 0u);
    // Only a successful removal hands off.
    EXPECT_EQ(WaitForFinisherCommandLine(bYes ? 2000 : 10000).IsEmpty(), bYes);
}

INSTANTIATE_TEST_SUITE_P(Answers, RemovalCancel, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Yes" : "No"; });

// A log that cannot be read: message 9, the Not-installed page, nothing removed.
class BrokenLog : public RemovalRun, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(BrokenLog, EndsOnNotInstalledAndRemovesNothing)
{
    if (GetParam() == nullptr)
        ::DeleteFileA(kInstallLog);
    else
        WriteTextFile(kInstallLog, GetParam());
    StartByHandAndPress(kIdNext);

    HWND hReport = m_driver.WaitForDialog("Warning");
    ASSERT_NE(hReport, nullptr);
    EXPECT_STREQ(CGuiDriver::GetControlText(hReport, kIdErrorMessage), "Setup cannot continue");
    CGuiDriver::Click(hReport, IDOK);
    HWND hNotInstalled = WaitForPage(kSetupTitle, kNotInstalledText);
    ASSERT_NE(hNotInstalled, nullptr);
    CGuiDriver::Click(hNotInstalled, kIdOk);
    EXPECT_EQ(m_setup.WaitForExit(), 0u);

    ExpectNothingRemoved();
    EXPECT_TRUE(WaitForFinisherCommandLine(2000).IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Logs, BrokenLog,
                         ::testing::Values(nullptr, "[groups]\r\nProgram=Program files||1|1|1\r\n"
                                                    "[Program]\r\nnpdvi.dll=0|1|0\r\n"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return info.param == nullptr ? "Missing" : "WithoutDestinations";
                         });

TEST_F(RemovalRun, UnattendedRemovalKeepsSharedFilesAndTheUsersFiles)
{
    // Installed twice, so counted twice; removed once.
    const CString strShared = SystemDirectory() + "velmoshr.dll";
    WriteTextFile(strShared, "shared");
    HKEY hKey = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", 0,
                                nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    DWORD dwCount = 2;
    ::RegSetValueExA(hKey, strShared, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwCount), sizeof dwCount);
    WriteInstallLog("velmoshr.dll=-3|1|0\r\n");
    WriteTextFile(InInstallFolder("mine.doc"), "the user's own");

    StartInstalledCopy("/U /B");
    int nReports = 0;
    EXPECT_EQ(RunToEnd(m_setup, nReports), 0u);
    EXPECT_EQ(nReports, 0);

    ExpectProductFilesRemoved();
    EXPECT_TRUE(PathExists(InInstallFolder("mine.doc")));
    EXPECT_TRUE(PathExists(strShared));
    dwCount = 0;
    DWORD dwSize = sizeof dwCount;
    EXPECT_EQ(::RegQueryValueExA(hKey, strShared, nullptr, nullptr, reinterpret_cast<BYTE*>(&dwCount), &dwSize),
              ERROR_SUCCESS);
    EXPECT_EQ(dwCount, 1u);
    ::RegCloseKey(hKey);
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
    ASSERT_TRUE(::CreateDirectoryA("C:\\medium", nullptr));
    WriteTextFile("C:\\medium\\setup.ini", "[destinations]\r\n0=Velmopi\r\n");
    if (handOffCase.bInstalledCopy)
        StartInstalledCopy(handOffCase.pszArguments);
    else
        ASSERT_TRUE(m_setup.Start("setup.exe", handOffCase.pszArguments));
    int nReports = 0;
    EXPECT_EQ(RunToEnd(m_setup, nReports), 0u);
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
    ASSERT_TRUE(m_setup.StartCommandLine(GetUninstallCommand() + " /B"));
    int nReports = 0;
    EXPECT_EQ(RunToEnd(m_setup, nReports), 0u);

    const DWORD dwStart = ::GetTickCount();
    while (PathExists(kInstallFolder) && ::GetTickCount() - dwStart < 20000)
        ::Sleep(100);
    EXPECT_FALSE(PathExists(kInstallFolder));
    EXPECT_TRUE(PathExists("C:\\Program Files\\Velmo Dvi"));
    // The log stays, as does the finishing program for the next removal.
    EXPECT_TRUE(PathExists(kInstallLog));
    EXPECT_TRUE(PathExists(SystemDirectory() + "_iwdinst.exe"));
}

} // namespace
