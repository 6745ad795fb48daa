// setup.exe ended from outside (TerminateProcess, as a task manager or a
// power cut ends it) at several points of the copy, then installed again to
// its end and removed: the install completes, and the removal leaves nothing
// of the product. The points come from a seed, printed with every failure;
// VELMO_KILL_SEED=<seed> in the environment replays them.
#include "FaultSupport.h"

#include <cstdlib>
#include <random>

namespace {

const char kMedium[] = "C:\\e2e\\medium\\";
const int kKills = 3;

// Each member has an extension of its own, which its temporary file keeps:
// the folder shows which member is being written and how far.
struct CMember {
    CString strName;
    std::string strBytes;
};

// Where a run is ended: once member nMember's temporary file holds nBytes
// (0: as soon as it is there, before the member's data), or once a later
// member has begun, should the copy have passed the point between two looks.
struct CKillPoint {
    size_t nMember;
    ULONGLONG nBytes;
};

// The member being written (the highest seen so far) and how far.
struct CProgress {
    size_t nMember = 0;
    ULONGLONG nBytes = 0;
    bool bSeen = false;
};

void ReadProgress(const CString& strFolder, const std::vector<CMember>& members, CProgress& progress)
{
    for (const std::string& strName : TemporaryFilesBelow(strFolder)) {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!::GetFileAttributesExA(strFolder + strName.c_str(), GetFileExInfoStandard, &data))
            continue;
        for (size_t nMember = 0; nMember < members.size(); nMember++) {
            const CString& strMember = members[nMember].strName;
            const CString strExtension = strMember.Mid(strMember.Find('.'));
            if (strName.size() != 8 + static_cast<size_t>(strExtension.GetLength()) ||
                strName.substr(8) != static_cast<LPCTSTR>(strExtension))
                continue;
            const ULONGLONG nBytes = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
            if (!progress.bSeen || nMember > progress.nMember)
                progress = {nMember, nBytes, true};
            else if (nMember == progress.nMember && nBytes > progress.nBytes)
                progress.nBytes = nBytes;
        }
    }
}

unsigned ChooseSeed()
{
    const char* pszSeed = std::getenv("VELMO_KILL_SEED");
    if (pszSeed != nullptr && *pszSeed != '\0')
        return static_cast<unsigned>(std::strtoul(pszSeed, nullptr, 10));
    return static_cast<unsigned>(::GetTickCount() ^ ::GetCurrentProcessId());
}

// Starts setup.exe unattended and ends it at the kill point; TRUE when it
// was ended there, FALSE when it ran to its end first.
bool InstallUntil(const CString& strFolder, const std::vector<CMember>& members, const CKillPoint& point)
{
    CTestProcess setup;
    EXPECT_TRUE(setup.StartPath(CString(kMedium) + "setup.exe", "/B"));
    CProgress progress;
    for (const DWORD dwStart = ::GetTickCount(); ::GetTickCount() - dwStart < 60000;) {
        if (setup.WaitForExit(0) != static_cast<DWORD>(-1))
            return false;
        ReadProgress(strFolder, members, progress);
        if (progress.bSeen && (progress.nMember > point.nMember ||
                               (progress.nMember == point.nMember && progress.nBytes >= point.nBytes))) {
            ::TerminateProcess(setup.m_process.hProcess, 9);
            EXPECT_NE(setup.WaitForExit(), static_cast<DWORD>(-1));
            return true;
        }
    }
    ADD_FAILURE() << "setup.exe neither ended nor reached the kill point";
    return false;
}

// What a run ended from outside may leave, and what it may not: every file
// the log records as installed is there.
void ExpectLogTrue(const CString& strFolder)
{
    for (const std::string& strName : SectionKeys(kInstallLog, "Program")) {
        const CString strRecord = ProfileValue(kInstallLog, "Program", strName.c_str());
        if (strRecord.Mid(strRecord.Find('|') + 1, 1) == "1") {
            EXPECT_TRUE(FileExists(strFolder + strName.c_str())) << strName << " logged, not there";
        }
    }
}

TEST(KilledSetupTest, SetupEndedFromOutsideThenInstalledAgainAndRemoved)
{
    const unsigned nSeed = ChooseSeed();
    SCOPED_TRACE(::testing::Message() << "VELMO_KILL_SEED=" << nSeed);
    RecordProperty("seed", static_cast<int>(nSeed));
    std::mt19937 random(nSeed);

    InstallStatusLibrary();
    CUserFiles user;
    user.Add("C:\\e2e\\browser\\plugins\\npother.dll", "another plug-in of the user's");
    const CString strFolder = SuggestInstallFolder("C:\\e2e\\browser\\");
    std::vector<CMember> members;
    std::string strManifest = RemovableManifestHead() + "[archive DATA.Z01]\ngroup = Program\n";
    for (int nMember = 1; nMember <= 7; nMember++) {
        // Large members, stored and deflated in turn, and a small one.
        CString strName;
        strName.Format("member.m%d", nMember);
        const std::string strBytes = nMember == 6   ? std::string("a small one between the large ones")
                                     : nMember % 2 ? NoiseBytes(500000 + 50000 * nMember, nMember)
                                                   : TextBytes(700000, static_cast<char>('a' + nMember));
        members.push_back({strName, strBytes});
        WriteProductFile(strName, strBytes);
        strManifest += "member = files/" + std::string(strName) + " | 0" + (nMember % 2 ? " | stored\n" : "\n");
    }
    WriteProductFile("plain.bin", NoiseBytes(400000, 8));
    ASSERT_TRUE(BuildMedium("C:\\e2e\\", strManifest + PlainFileSection("PLAIN.BIN", "files/plain.bin"), kMedium));
    const size_t nFiles = members.size() + 3;  // with PLAIN.BIN and the setup program and its profile

    // Never in the last member: a large one after the point shows that the
    // copy passed it between two looks.
    std::uniform_int_distribution<size_t> member(0, members.size() - 2);
    std::bernoulli_distribution atTheStart(0.3);
    for (int nKill = 0; nKill < kKills; nKill++) {
        CKillPoint point = {member(random), 0};
        if (!atTheStart(random))
            point.nBytes = std::uniform_int_distribution<ULONGLONG>(0, members[point.nMember].strBytes.size() - 1)(random);
        SCOPED_TRACE(::testing::Message() << "killed in " << members[point.nMember].strName << " at " << point.nBytes);
        EXPECT_TRUE(InstallUntil(strFolder, members, point)) << "setup.exe ended before the point";
        ExpectLogTrue(strFolder);
    }

    const CRunRecord install = RunProgram(CString(kMedium) + "setup.exe", "/B");
    EXPECT_EQ(install.dwExitCode, 0u);
    EXPECT_TRUE(install.reports.empty());
    EXPECT_STREQ(install.strStatus, "Success");
    for (const CMember& member : members)
        EXPECT_EQ(ReadBytes(strFolder + member.strName), member.strBytes) << member.strName;
    EXPECT_EQ(FilesBelow(strFolder).size(), nFiles);
    EXPECT_TRUE(TemporaryFilesBelow(strFolder).empty());

    CRunRecord removal;
    ASSERT_TRUE(RemoveAsTheUninstallEntrySays(strFolder, &removal));
    EXPECT_STREQ(removal.strStatus, "Success");
    EXPECT_EQ(::GetFileAttributesA(strFolder), INVALID_FILE_ATTRIBUTES) << ::testing::PrintToString(FilesBelow(strFolder));
    EXPECT_EQ(FilesBelow("C:\\e2e\\browser\\"), std::set<std::string>{"plugins\\npother.dll"});
    user.ExpectIntact();
    EXPECT_STREQ(MachineText(kUninstallKey, "UninstallString"), "");
}

} // namespace
