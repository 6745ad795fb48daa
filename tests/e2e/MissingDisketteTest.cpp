// The second diskette never comes: the prompt for it is cancelled in the
// middle of a member that runs on from diskette 1. The run ends on Not
// installed with the first diskette's files installed and logged, and the
// removal takes them all away. A diskette that never existed is never asked
// for: an archive running on past the last one is damage.
#include "FaultSupport.h"

#include "TestSupport.h"

namespace {

TEST(MissingDisketteTest, CancelledPromptLeavesTheFirstDisketteLoggedAndRemovable)
{
    InstallStatusLibrary();
    CUserFiles user;
    user.Add("C:\\e2e\\browser\\plugins\\npother.dll", "another plug-in of the user's");
    const CString strFolder = SuggestInstallFolder("C:\\e2e\\browser\\");
    WriteProductFile("first.txt", "on the first diskette");
    WriteProductFile("big.bin", NoiseBytes(1600000, 9));
    WriteProductFile("after.txt", "on the second diskette");
    std::string strManifest = RemovableManifestHead();
    strManifest.insert(strManifest.find("[destinations]"), "diskette-size = 1457664\n");
    strManifest += "[diskettes]\n1 = Velmo Disk 1 |\n2 = Velmo Disk 2 |\n";
    ASSERT_TRUE(BuildMedium("C:\\e2e\\", strManifest + PlainFileSection("FIRST.TXT", "files/first.txt") + R"(
[archive DATA.Z01]
group = Program
member = files/big.bin | 0
member = files/after.txt | 0
)",
                            "A:\\velmo\\"));
    ASSERT_EQ(ReadBytes("A:\\velmo\\DISK02\\DATA.Z02").substr(0, 4), "mflh");
    ASSERT_TRUE(::MoveFileA("A:\\velmo\\DISK02", "A:\\elsewhere"));

    const CRunRecord install = RunProgram("A:\\velmo\\DISK01\\setup.exe", "/B");
    EXPECT_EQ(install.dwExitCode, static_cast<DWORD>(ERROR_INSTALL_USEREXIT));
    EXPECT_EQ(install.nDiskPrompts, 1);
    EXPECT_TRUE(install.reports.empty());
    EXPECT_STREQ(install.strStatus, "Failed");
    EXPECT_EQ(FilesBelow(strFolder), (std::set<std::string>{"FIRST.TXT", "setup.exe", "setup.ini"}));
    const std::vector<std::string> logged = SectionKeys(kInstallLog, "Program");
    EXPECT_EQ(std::set<std::string>(logged.begin(), logged.end()),
              (std::set<std::string>{"FIRST.TXT", "setup.exe", "setup.ini"}));
    EXPECT_STREQ(ProfileValue(kInstallLog, "Program", "FIRST.TXT"), "0|1|0");
    EXPECT_STREQ(MachineText(kUninstallKey, "UninstallString"), "");

    // No Uninstall entry after a cancelled install: the removal from the medium.
    const CRunRecord removal = RunProgram("A:\\velmo\\DISK01\\setup.exe", "/U /B");
    EXPECT_EQ(removal.dwExitCode, 0u);
    EXPECT_TRUE(removal.reports.empty());
    EXPECT_STREQ(removal.strStatus, "Success");
    EXPECT_EQ(::GetFileAttributesA(strFolder), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(FilesBelow("C:\\e2e\\browser\\"), std::set<std::string>{"plugins\\npother.dll"});
    user.ExpectIntact();
    DWORD dwCount = 0;
    EXPECT_FALSE(MachineDword(kSharedDllsKey, "C:\\windows\\system32\\_iwdinst.exe", dwCount));
}

// The last diskette's volume cut short: the font's data runs on past the
// last diskette the profile names. setup.exe says the archive is damaged,
// as of a member cut short, and asks for no third diskette; mkmedia test
// finds the medium damaged too.
TEST(MissingDisketteTest, ADamagedLastVolumeIsDamageNotADisketteToAskFor)
{
    InstallStatusLibrary();
    const CString strFolder = SuggestInstallFolder("C:\\e2e\\browser\\");
    WriteProductFile("first.txt", "on the first diskette");
    // Sixteen letters at random: deflated to about half, it still runs on.
    std::string strFont = NoiseBytes(2400000, 11);
    for (char& ch : strFont)
        ch = static_cast<char>('a' + (ch & 15));
    WriteProductFile("font.ttf", strFont);
    std::string strManifest = RemovableManifestHead();
    strManifest.insert(strManifest.find("[destinations]"), "diskette-size = 1457664\n");
    ASSERT_TRUE(BuildMedium("C:\\e2e\\", strManifest + PlainFileSection("FIRST.TXT", "files/first.txt") + R"(
[diskettes]
1 = Velmo Disk 1 |
2 = Velmo Disk 2 |
[archive DATA.Z01]
group = Program
member = files/font.ttf | 0
)",
                            "A:\\velmo\\"));
    const std::string strLast = ReadBytes("A:\\velmo\\DISK02\\DATA.Z02");
    ASSERT_GT(strLast.size(), 100000u);
    WriteBytes("A:\\velmo\\DISK02\\DATA.Z02", strLast.substr(0, strLast.size() / 2));

    const CRunRecord install = RunProgram("A:\\velmo\\DISK01\\setup.exe", "/B");
    EXPECT_EQ(install.nDiskPrompts, 0);
    ASSERT_EQ(install.reports.size(), 1u);
    EXPECT_STREQ(install.reports[0].strMessage, "Cannot install files from 'DATA.Z01':");
    EXPECT_STREQ(install.reports[0].strShort, "Archive file damaged (buffer error).");
    EXPECT_EQ(FilesBelow(strFolder), (std::set<std::string>{"FIRST.TXT", "setup.exe", "setup.ini"}));
    EXPECT_TRUE(TemporaryFilesBelow(strFolder).empty());

    CString strTest;
    strTest.Format("\"%s\" test --quiet A:\\velmo\\DISK01\\DATA.Z01",
                   static_cast<LPCTSTR>(BuiltProgram("mkmedia.exe")));
    EXPECT_EQ(RunAndWait(strTest), 1u);
}

} // namespace
