// The install folder's disk (X:, a small disk of its own) fills up in the
// middle of a member. The question "Cannot install files from" is answered
// Continue or Cancel; either way the run ends as it says, nothing of the
// user's is lost, no temporary file stays, and the removal afterwards takes
// away everything the install log records.
#include "FaultSupport.h"

namespace {

const char kMedium[] = "C:\\e2e\\medium\\";
const ULONGLONG kFreeSpace = 1024 * 1024;

// Fills the disk of lpszRoot with a file of the user's until kFreeSpace is left.
void FillDisk(LPCTSTR lpszRoot, CUserFiles& user)
{
    ULARGE_INTEGER free {};
    ASSERT_TRUE(::GetDiskFreeSpaceExA(lpszRoot, &free, nullptr, nullptr));
    ASSERT_GT(free.QuadPart, kFreeSpace);
    user.Add(CString(lpszRoot) + "filler.dat", TextBytes(static_cast<size_t>(free.QuadPart - kFreeSpace), 'u'));
    ASSERT_TRUE(::GetDiskFreeSpaceExA(lpszRoot, &free, nullptr, nullptr));
    ASSERT_LE(free.QuadPart, kFreeSpace);
}

class DiskFullTest : public ::testing::TestWithParam<int>
{
};

TEST_P(DiskFullTest, TheAnswerDecidesAndTheRemovalTakesWhatTheLogRecords)
{
    const bool bContinue = GetParam() == IDOK;
    InstallStatusLibrary();
    const CString strFolder = SuggestInstallFolder("X:\\");
    CUserFiles user;
    user.Add("X:\\plugins\\npother.dll", "another plug-in of the user's");
    WriteProductFile("first.txt", "installed before the disk is full");
    WriteProductFile("big.bin", NoiseBytes(2500000, 17));
    WriteProductFile("after.txt", "skipped with the rest of its archive");
    WriteProductFile("last.txt", "installed once the space is free again");
    ASSERT_TRUE(BuildMedium("C:\\e2e\\", RemovableManifestHead() + R"(
[archive DATA.Z01]
group = Program
member = files/first.txt | 0
member = files/big.bin | 0 | stored
member = files/after.txt | 0
[file LAST.TXT]
group = Program
source = files/last.txt
destination = 0
)",
                            kMedium));
    FillDisk("X:\\", user);
    ASSERT_FALSE(HasFatalFailure());

    const CRunRecord install = RunProgram(CString(kMedium) + "setup.exe", "/B", {GetParam()});
    EXPECT_EQ(install.dwExitCode, bContinue ? ERROR_SUCCESS : static_cast<DWORD>(ERROR_INSTALL_FAILURE));
    ASSERT_EQ(install.reports.size(), 1u);
    EXPECT_STREQ(install.reports[0].strMessage, "Cannot install files from 'DATA.Z01':");
    EXPECT_STREQ(install.reports[0].strInfo, "17.13 (CXFileException)");  // 13: disk full
    user.ExpectIntact();
    EXPECT_TRUE(TemporaryFilesBelow("X:\\").empty());

    // What fitted is installed and logged; big.bin and the rest of its
    // archive are not. Continue goes on with the files after the archive, in
    // the space big.bin gave back; Cancel ends the run.
    std::set<std::string> installed = {"first.txt"};
    std::set<std::string> logged = {"first.txt"};
    if (bContinue) {
        installed = {"first.txt", "LAST.TXT", "setup.exe", "setup.ini"};
        logged = installed;
        logged.insert("_iwdinst.exe");
    }
    EXPECT_EQ(FilesBelow(strFolder), installed);
    const std::vector<std::string> keys = SectionKeys(kInstallLog, "Program");
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), logged);
    EXPECT_EQ(ReadBytes(strFolder + "first.txt"), "installed before the disk is full");
    EXPECT_STREQ(install.strStatus, bContinue ? "Success" : "Failed");
    EXPECT_EQ(MachineText(kUninstallKey, "UninstallString").IsEmpty(), !bContinue);

    // The removal: from the Uninstall entry after a finished install; after
    // a cancelled one (which made no entry, nor installed the setup
    // program) from the medium. The log knows where its files went either
    // way.
    CRunRecord removal;
    if (bContinue)
        ASSERT_TRUE(RemoveAsTheUninstallEntrySays(strFolder, &removal));
    else
        removal = RunProgram(CString(kMedium) + "setup.exe", "/U /B");
    EXPECT_EQ(removal.dwExitCode, 0u);
    EXPECT_TRUE(removal.reports.empty());
    EXPECT_STREQ(removal.strStatus, "Success");
    EXPECT_EQ(::GetFileAttributesA(strFolder), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(FilesBelow("X:\\"), (std::set<std::string>{"filler.dat", "plugins\\npother.dll"}));
    user.ExpectIntact();
    EXPECT_STREQ(MachineText(kUninstallKey, "UninstallString"), "");
    DWORD dwCount = 0;
    EXPECT_FALSE(MachineDword(kSharedDllsKey, "C:\\windows\\system32\\_iwdinst.exe", dwCount));
}

INSTANTIATE_TEST_SUITE_P(Answers, DiskFullTest, ::testing::Values(IDOK, IDCANCEL),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == IDOK ? "Continue" : "Cancel";
                         });

} // namespace
