// Install and removal as one round trip, on a machine of its own: a medium
// built by mkmedia is installed unattended, its program items are read back,
// then the product is removed by the command line of its Uninstall entry,
// and the finishing program has the last word. Afterwards drive C: and the
// registry are as before the install, but for the install log and the shared
// files (whose counts are back at their earlier values). Both forms of program
// items: shell links, and Program Manager groups (a system of version 3).
#include "E2eSupport.h"
#include "MachineListing.h"
#include "RegistrationFixture.h"

namespace {

const LONG kTime = 870000000;
const char kRemovedText[] = "Velmo Dvi Plug-in has been removed from your computer.";
// Where the install goes when it runs unattended on a machine without the
// browser's App Paths entry: the browser's plug-in folder on the first fixed
// drive.
const char kPluginFolder[] = "C:\\Program Files\\Netscape\\Navigator\\Program\\plugins\\";
const char kInstallFolder[] = "C:\\Program Files\\Netscape\\Navigator\\Program\\plugins\\Velmopi\\";
const char kFontSource[] = "Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf";
const char kItemTitle[] = "Velmo Dvi Viewer";
const int kIdNext = 1020;

CString ProductFile(LPCTSTR lpszName)
{
    return CString("C:\\e2e\\files\\") + lpszName;
}

// The folder window Wine's shell opens for a Program Manager group: this
// product names no group, so it is the Programs folder's.
void CloseProgramsFolderWindow()
{
    EXPECT_TRUE(CloseFolderWindow("Programs"));
}

class RoundTrip : public ::testing::TestWithParam<bool>
{
protected:
    bool IsProgramManagerForm() const { return GetParam(); }

    // The medium, and the machine before the install: the browser's
    // plug-in folder is there (the install makes only its own folder in it),
    // and a shared file that another product installed, counted once.
    void PrepareMachine()
    {
        WriteTestFile(ProductFile("npdvi.dll"), NoiseBytes(40000, 1), kTime);
        WriteTestFile(ProductFile("viewer.exe"), "MZ the viewer", kTime);
        WriteTestFile(ProductFile("guide.txt"), TextBytes(5000, 'g'), kTime);
        WriteTestFile(ProductFile("sample.dvi"), NoiseBytes(3000, 2), kTime);
        WriteTestFile(ProductFile("velmodvi.hlp"), "help in the Windows directory", kTime);
        WriteTestFile(ProductFile("velmoshr.dll"), "shared, newer", kTime);
        WriteTestFile(ProductFile("readme.txt"), "read me", kTime);
        ASSERT_TRUE(::CopyFileA(kFontSource, ProductFile("velmo.ttf"), FALSE)) << kFontSource;
        ASSERT_TRUE(BuildMedium("C:\\e2e\\", R"(
[medium]
setup = %SETUP%
uninstall = Program | %FINISHER%
[destinations]
0 = Velmopi | -1 |
1 = Docs | 0 |
2 = Samples | 1 |
3 = ttf | 0 |
[groups]
Program = Program files | | 1 | 1 | 1
[targets]
viewer.exe = 0 | 0 | 0 | Velmo Dvi Viewer | |
[archive DATA.Z01]
group = Program
member = files/npdvi.dll | 0
member = files/viewer.exe | 0
member = files/guide.txt | 1
member = files/sample.dvi | 2
member = files/velmo.ttf | 3 | stored
member = files/velmodvi.hlp | -2
member = files/velmoshr.dll | -3
)" + PlainFileSection("README.TXT", "files/readme.txt"),
                                "C:\\e2e\\medium\\"));

        WriteTestFile(CString(kPluginFolder) + "browser.txt", "of the browser", kTime);
        WriteTestFile(SystemDirectory() + "velmoshr.dll", "shared, older", kTime - 86400);
        SetMachineDword(kSharedDllsKey, SystemDirectory() + "velmoshr.dll", 1);
        if (IsProgramManagerForm()) {
            // Wine's own shell needs a version of its own: only setup.exe runs
            // as a system of version 3.
            HKEY hKey = nullptr;
            ASSERT_EQ(::RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\setup.exe", &hKey),
                      ERROR_SUCCESS);
            ::RegSetValueExA(hKey, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>("win31"), 6);
            ::RegCloseKey(hKey);
        }
    }

    void Install()
    {
        CSetupRun run;
        ASSERT_TRUE(run.Start("C:\\e2e\\medium\\setup.exe", "/B"));
        int nReports = 0;
        EXPECT_EQ(run.RunToEnd(&nReports), 0u);
        EXPECT_EQ(nReports, 0);
        if (IsProgramManagerForm())
            CloseProgramsFolderWindow();
    }

    // What the install made, in brief: the round trip below shows that all of
    // it goes again.
    void ExpectInstalled() const
    {
        EXPECT_EQ(FilesBelow(kInstallFolder),
                  (std::set<std::string>{"Docs\\guide.txt", "Docs\\Samples\\sample.dvi", "npdvi.dll", "README.TXT",
                                         "setup.exe", "setup.ini", "ttf\\velmo.ttf", "viewer.exe"}));
        EXPECT_TRUE(FileExists("C:\\windows\\velmodvi.hlp"));
        DWORD dwCount = 0;
        EXPECT_TRUE(MachineDword(kSharedDllsKey, SystemDirectory() + "velmoshr.dll", dwCount));
        EXPECT_EQ(dwCount, 2u);
        EXPECT_TRUE(MachineDword(kSharedDllsKey, SystemDirectory() + "_iwdinst.exe", dwCount));
        EXPECT_EQ(dwCount, 1u);
        EXPECT_STREQ(MachineText("Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", "velmo (TrueType)"),
                     CString(kInstallFolder) + "ttf\\velmo.ttf");
        // This product names no group: the item is in the Programs folder itself.
        const CLinkInfo item = ReadLink(UserProgramsFolder() + kItemTitle + ".lnk");
        EXPECT_TRUE(item.bRead);
        EXPECT_STREQ(item.strTarget, CString(kInstallFolder) + "viewer.exe");
        EXPECT_STREQ(item.strDescription, kItemTitle);
    }

    // As the system's list of programs starts it, by hand through its pages;
    // then the finishing program removes the setup program and its folder.
    void RemoveByTheUninstallEntry()
    {
        CSetupRun run;
        ASSERT_TRUE(run.StartCommandLine(GetUninstallCommand()));
        HWND hConfirm = run.WaitForPage("Removing Velmo Dvi Plug-in");
        ASSERT_NE(hConfirm, nullptr);
        CGuiDriver::Click(hConfirm, kIdNext);
        HWND hRemoved = run.WaitForPage(kSetupTitle, kRemovedText);
        ASSERT_NE(hRemoved, nullptr);
        CGuiDriver::Click(hRemoved, kIdNext);
        EXPECT_EQ(run.WaitForExit(), 0u);
        if (IsProgramManagerForm())
            CloseProgramsFolderWindow();
        for (const DWORD dwStart = ::GetTickCount(); DirectoryExists(kInstallFolder) && ::GetTickCount() - dwStart < 20000;)
            ::Sleep(100);
    }
};

TEST_P(RoundTrip, RemovalLeavesTheMachineAsBeforeTheInstall)
{
    OpenTheDesktop();
    PrepareMachine();
    ASSERT_FALSE(HasFatalFailure());
    CMachineListing before;
    before.Take();

    Install();
    ExpectInstalled();
    RemoveByTheUninstallEntry();
    ASSERT_FALSE(HasFatalFailure());

    CMachineListing after;
    after.Take();
    // The log stays, and so do the shared files: the one another product
    // counts, and the finishing program, there for the next removal.
    const std::vector<std::string> changes = after.ChangesSince(
        before, {kInstallLog, static_cast<LPCTSTR>(SystemDirectory() + "velmoshr.dll"),
                 static_cast<LPCTSTR>(SystemDirectory() + "_iwdinst.exe")});
    std::string strChanges;
    for (const std::string& strChange : changes)
        strChanges += strChange + "\n";
    EXPECT_TRUE(changes.empty()) << strChanges;
    DWORD dwCount = 0;
    EXPECT_TRUE(MachineDword(kSharedDllsKey, SystemDirectory() + "velmoshr.dll", dwCount));
    EXPECT_EQ(dwCount, 1u);
}

INSTANTIATE_TEST_SUITE_P(ProgramItems, RoundTrip, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "ProgramManagerGroups" : "ShellLinks";
                         });

} // namespace
