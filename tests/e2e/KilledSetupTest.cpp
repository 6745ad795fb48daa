// setup.exe ended from outside (TerminateProcess, as a task manager or a
// power cut ends it) at every step of the install of a file and of the merge
// of the install journal into the log, each time followed by /U alone,
// without a second install: the machine is as it was before the install,
// but for the install log and the shared file of the System directory (which
// stays, its count back where it was).
//
// The points are exact: the test build of setup.exe (bin/faultpoints/
// setup.exe) ends itself the n-th time it reaches a named fault point
// (VELMO_FAULT_POINT=<point>:<n>; FaultPoint.h). One machine serves the whole
// campaign, since each removal must leave it as it found it.
#include "FaultSupport.h"
#include "MachineListing.h"

#include <functional>

namespace {

const char kMedium[] = "C:\\e2e\\medium\\";
const char kNewMedium[] = "C:\\e2e\\medium2\\";
const LONG kTime = 870000000;

struct CKillPoint {
    const char* pszPoint;
    int nPass;
};

// The archive's members in install order. New to the install folder,
// which holds nothing yet, a.txt, readonly.dat (its attributes are set after
// it is closed) and large.bin (about a hundred progress steps) are written
// under their own names; common.txt goes to a folder that holds a file of the
// user's, and velmoshr.dll replaces another product's older copy: both are
// written under temporary names first.
const CKillPoint kFilePoints[] = {
    {"run.journal-started", 1},       // no file yet
    {"file.own-name-announced", 2},   // readonly.dat announced, not created
    {"file.created", 2},              // readonly.dat empty
    {"output.written", 2},            // its data written, no time yet
    {"output.stamped", 2},            // its time set, still open
    {"output.closed", 2},             // closed, not yet read-only
    {"file.extracted", 2},            // complete, not yet recorded
    {"file.temporary-announced", 1},  // common.txt's temporary name announced
    {"file.created", 3},              // its temporary file empty
    {"file.extracted", 3},            // complete, not yet recorded
    {"file.recorded", 1},             // recorded, not yet moved
    {"file.settling", 1},             // moved into place, not yet settled
    {"file.recorded", 2},             // velmoshr.dll recorded, not yet replacing
    {"file.settling", 2},             // in place, not yet settled
    {"file.decoding", 40},            // inside large.bin
};

const CKillPoint kMergePoints[] = {
    {"merge.log-written", 1},         // the log written, the shared count not yet raised
    {"merge.count-announced", 1},     // the count announced, not yet raised
    {"merge.done", 1},                // everything merged, the journal not yet deleted
};

// A file in use that the install must leave to the restart.
const CKillPoint kHandOverPoints[] = {
    {"file.recorded-for-restart", 1},  // recorded, not yet handed over
    {"file.handed-over", 1},           // handed over, not yet settled
};

CString FaultPointSetup()
{
    return BuiltProgram("faultpoints\\setup.exe");
}

std::string ManifestHead()
{
    return std::string("[medium]\nsetup = ") + static_cast<LPCTSTR>(FaultPointSetup()) +
           "\n[destinations]\n0 = Velmopi | -1 |\n1 = common | -1 | C:\\e2e\\common\\\n"
           "[groups]\nProgram = Program files | | 1 | 1 | 1\n"
           "[archive DATA.Z01]\ngroup = Program\n";
}

// The install, ended at the point; FALSE when it ran to its end first.
bool InstallEndedAt(LPCTSTR lpszMedium, const CKillPoint& point)
{
    CString strSetting;
    strSetting.Format("%s:%d", point.pszPoint, point.nPass);
    ::SetEnvironmentVariableA("VELMO_FAULT_POINT", strSetting);
    const CRunRecord install = RunProgram(CString(lpszMedium) + "setup.exe", "/B");
    ::SetEnvironmentVariableA("VELMO_FAULT_POINT", nullptr);
    EXPECT_TRUE(install.reports.empty());
    return install.dwExitCode == 9;
}

// Every installed-file record of the log names a destination the log
// defines: none points at nothing a removal could find.
void ExpectNoRecordPointsAtNothing()
{
    for (const std::string& strGroup : SectionKeys(kInstallLog, "groups")) {
        for (const std::string& strFile : SectionKeys(kInstallLog, strGroup.c_str())) {
            const CString strRecord = ProfileValue(kInstallLog, strGroup.c_str(), strFile.c_str());
            const CString strDestination = strRecord.Left(strRecord.Find('|'));
            const bool bSpecialFolder = strDestination[0] == '-';
            EXPECT_TRUE(bSpecialFolder || !ProfileValue(kInstallLog, "destinations", strDestination).IsEmpty())
                << strFile;
        }
    }
}

class KilledSetupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OpenTheDesktop();
        InstallStatusLibrary();
        m_user.Add("C:\\e2e\\browser\\plugins\\npother.dll", "another plug-in of the user's");
        m_user.Add("C:\\e2e\\common\\user.txt", "a file of the user's in a folder the install shares");
        m_strFolder = SuggestInstallFolder("C:\\e2e\\browser\\");
        // Another product's older copy of the shared file, counted once.
        WriteTestFile(SystemDirectory() + "velmoshr.dll", "shared, older", kTime - 86400);
        SetMachineDword(kSharedDllsKey, SystemDirectory() + "velmoshr.dll", 1);
    }

    void TakeListing() { m_before.Take(); }

    // Each point in turn: the install ended there, then the removal alone,
    // and nothing of the product left. What one removal might leave would
    // show in the next round's checks; the whole machine is compared with
    // its listing from before once the rounds are over.
    template <size_t nPoints>
    void EndAndRemove(const CKillPoint (&points)[nPoints], const std::function<void(const CKillPoint&)>& fnInstall)
    {
        for (const CKillPoint& point : points) {
            SCOPED_TRACE(::testing::Message() << "ended at " << point.pszPoint << ":" << point.nPass);
            fnInstall(point);
            const CRunRecord removal = RunProgram(CString(kMedium) + "setup.exe", "/U /B");
            EXPECT_EQ(removal.dwExitCode, 0u);
            EXPECT_STREQ(removal.strStatus, "Success");
            EXPECT_EQ(::GetFileAttributesA(m_strFolder), INVALID_FILE_ATTRIBUTES)
                << ::testing::PrintToString(FilesBelow(m_strFolder));
            EXPECT_TRUE(TemporaryFilesBelow("C:\\e2e\\").empty());
            EXPECT_TRUE(TemporaryFilesBelow(SystemDirectory()).empty());
            EXPECT_FALSE(FileExists("C:\\windows\\Velmopi.jnl"));
            DWORD dwCount = 0;
            EXPECT_TRUE(MachineDword(kSharedDllsKey, SystemDirectory() + "velmoshr.dll", dwCount));
            EXPECT_EQ(dwCount, 1u);
            EXPECT_STREQ(MachineText(kUninstallKey, "UninstallString"), "");
            EXPECT_TRUE(ReadDelayedMoves().empty());
            ExpectNoRecordPointsAtNothing();
            m_user.ExpectIntact();
            // The removal keeps the log with the records it has dealt with; a
            // later removal would count the shared file down once more. Each
            // round starts from a machine without one.
            EXPECT_TRUE(::DeleteFileA(kInstallLog));
        }
        CMachineListing after;
        after.Take();
        std::string strChanges;
        for (const std::string& strChange :
             after.ChangesSince(m_before, {kInstallLog, static_cast<LPCTSTR>(SystemDirectory() + "velmoshr.dll")}))
            strChanges += strChange + "\n";
        EXPECT_EQ(strChanges, "");
    }

    CUserFiles m_user;
    CString m_strFolder;
    CMachineListing m_before;
};

// The medium whose files the first tests end at every step.
void BuildFiveFileMedium()
{
    WriteProductFile("a.txt", "the first file");
    WriteProductFile("readonly.dat", "a read-only file");
    ::SetFileAttributesA(ProductFile("readonly.dat"), FILE_ATTRIBUTE_READONLY);
    WriteProductFile("common.txt", "in a folder the install shares");
    WriteTestFile(ProductFile("velmoshr.dll"), "shared, newer", kTime);
    WriteProductFile("large.bin", NoiseBytes(400000, 7));
    ASSERT_TRUE(BuildMedium("C:\\e2e\\",
                            ManifestHead() + "member = files/a.txt | 0\nmember = files/readonly.dat | 0\n"
                                             "member = files/common.txt | 1\nmember = files/velmoshr.dll | -3\n"
                                             "member = files/large.bin | 0 | stored\n",
                            kMedium));
}

TEST_F(KilledSetupTest, EndedAtEveryStepOfAFileThenRemoved)
{
    BuildFiveFileMedium();
    TakeListing();
    EndAndRemove(kFilePoints,
                 [](const CKillPoint& point) { EXPECT_TRUE(InstallEndedAt(kMedium, point)) << "ran to its end"; });
}

TEST_F(KilledSetupTest, EndedAtEveryStepOfTheMergeThenRemoved)
{
    BuildFiveFileMedium();
    TakeListing();
    EndAndRemove(kMergePoints,
                 [](const CKillPoint& point) { EXPECT_TRUE(InstallEndedAt(kMedium, point)) << "ran to its end"; });
}

// A file in use waits for the restart. The install that meets it is ended
// while it hands the new copy over; the removal then takes the product, the
// waiting copy and its pending replacement with it.
TEST_F(KilledSetupTest, EndedWhileHandingAFileInUseToTheRestartThenRemoved)
{
    WriteTestFile(ProductFile("plugin.dll"), "version 1", kTime);
    ASSERT_TRUE(BuildMedium("C:\\e2e\\", ManifestHead() + "member = files/plugin.dll | 0\n", kMedium));
    WriteTestFile(ProductFile("plugin.dll"), "version 2", kTime + 86400);
    ASSERT_TRUE(BuildMedium("C:\\e2e\\", ManifestHead() + "member = files/plugin.dll | 0\n", kNewMedium));
    TakeListing();
    EndAndRemove(kHandOverPoints, [this](const CKillPoint& point) {
        const CRunRecord first = RunProgram(CString(kMedium) + "setup.exe", "/B");
        EXPECT_STREQ(first.strStatus, "Success");
        CFileHolder holder(m_strFolder + "plugin.dll");
        ASSERT_TRUE(holder.IsHolding());
        EXPECT_TRUE(InstallEndedAt(kNewMedium, point)) << "ran to its end";
    });
}

} // namespace
