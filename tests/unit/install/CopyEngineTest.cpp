// The copy run on real files: plain files and the members of archives built
// here, installed through an application site and a page of the test's own,
// which answers the run's questions as each test says.
#include "CopyRunFixture.h"

namespace {

TEST_F(CopyEngineTest, ArchiveInstallsEveryMemberWithItsTimeAttributesAndLogLine)
{
    const std::string strBig = NoiseBytes(20000, 1);
    const std::string strText = TextBytes(30000, 't');
    WriteArchive("DATA.Z01", {{"npdvi.dll", strBig, 0, 0x20, kTime},
                              {"help.txt", strText, 0, 0x20, kTime},
                              {"skipped.txt", "not installed", -1, 0x20, kTime},
                              {"read.me", "read me", 1, 0x23, kTime + 2},  // read-only, hidden, archive
                              {"empty.dat", "", 0, 0x20, kTime}});
    m_site.m_targets.Add(new CTarget("NPDVI.DLL"));
    CSourceFile& archive = *MakeSource("DATA.Z01", CSourceFile::TYPE_ARCHIVE, 20007);
    // Each file is created as it is named. New to a directory that held
    // nothing, it has no copy to compare with: it is written under its own
    // name.
    std::vector<std::pair<CString, CString>> created;
    g_fnFaultPoint = [&](const char* pszPoint) {
        if (std::string(pszPoint) == "file.created")
            created.emplace_back(m_pRun->m_pCurrentFile->m_temp.GetPath(), m_pRun->m_pCurrentFile->m_target.GetPath());
    };

    EXPECT_TRUE(Run());

    EXPECT_EQ(FilesBelow(InDir("dest\\")),
              (std::set<std::string>{"empty.dat", "help.txt", "npdvi.dll", "sub\\read.me"}));
    EXPECT_EQ(ReadBytes(InDir("dest\\npdvi.dll")), strBig);
    EXPECT_EQ(ReadBytes(InDir("dest\\help.txt")), strText);
    EXPECT_EQ(ReadBytes(InDir("dest\\sub\\read.me")), "read me");
    EXPECT_EQ(ReadBytes(InDir("dest\\empty.dat")), "");
    EXPECT_EQ(WriteTimeOf(InDir("dest\\npdvi.dll")), kTime);
    EXPECT_EQ(WriteTimeOf(InDir("dest\\sub\\read.me")), kTime + 2);
    EXPECT_EQ(::GetFileAttributesA(InDir("dest\\sub\\read.me")), 0x23u);
    EXPECT_EQ(::GetFileAttributesA(InDir("dest\\npdvi.dll")), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));

    EXPECT_STREQ(LogLine("npdvi.dll"), "0|1|0");
    EXPECT_STREQ(LogLine("read.me"), "1|1|0");
    EXPECT_STREQ(LogLine("empty.dat"), "0|1|0");
    EXPECT_STREQ(LogLine("skipped.txt"), "");
    EXPECT_STREQ(m_site.m_targets.Lookup("npdvi.dll")->m_installedPath.GetPath(), InDir("dest\\npdvi.dll"));
    // The sections the removal reads, and nothing left of the journal.
    EXPECT_STREQ(LogLine("0", "destinations"), "|-1|" + InDir("dest\\"));
    EXPECT_STREQ(LogLine("1", "destinations"), "sub|0|" + InDir("dest\\sub\\"));
    EXPECT_STREQ(LogLine("Main", "groups"), "|Program|1|1|1");
    EXPECT_STREQ(LogLine("npdvi.dll", "targets"), "0|0|0||||" + InDir("dest\\npdvi.dll"));
    EXPECT_FALSE(FileExists(InDir("Velmopi.jnl")));
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"Velmopi.log", "dest", "pack", "src"}));

    EXPECT_TRUE(m_site.m_bSuccess);
    EXPECT_TRUE(m_display.m_failures.empty());
    EXPECT_EQ(m_display.m_dwTotal, 20007u);
    EXPECT_EQ(m_display.m_sourceFiles, std::vector<std::string>{"DATA.Z01"});
    EXPECT_EQ(m_site.m_located, std::vector<std::string>{"DATA.Z01@1"});
    EXPECT_FALSE(archive.IsOpen());
    ASSERT_EQ(created.size(), 4u);
    for (const auto& file : created)
        EXPECT_STREQ(file.first, file.second);
}

TEST_F(CopyEngineTest, ExistingCopyIsKeptWhenNotOlderAndReplacedWhenOlder)
{
    ASSERT_TRUE(CFilePath(InDir("dest\\")).CreateDirectories(TRUE));
    WriteBytes(InDir("dest\\old.txt"), "older copy");
    SetWriteTime(InDir("dest\\old.txt"), (kTime - 60) * 1000LL);
    WriteBytes(InDir("dest\\oldro.txt"), "older read-only copy");
    SetWriteTime(InDir("dest\\oldro.txt"), (kTime - 60) * 1000LL);
    ::SetFileAttributesA(InDir("dest\\oldro.txt"), FILE_ATTRIBUTE_READONLY);
    WriteBytes(InDir("dest\\new.txt"), "newer copy");
    SetWriteTime(InDir("dest\\new.txt"), (kTime + 60) * 1000LL);
    WriteBytes(InDir("dest\\same.txt"), "same time");
    SetWriteTime(InDir("dest\\same.txt"), kTime * 1000LL);
    WriteArchive("DATA.Z01", {{"fresh.txt", "fresh", 0, 0x20, kTime},
                              {"new.txt", "from the medium", 0, 0x20, kTime},
                              {"old.txt", "from the medium", 0, 0x20, kTime},
                              {"oldro.txt", "from the medium", 0, 0x20, kTime},
                              {"same.txt", "from the medium", 0, 0x20, kTime}});
    MakeSource("DATA.Z01", CSourceFile::TYPE_ARCHIVE, 0);
    // In a directory that holds files, each file is written first under a
    // temporary name of eight hexadecimal digits and its extension, beside
    // its target; the rule then decides.
    std::vector<CString> temporaries;
    g_fnFaultPoint = [&](const char* pszPoint) {
        if (std::string(pszPoint) == "file.created")
            temporaries.push_back(m_pRun->m_pCurrentFile->m_temp.GetPath());
    };

    EXPECT_TRUE(Run());

    ASSERT_EQ(temporaries.size(), 5u);
    for (const CString& strTemporary : temporaries) {
        CString strName;
        CFilePath(strTemporary).GetFileName(strName);
        EXPECT_TRUE(IsTemporaryFileName(strName)) << strName;
        EXPECT_STREQ(strTemporary.Left(strTemporary.GetLength() - 12), InDir("dest\\"));
        EXPECT_STREQ(strTemporary.Right(4), ".txt");
    }
    EXPECT_STREQ(LogLine("fresh.txt"), "0|1|0");
    EXPECT_STREQ(LogLine("new.txt"), "0|0|0");
    EXPECT_STREQ(LogLine("same.txt"), "0|0|0");
    EXPECT_STREQ(LogLine("old.txt"), "0|1|1");
    EXPECT_STREQ(LogLine("oldro.txt"), "0|1|1");
    EXPECT_EQ(ReadBytes(InDir("dest\\new.txt")), "newer copy");
    EXPECT_EQ(ReadBytes(InDir("dest\\same.txt")), "same time");
    EXPECT_EQ(ReadBytes(InDir("dest\\old.txt")), "from the medium");
    EXPECT_EQ(ReadBytes(InDir("dest\\oldro.txt")), "from the medium");
    // No temporary file stays beside a kept copy.
    EXPECT_EQ(FilesBelow(InDir("dest\\")),
              (std::set<std::string>{"fresh.txt", "new.txt", "old.txt", "oldro.txt", "same.txt"}));
    EXPECT_FALSE(m_site.m_bRestartNeeded);
}

// A file of the Windows or System directory (-2, -3) may find a copy in
// either folder. Every copy that its install would overwrite or remove is
// judged by the replace rule, by version or else by date: one that the rule
// keeps is never touched, and the new file then stays out. A copy in the
// other folder that another product counts stays where that product expects
// it.
struct CSpecialFolderCase {
    const char* pszName;
    short nDestination;
    // A copy: none (nullptr), "older" or "newer" (no version, dated before or
    // after the medium's file), or a version fixture.
    const char* pszWindowsCopy;
    const char* pszSystemCopy;
    DWORD dwSystemCount;
    const char* pszNew;  // "new", or a version fixture
    const char* pszLogLine;
    const char* pszWindowsAfter;
    const char* pszSystemAfter;
};

const CSpecialFolderCase s_specialFolderCases[] = {
    {"NewerSystemVersionKept", -3, "version_1_2_0_0.dll", "version_2_0_0_0.dll", 0, "version_1_10_0_0.dll",
     "-3|0|0", "version_1_2_0_0.dll", "version_2_0_0_0.dll"},
    {"NewerSystemDateKept", -3, "older", "newer", 0, "new", "-3|0|0", "older", "newer"},
    {"NewerWindowsCopyKeepsASystemFile", -3, "newer", "older", 0, "new", "-3|0|0", "newer", "older"},
    {"NewerSystemCopyKeepsAWindowsFile", -2, nullptr, "newer", 0, "new", "-2|0|0", nullptr, "newer"},
    {"OlderSystemCopyGoes", -2, nullptr, "older", 0, "new", "-2|1|1", "new", nullptr},
    {"CountedSystemCopyStays", -2, nullptr, "older", 2, "new", "-2|1|1", "new", "older"},
};

const char s_szSharedDlls[] = "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

class SpecialFolderTest : public CopyEngineTest, public ::testing::WithParamInterface<CSpecialFolderCase>
{
protected:
    void TearDown() override
    {
        HKEY hKey = nullptr;
        if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, s_szSharedDlls, 0, KEY_SET_VALUE, &hKey) == ERROR_SUCCESS) {
            ::RegDeleteValueA(hKey, InDir("sys\\shared.dll"));
            ::RegCloseKey(hKey);
        }
        CopyEngineTest::TearDown();
    }

    static std::string BytesOf(const char* pszCopy)
    {
        const CString strCopy(pszCopy);
        return strCopy.Right(4) == ".dll" ? ReadBytes(FixturePath(pszCopy)) : std::string(pszCopy);
    }

    static void PlaceCopy(const CString& strPath, const char* pszCopy)
    {
        if (pszCopy == nullptr)
            return;
        WriteBytes(strPath, BytesOf(pszCopy));
        const CString strCopy(pszCopy);
        SetWriteTime(strPath, (kTime + (strCopy == "older" ? -60 : strCopy == "newer" ? 60 : 0)) * 1000LL);
    }

    static void ExpectCopy(const CString& strPath, const char* pszCopy)
    {
        bool bExists = false;
        const std::string strBytes = ReadBytes(strPath, &bExists);
        EXPECT_EQ(bExists, pszCopy != nullptr) << strPath;
        if (pszCopy != nullptr) {
            EXPECT_TRUE(strBytes == BytesOf(pszCopy)) << strPath << " is not " << pszCopy;
        }
    }
};

TEST_P(SpecialFolderTest, EveryCopyIsJudgedAndACountedCopyStays)
{
    const CSpecialFolderCase& folderCase = GetParam();
    for (const char* pszDirectory : {"win\\", "sys\\"})
        ASSERT_TRUE(CFilePath(InDir(pszDirectory)).CreateDirectories(TRUE));
    PlaceCopy(InDir("win\\shared.dll"), folderCase.pszWindowsCopy);
    PlaceCopy(InDir("sys\\shared.dll"), folderCase.pszSystemCopy);
    if (folderCase.dwSystemCount != 0) {
        HKEY hKey = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_LOCAL_MACHINE, s_szSharedDlls, 0, nullptr, 0, KEY_SET_VALUE,
                                                   nullptr, &hKey, nullptr));
        ::RegSetValueExA(hKey, InDir("sys\\shared.dll"), 0, REG_DWORD,
                         reinterpret_cast<const BYTE*>(&folderCase.dwSystemCount), sizeof(DWORD));
        ::RegCloseKey(hKey);
    }
    WriteArchive("DATA.Z01", {{"shared.dll", BytesOf(folderCase.pszNew), folderCase.nDestination, 0x20, kTime}});
    MakeSource("DATA.Z01", CSourceFile::TYPE_ARCHIVE, 0);

    EXPECT_TRUE(Run());

    EXPECT_TRUE(m_display.m_failures.empty());
    EXPECT_STREQ(LogLine("shared.dll"), folderCase.pszLogLine);
    ExpectCopy(InDir("win\\shared.dll"), folderCase.pszWindowsAfter);
    ExpectCopy(InDir("sys\\shared.dll"), folderCase.pszSystemAfter);
    // Nothing else is left in either folder: no temporary copy.
    const size_t nCopies = (folderCase.pszWindowsAfter != nullptr) + (folderCase.pszSystemAfter != nullptr);
    EXPECT_EQ(FilesBelow(InDir("win\\")).size() + FilesBelow(InDir("sys\\")).size(), nCopies);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpecialFolderTest, ::testing::ValuesIn(s_specialFolderCases),
                         [](const ::testing::TestParamInfo<CSpecialFolderCase>& info) { return info.param.pszName; });

// The log keeps one record per file name and group: a file name that a group
// sends to two destinations would leave one of the two copies unlogged. Plain
// files are known before the copy: the run refuses them before anything is
// copied. A member is known only when its header is read: it is refused
// before it is written, as a failure of its archive.
TEST_F(CopyEngineTest, AFileNameInTwoDestinationsOfAGroupIsAProfileError)
{
    WriteBytes(InDir("src\\README.TXT"), "one");
    ASSERT_TRUE(CFilePath(InDir("src\\SUB\\")).CreateDirectories(TRUE));
    WriteBytes(InDir("src\\SUB\\README.TXT"), "two");
    MakeSource("README.TXT", CSourceFile::TYPE_PLAIN, 3, 0);
    MakeSource("SUB\\README.TXT", CSourceFile::TYPE_PLAIN, 3, 1);
    try {
        Run();
        ADD_FAILURE() << "no profile error";
    } catch (CException* e) {
        CExceptionGuard guard(e);
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CInstallProfileException)));
    }
    EXPECT_EQ(FilesBelow(InDir("dest\\")), std::set<std::string>{});
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"src"}));
}

TEST_F(CopyEngineTest, AMemberNamedLikeAnotherOfItsGroupInAnotherDestinationIsRefused)
{
    WriteArchive("DATA.Z01", {{"a.txt", "first", 0, 0x20, kTime},
                              {"b.txt", "second", 0, 0x20, kTime},
                              {"a.txt", "elsewhere", 1, 0x20, kTime},
                              {"c.txt", "never reached", 0, 0x20, kTime}});
    MakeSource("DATA.Z01", CSourceFile::TYPE_ARCHIVE, 0);

    EXPECT_TRUE(Run());

    EXPECT_EQ(m_display.m_failures, std::vector<std::string>{"DATA.Z01: " + std::to_string(PROFILE_NAME_IN_TWO_DESTINATIONS)
                                                             + " (CInstallProfileException)"});
    EXPECT_EQ(FilesBelow(InDir("dest\\")), (std::set<std::string>{"a.txt", "b.txt"}));
    EXPECT_STREQ(LogLine("a.txt"), "0|1|0");
}

// A file logged again keeps the record that says it was installed: a later
// run (or a member given twice) that finds the copy there and keeps it never
// turns the record into "not installed", which would leave the file behind
// at the removal.
TEST_F(CopyEngineTest, AKeptCopyNeverTurnsAnInstalledRecordIntoANotInstalledOne)
{
    ASSERT_TRUE(CFilePath(InDir("dest\\")).CreateDirectories(TRUE));
    WriteBytes(InDir("dest\\earlier.txt"), "from an earlier run");
    SetWriteTime(InDir("dest\\earlier.txt"), kTime * 1000LL);
    WriteBytes(InDir("Velmopi.log"), "[Main]\r\nearlier.txt=0|1|0\r\nother.txt=0|1|0\r\n");
    WriteArchive("DATA.Z01", {{"earlier.txt", "the same", 0, 0x20, kTime},
                              {"twice.txt", "one", 0, 0x20, kTime},
                              {"twice.txt", "one", 0, 0x20, kTime}});
    MakeSource("DATA.Z01", CSourceFile::TYPE_ARCHIVE, 0);

    EXPECT_TRUE(Run());

    EXPECT_STREQ(LogLine("earlier.txt"), "0|1|0");
    EXPECT_STREQ(LogLine("twice.txt"), "0|1|0");
    EXPECT_STREQ(LogLine("other.txt"), "0|1|0");
    EXPECT_EQ(ReadBytes(InDir("dest\\earlier.txt")), "from an earlier run");
}

// A plain file is installed whole, whatever size its profile line gives;
// one shorter than that size is damaged.
struct PlainCase {
    int nProfileSize;
    BOOL bInstalled;
    const char* lpszName;
};

class PlainFileTest : public CopyEngineTest, public ::testing::WithParamInterface<PlainCase>
{
};

TEST_P(PlainFileTest, IsCopiedWholeOrReportedShort)
{
    const std::string strBytes = TextBytes(10000, 'p');
    WriteBytes(InDir("src\\README.TXT"), strBytes);
    SetWriteTime(InDir("src\\README.TXT"), kTime * 1000LL);
    MakeSource("README.TXT", CSourceFile::TYPE_PLAIN, GetParam().nProfileSize, 1);

    EXPECT_TRUE(Run());  // answered "Continue Operation"

    if (GetParam().bInstalled) {
        EXPECT_TRUE(m_display.m_failures.empty());
        EXPECT_EQ(ReadBytes(InDir("dest\\sub\\README.TXT")), strBytes);
        EXPECT_EQ(WriteTimeOf(InDir("dest\\sub\\README.TXT")), kTime);
        EXPECT_STREQ(LogLine("README.TXT"), "1|1|0");
        EXPECT_EQ(m_display.m_dwShownDone, 10000u);
    } else {
        EXPECT_EQ(m_display.m_failures, std::vector<std::string>{"README.TXT: 14 (CXFileException)"});  // end of file
        EXPECT_EQ(FilesBelow(InDir("dest\\")), std::set<std::string>{});
        EXPECT_STREQ(LogLine("README.TXT"), "");
    }
}

INSTANTIATE_TEST_SUITE_P(ProfileSizes, PlainFileTest,
                         ::testing::Values(PlainCase{10000, TRUE, "Exact"}, PlainCase{100, TRUE, "Smaller"},
                                           PlainCase{0, TRUE, "Zero"}, PlainCase{10001, FALSE, "Larger"}),
                         [](const ::testing::TestParamInfo<PlainCase>& info) { return info.param.lpszName; });

TEST_F(CopyEngineTest, PlainFileWithoutDestinationIsOnlyLocatedAndCounted)
{
    WriteBytes(InDir("src\\EXTRA.TXT"), "extra");
    MakeSource("EXTRA.TXT", CSourceFile::TYPE_PLAIN, 321, -1, 3);
    EXPECT_TRUE(Run());
    EXPECT_TRUE(m_display.m_failures.empty());
    EXPECT_EQ(m_site.m_located, std::vector<std::string>{"EXTRA.TXT@3"});
    EXPECT_EQ(m_display.m_dwShownDone, 321u);
    EXPECT_EQ(FilesBelow(InDir("dest\\")), std::set<std::string>{});
}

// Failures of one file: each reported once with the source file's name, the
// rest of that source file skipped, nothing left behind. "Continue
// Operation" keeps the run going, "Cancel Operation" fails it.
enum Failure { DAMAGED_MEMBER, UNDEFINED_DESTINATION, NO_FREE_TEMPORARY_NAME, DIRECTORY_IN_THE_WAY };

struct FailureCase {
    Failure failure;
    const char* lpszFailure;
    const char* lpszName;
};

class FailureTest : public CopyEngineTest, public ::testing::WithParamInterface<std::tuple<FailureCase, BOOL>>
{
};

TEST_P(FailureTest, IsAskedOnceAndLeavesNothingBehind)
{
    const FailureCase& c = std::get<0>(GetParam());
    m_display.m_bContinue = std::get<1>(GetParam());
    const short nDestination = c.failure == UNDEFINED_DESTINATION ? 7 : 0;
    const std::vector<long long> offsets =
        WriteArchive("DATA.Z01", {{"first.txt", "installed before", 0, 0x20, kTime},
                                  {"victim.dll", TextBytes(9000, 'v'), nDestination, 0x20, kTime},
                                  {"after.txt", "never reached", 0, 0x20, kTime}},
                     0, TRUE);
    switch (c.failure) {
    case DAMAGED_MEMBER: {
        std::string strArchive = ReadBytes(InDir("src\\DATA.Z01"));
        strArchive[static_cast<size_t>(offsets[1] + 4500)] ^= 0x55;
        WriteBytes(InDir("src\\DATA.Z01"), strArchive);
        break;
    }
    case NO_FREE_TEMPORARY_NAME: {
        // The names the engine will try, in the order it tries them: the
        // first member takes one, the second finds all the others taken.
        CreateDirectoryA(InDir("dest"), nullptr);
        RestartRandomNamesForTesting();
        MakeRandomName(8);
        for (int i = 0; i < CInstallFile::TEMPORARY_NAME_ATTEMPTS; i++)
            WriteBytes(InDir("dest\\") + MakeRandomName(8) + ".dll", "taken");
        RestartRandomNamesForTesting();
        break;
    }
    case DIRECTORY_IN_THE_WAY:
        CFilePath(InDir("dest\\victim.dll\\")).CreateDirectories(TRUE);
        break;
    case UNDEFINED_DESTINATION:
        break;
    }
    const std::set<std::string> before = FilesBelow(InDir("dest\\"));
    MakeSource("DATA.Z01", CSourceFile::TYPE_ARCHIVE, 0);

    EXPECT_EQ(Run(), m_display.m_bContinue);

    EXPECT_EQ(m_display.m_failures, std::vector<std::string>{std::string("DATA.Z01: ") + c.lpszFailure});
    std::set<std::string> expected = before;
    expected.insert("first.txt");
    EXPECT_EQ(FilesBelow(InDir("dest\\")), expected);
    EXPECT_STREQ(LogLine("first.txt"), "0|1|0");
    EXPECT_STREQ(LogLine("victim.dll"), "");
    EXPECT_STREQ(LogLine("after.txt"), "");
    EXPECT_EQ(m_site.m_bSuccess, m_display.m_bContinue);
    EXPECT_FALSE(FileExists(InDir("Velmopi.jnl")));
}

INSTANTIATE_TEST_SUITE_P(
    ContinueOrCancel, FailureTest,
    ::testing::Combine(
        ::testing::Values(FailureCase{DAMAGED_MEMBER, "5 (CMultiFileException)", "DamagedMember"},
                          FailureCase{UNDEFINED_DESTINATION, "1 (CInstallProfileException)", "UndefinedDestination"},
                          FailureCase{NO_FREE_TEMPORARY_NAME, "8 (CXFileException)", "NoFreeTemporaryName"},
                          FailureCase{DIRECTORY_IN_THE_WAY, "5 (CXFileException)", "DirectoryInTheWay"}),
        ::testing::Values(TRUE, FALSE)),
    [](const ::testing::TestParamInfo<std::tuple<FailureCase, BOOL>>& info) {
        return std::string(std::get<0>(info.param).lpszName) +
               (std::get<1>(info.param) ? "AnsweredContinue" : "AnsweredCancel");
    });

TEST_F(CopyEngineTest, ConfirmedCancelFinishesTheMemberAndKeepsNothingOfIt)
{
    const std::string strBig = TextBytes(40000, 'c');
    WriteArchive("DATA.Z01", {{"first.txt", "installed before", 0, 0x20, kTime},
                              {"big.dat", strBig, 0, 0x20, kTime},
                              {"after.txt", "never reached", 0, 0x20, kTime}},
                 0, TRUE);
    // The user presses Cancel as big.dat begins, and confirms it at the
    // run's next look: the source's decode is told to stop.
    g_fnFaultPoint = [&](const char* pszPoint) {
        if (std::string(pszPoint) == "file.created" && m_pRun->m_pCurrentFile->GetFinalName() == "big.dat")
            m_display.m_bCancelRequested = TRUE;
    };
    m_display.m_bConfirmCancel = TRUE;
    CSourceFile& archive = *MakeSource("DATA.Z01", CSourceFile::TYPE_ARCHIVE, 0);

    EXPECT_FALSE(Run());

    EXPECT_EQ(m_display.m_nCancelQuestions, 1);
    EXPECT_STREQ(m_display.m_strShownTarget, InDir("dest\\big.dat"));
    EXPECT_FALSE(m_site.m_bSuccess);
    EXPECT_TRUE(m_display.m_failures.empty());
    // The member was read to its end, then dropped; the next was not begun.
    EXPECT_EQ(archive.m_nRead, 16 + 40000);
    EXPECT_EQ(FilesBelow(InDir("dest\\")), std::set<std::string>{"first.txt"});
    EXPECT_STREQ(LogLine("first.txt"), "0|1|0");
    EXPECT_STREQ(LogLine("big.dat"), "");
    EXPECT_STREQ(LogLine("after.txt"), "");
    // A run that did not copy to its end writes no program items' targets.
    EXPECT_STREQ(LogLine("0", "destinations"), "|-1|" + InDir("dest\\"));
}

TEST_F(CopyEngineTest, CancelAnsweredNoGoesOnWithNothingChanged)
{
    WriteArchive("DATA.Z01", {{"a.dat", TextBytes(20000, 'a'), 0, 0x20, kTime}, {"b.dat", "b", 0, 0x20, kTime}}, 0,
                 TRUE);
    m_display.m_bCancelRequested = TRUE;
    MakeSource("DATA.Z01", CSourceFile::TYPE_ARCHIVE, 0);

    EXPECT_TRUE(Run());

    EXPECT_EQ(m_display.m_nCancelQuestions, 1);
    EXPECT_FALSE(m_display.m_bCancelRequested);
    EXPECT_EQ(FilesBelow(InDir("dest\\")), (std::set<std::string>{"a.dat", "b.dat"}));
}

TEST_F(CopyEngineTest, ArchiveRunsOnOverDiskettes)
{
    // Three volumes of 20000 bytes: a.bin runs from the first into the
    // second, skipped.bin (not installed) from the second into the third.
    const std::string strA = TextBytes(25000, 'a');
    const std::string strSkipped = TextBytes(25000, 's');
    WriteArchive("DATA.Z01", {{"a.bin", strA, 0, 0x20, kTime},
                              {"skipped.bin", strSkipped, -1, 0x20, kTime},
                              {"c.bin", "after the skipped one", 0, 0x20, kTime}},
                 20000, TRUE);
    ASSERT_TRUE(FileExists(InDir("DISK03\\DATA.Z03")));
    m_site.m_sourceDirectory = InDir("DISK01\\");
    CSourceFile& archive = *MakeSource("DATA.Z01", CSourceFile::TYPE_ARCHIVE, 0);

    EXPECT_TRUE(Run());

    EXPECT_EQ(m_site.m_located, (std::vector<std::string>{"DATA.Z01@1", "DATA.Z02@2", "DATA.Z03@3"}));
    // Before the second volume is located the page shows how far a.bin has
    // got (what the codec has written of the first volume's part).
    EXPECT_GT(m_site.m_shownBeforeLocating[1], 0u);
    EXPECT_LE(m_site.m_shownBeforeLocating[1], 20000u - VOLUME_HEADER_SIZE - MultiFileEntryHeader::SIZE);
    EXPECT_EQ(archive.m_nDisk, 3);
    EXPECT_STREQ(m_site.m_sourceDirectory.GetPath(), InDir("DISK03\\"));
    EXPECT_EQ(ReadBytes(InDir("dest\\a.bin")), strA);
    EXPECT_EQ(ReadBytes(InDir("dest\\c.bin")), "after the skipped one");
    EXPECT_EQ(FilesBelow(InDir("dest\\")), (std::set<std::string>{"a.bin", "c.bin"}));
    EXPECT_TRUE(m_site.m_bSuccess);
}

// The profile names two diskettes, but the archive's data runs on past the
// second (as a last volume cut short does): the archive is damaged, and said
// so, stored or deflated, and no third diskette is asked for. What came
// before the damage is installed.
struct PastTheLastDisketteCase {
    BOOL bStored;
    const char* lpszFailure;
};

class PastTheLastDisketteTest : public CopyEngineTest, public ::testing::WithParamInterface<PastTheLastDisketteCase>
{
};

TEST_P(PastTheLastDisketteTest, IsDamageAndNoDisketteIsAskedFor)
{
    // Sixteen letters at random: deflate halves them. a.bin fits on the
    // first diskette, b.bin runs on over three or more.
    auto fnLetters = [](size_t nSize, unsigned nSeed) {
        std::string strBytes = NoiseBytes(nSize, nSeed);
        for (char& ch : strBytes)
            ch = static_cast<char>('a' + (ch & 15));
        return strBytes;
    };
    const std::string strA = fnLetters(15000, 1);
    WriteArchive("DATA.Z01", {{"a.bin", strA, 0, 0x20, kTime}, {"b.bin", fnLetters(80000, 2), 0, 0x20, kTime}}, 20000,
                 GetParam().bStored);
    ASSERT_TRUE(FileExists(InDir("DISK03\\DATA.Z03")));
    m_site.m_sourceDirectory = InDir("DISK01\\");
    m_site.m_nLastDiskette = 2;
    MakeSource("DATA.Z01", CSourceFile::TYPE_ARCHIVE, 0);

    Run();

    EXPECT_EQ(m_site.m_located, (std::vector<std::string>{"DATA.Z01@1", "DATA.Z02@2"}));
    EXPECT_EQ(m_display.m_failures, std::vector<std::string>{GetParam().lpszFailure});
    EXPECT_TRUE(ReadBytes(InDir("dest\\a.bin")) == strA);
    EXPECT_EQ(FilesBelow(InDir("dest\\")), std::set<std::string>{"a.bin"});
    EXPECT_STREQ(LogLine("b.bin"), "");
}

INSTANTIATE_TEST_SUITE_P(StoredOrDeflated, PastTheLastDisketteTest,
                         ::testing::Values(PastTheLastDisketteCase{TRUE, "DATA.Z01: 14 (CXFileException)"},
                                           PastTheLastDisketteCase{FALSE, "DATA.Z01: 4 (CZLibException)"}));

TEST_F(CopyEngineTest, DisketteNotProvidedCancelsWithoutAQuestion)
{
    WriteArchive("DATA.Z01", {{"a.bin", TextBytes(25000, 'a'), 0, 0x20, kTime}, {"b.bin", "b", 0, 0x20, kTime}}, 20000,
                 TRUE);
    m_site.m_sourceDirectory = InDir("DISK01\\");
    m_site.m_strMissing = "DATA.Z02";
    MakeSource("DATA.Z01", CSourceFile::TYPE_ARCHIVE, 0);

    EXPECT_FALSE(Run());

    EXPECT_FALSE(m_site.m_bSuccess);
    EXPECT_TRUE(m_display.m_failures.empty());
    EXPECT_EQ(FilesBelow(InDir("dest\\")), std::set<std::string>{});
    EXPECT_STREQ(LogLine("a.bin"), "");
}

// The percentage of the file being written: 100 for an empty member, never
// above 100, and no wrap-around for a large file.
TEST_F(CopyEngineTest, ProgressShowsHowMuchOfTheFileBeingWrittenIsWritten)
{
    CSourceFile& source = *MakeSource("DATA.Z01", CSourceFile::TYPE_ARCHIVE, 0);
    CCopyRun run(m_site, m_display);
    CInstallFile file(&source, run);
    file.m_target = InDir("dest\\npdvi.dll");
    run.m_pCurrentFile = &file;
    run.AddDoneBytes(10);
    const struct {
        DWORD dwWritten;
        DWORD dwSize;
        int nPercent;
    } kCases[] = {{50, 200, 25}, {0, 0, 100}, {4000000000u, 4000000000u, 100}, {300, 200, 100}};
    for (const auto& c : kCases) {
        file.m_nWritten = static_cast<LONG>(c.dwWritten);
        file.m_header.dwExpandedSize = c.dwSize;
        run.ShowProgressNow();
        EXPECT_EQ(m_display.m_nShownPercent, c.nPercent) << c.dwWritten;
        EXPECT_EQ(m_display.m_dwShownDone, 10 + c.dwWritten);
        EXPECT_STREQ(m_display.m_strShownTarget, InDir("dest\\npdvi.dll"));
    }
    run.m_pCurrentFile = nullptr;
}

// Another setup program copying holds the journal: a second one does not
// start its copy (and leaves the first one's journal alone).
TEST_F(CopyEngineTest, ASecondSetupProgramDoesNotCopyWhileTheFirstOneDoes)
{
    CInstallJournal first(m_site.m_log);
    ASSERT_EQ(first.Open(TRUE), CInstallJournal::OPENED);
    first.Append(JOURNAL_DIRECTORY, {"0", InDir("dest\\")});
    WriteBytes(InDir("src\\README.TXT"), "read me");
    MakeSource("README.TXT", CSourceFile::TYPE_PLAIN, 7, 0);
    try {
        Run();
        ADD_FAILURE() << "the second run copied";
    } catch (CException* e) {
        CExceptionGuard guard(e);
        ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(CFileException)));
        EXPECT_EQ(static_cast<CFileException*>(e)->m_cause, CFileException::sharingViolation);
    }
    EXPECT_EQ(FilesBelow(InDir("dest\\")), std::set<std::string>{});
    EXPECT_EQ(first.ReadRecords().size(), 1u);
}

} // namespace
