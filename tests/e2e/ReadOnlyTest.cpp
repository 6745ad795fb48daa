// Destinations that resist: an install folder that cannot be written to (on
// a read-only mount, R:, which even the machine's administrator cannot write
// through), and existing copies that are read-only, hidden or system files.
#include "FaultSupport.h"

namespace {

const char kMedium[] = "C:\\e2e\\medium\\";
const LONG kMediumTime = 870000000;
const LONG kDay = 86400;

// An older copy of the product and a file of the user's in an install
// folder that can only be read: every source file is refused with the
// question, the first answered Continue, the second Cancel. Nothing there
// changes, and nothing is left anywhere.
TEST(ReadOnlyTest, ReadOnlyInstallFolderRefusesEveryFileAndKeepsWhatIsThere)
{
    InstallStatusLibrary();
    CUserFiles user;
    user.Add("W:\\plugins\\Velmopi\\npdvi.dll", "an older copy of the plug-in");
    user.Add("W:\\plugins\\Velmopi\\notes.txt", "the user's notes");
    const CString strFolder = SuggestInstallFolder("R:\\");
    EXPECT_EQ(::CreateDirectoryA("R:\\plugins\\probe", nullptr), FALSE) << "R: is not read-only";
    WriteProductFile("npdvi.dll", NoiseBytes(40000, 3));
    WriteProductFile("readme.txt", "read me");
    ASSERT_TRUE(BuildMedium("C:\\e2e\\", RemovableManifestHead() + R"(
[archive DATA.Z01]
group = Program
member = files/npdvi.dll | 0
)" + PlainFileSection("README.TXT", "files/readme.txt"),
                            kMedium));

    const CRunRecord install = RunProgram(CString(kMedium) + "setup.exe", "/B", {IDOK, IDCANCEL});
    EXPECT_EQ(install.dwExitCode, static_cast<DWORD>(ERROR_INSTALL_FAILURE));
    ASSERT_EQ(install.reports.size(), 2u);
    EXPECT_STREQ(install.reports[0].strMessage, "Cannot install files from 'DATA.Z01':");
    EXPECT_STREQ(install.reports[1].strMessage, "Cannot install files from 'README.TXT':");
    EXPECT_STREQ(install.reports[0].strInfo, "17.5 (CXFileException)");  // 5: access denied
    EXPECT_STREQ(install.strStatus, "Failed");
    user.ExpectIntact();
    EXPECT_EQ(FilesBelow("W:\\"), (std::set<std::string>{"plugins\\Velmopi\\notes.txt", "plugins\\Velmopi\\npdvi.dll"}));
    EXPECT_TRUE(SectionKeys(kInstallLog, "Program").empty());
    EXPECT_STREQ(MachineText(kUninstallKey, "UninstallString"), "");
}

// An install folder that cannot even be made (on the read-only R:): the
// Select Directory page says so, and an unattended run, which has nobody to
// pick another folder, ends Not installed instead of waiting on the page.
TEST(ReadOnlyTest, UnattendedRunEndsWhenTheInstallFolderCannotBeMade)
{
    InstallStatusLibrary();
    const CString strFolder = SuggestInstallFolder("R:\\absent\\");
    WriteProductFile("readme.txt", "read me");
    ASSERT_TRUE(BuildMedium("C:\\e2e\\", RemovableManifestHead() + PlainFileSection("README.TXT", "files/readme.txt"),
                            kMedium));

    const CRunRecord install = RunProgram(CString(kMedium) + "setup.exe", "/B");
    EXPECT_EQ(install.dwExitCode, static_cast<DWORD>(ERROR_INSTALL_FAILURE));
    EXPECT_EQ(install.nCannotCreateDirectory, 1);
    EXPECT_TRUE(install.reports.empty());
    EXPECT_STREQ(install.strStatus, "Failed");
    EXPECT_TRUE(FilesBelow("W:\\").empty());
    EXPECT_TRUE(SectionKeys(kInstallLog, "Program").empty());
    EXPECT_STREQ(MachineText(kUninstallKey, "UninstallString"), "");
}

// An install log that cannot be written at the end of the copy (held open
// by another program here, which lets it be read but not replaced; under
// Wine a read-only attribute does not stop the replacement, a full disk
// would): the run says so, names the journal that keeps its records, and
// fails. The next run, with the log free again, takes those records in
// first, and the removal then finds everything.
TEST(ReadOnlyTest, AnInstallLogThatCannotBeWrittenFailsTheRunAndItsRecordsWaitForTheNext)
{
    InstallStatusLibrary();
    const CString strFolder = SuggestInstallFolder("C:\\e2e\\browser\\");
    WriteProductFile("readme.txt", "read me");
    ASSERT_TRUE(BuildMedium("C:\\e2e\\", RemovableManifestHead() + PlainFileSection("README.TXT", "files/readme.txt"),
                            kMedium));
    WriteTestFile(kInstallLog, "[Events]\r\n", kMediumTime);
    const CString strJournal = "C:\\windows\\Velmopi.jnl";
    std::unique_ptr<CFileHolder> pHolder(new CFileHolder(kInstallLog));
    ASSERT_TRUE(pHolder->IsHolding());

    const CRunRecord install = RunProgram(CString(kMedium) + "setup.exe", "/B");
    EXPECT_EQ(install.dwExitCode, static_cast<DWORD>(ERROR_INSTALL_FAILURE));
    EXPECT_STREQ(install.strStatus, "Failed");
    ASSERT_EQ(install.reports.size(), 1u);
    EXPECT_STREQ(install.reports[0].strMessage, CString("Cannot write the install log '") + kInstallLog +
                                                    "'. What was installed stays recorded in '" + strJournal +
                                                    "' and goes into the log when Setup runs again:");
    EXPECT_STREQ(install.reports[0].strInfo, "29.5 (CXFileException)");  // 5: access denied, as Wine says
    EXPECT_TRUE(FileExists(strJournal));
    EXPECT_TRUE(SectionKeys(kInstallLog, "Program").empty());
    EXPECT_TRUE(FileExists(strFolder + "README.TXT"));

    pHolder.reset();
    const CRunRecord again = RunProgram(CString(kMedium) + "setup.exe", "/B");
    EXPECT_EQ(again.dwExitCode, static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(again.reports.empty());
    EXPECT_FALSE(FileExists(strJournal));
    EXPECT_STREQ(ProfileValue(kInstallLog, "Program", "README.TXT"), "0|1|0");

    ASSERT_TRUE(RemoveAsTheUninstallEntrySays(strFolder));
    EXPECT_EQ(::GetFileAttributesA(strFolder), INVALID_FILE_ATTRIBUTES);
}

// Older copies that are read-only, hidden, or read-only, hidden and system
// are replaced and take the new file's attributes; newer copies with such
// attributes are kept, also when the new file is itself read-only. The
// removal then deletes the copies the install replaced, read-only or not,
// and leaves those it kept: they were never the product's.
TEST(ReadOnlyTest, ReadOnlyAndHiddenCopiesAreReplacedAndRemoved)
{
    struct CCopy {
        const char* pszName;
        DWORD dwExisting;  // attributes of the copy already there
        LONG tExisting;    // its time against the medium's
        DWORD dwNew;       // attributes of the new file
        const char* pszLogged;
    };
    const DWORD dwReadOnly = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE;
    const DWORD dwHidden = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
    const DWORD dwAll = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    const CCopy copies[] = {
        {"readonly.txt", dwReadOnly, -kDay, FILE_ATTRIBUTE_ARCHIVE, "0|1|1"},
        {"hidden.txt", dwHidden, -kDay, FILE_ATTRIBUTE_ARCHIVE, "0|1|1"},
        {"system.dll", dwAll, -kDay, dwReadOnly, "0|1|1"},
        {"newer.txt", dwReadOnly | FILE_ATTRIBUTE_HIDDEN, kDay, FILE_ATTRIBUTE_ARCHIVE, "0|0|0"},
        {"kept.txt", FILE_ATTRIBUTE_ARCHIVE, kDay, dwReadOnly, "0|0|0"},
    };
    InstallStatusLibrary();
    const CString strFolder = SuggestInstallFolder("C:\\e2e\\browser\\");
    std::string strMembers;
    for (const CCopy& copy : copies) {
        WriteTestFile(ProductFile(copy.pszName), std::string("new ") + copy.pszName, kMediumTime, copy.dwNew);
        WriteTestFile(strFolder + copy.pszName, std::string("old ") + copy.pszName, kMediumTime + copy.tExisting,
                      copy.dwExisting);
        strMembers += std::string("member = files/") + copy.pszName + " | 0\n";
    }
    ASSERT_TRUE(BuildMedium("C:\\e2e\\", RemovableManifestHead() + "[archive DATA.Z01]\ngroup = Program\n" + strMembers,
                            kMedium));

    const CRunRecord install = RunProgram(CString(kMedium) + "setup.exe", "/B");
    EXPECT_EQ(install.dwExitCode, 0u);
    EXPECT_TRUE(install.reports.empty());
    EXPECT_STREQ(install.strStatus, "Success");
    for (const CCopy& copy : copies) {
        SCOPED_TRACE(copy.pszName);
        const bool bReplaced = copy.tExisting < 0;
        EXPECT_EQ(ReadBytes(strFolder + copy.pszName), std::string(bReplaced ? "new " : "old ") + copy.pszName);
        EXPECT_EQ(::GetFileAttributesA(strFolder + copy.pszName), bReplaced ? copy.dwNew : copy.dwExisting);
        EXPECT_STREQ(ProfileValue(kInstallLog, "Program", copy.pszName), copy.pszLogged);
    }
    EXPECT_TRUE(TemporaryFilesBelow(strFolder).empty());

    CRunRecord removal;
    ASSERT_TRUE(RemoveAsTheUninstallEntrySays(strFolder, &removal));
    EXPECT_STREQ(removal.strStatus, "Success");
    EXPECT_EQ(FilesBelow(strFolder), (std::set<std::string>{"kept.txt", "newer.txt"}));
    for (const char* pszKept : {"kept.txt", "newer.txt"})
        EXPECT_EQ(ReadBytes(strFolder + pszKept), std::string("old ") + pszKept);
}

} // namespace
