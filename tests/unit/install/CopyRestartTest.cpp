// The copy run where the restart takes part: a copy that cannot be replaced
// now, and a hand-over to the restart that cannot be arranged. They change
// the machine's list of delayed moves (and wininit.ini), so each runs on a
// machine of its own.
#include "CScopedValue.h"
#include "CopyRunFixture.h"
#include "ReplaceAtRestart.h"
#include "ReplacingMove.h"
#include "TestSupport.h"

namespace {

// A replacement never loses the last copy of a file. A shared file (-3) found
// older in the Windows directory, with another older copy in the System
// directory: the new copy takes the System directory's place, and only then
// does the Windows directory's copy go. An older copy that another program
// has already deleted but still holds open (delete-pending): its name cannot
// be replaced now, so the new copy waits under its temporary name for the
// restart instead of being deleted.
TEST_F(CopyEngineTest, AReplacementNeverLosesTheLastCopy)
{
    const CDelayedMovesRestorer restorer;
    for (const char* pszDirectory : {"win\\", "sys\\", "dest\\"})
        ASSERT_TRUE(CFilePath(InDir(pszDirectory)).CreateDirectories(TRUE));
    for (const char* pszPath : {"win\\shared.dll", "sys\\shared.dll", "dest\\pending.txt"}) {
        WriteBytes(InDir(pszPath), "older copy");
        SetWriteTime(InDir(pszPath), (kTime - 60) * 1000LL);
    }
    HANDLE hPending = ::CreateFileA(InDir("dest\\pending.txt"), GENERIC_READ | DELETE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    ASSERT_NE(hPending, INVALID_HANDLE_VALUE);
    WriteArchive("DATA.Z01", {{"shared.dll", "new shared copy", -3, 0x20, kTime},
                              {"pending.txt", "new pending copy", 0, 0x20, kTime}});
    MakeSource("DATA.Z01", CSourceFile::TYPE_ARCHIVE, 0);

    EXPECT_TRUE(Run());
    ::CloseHandle(hPending);

    EXPECT_TRUE(m_display.m_failures.empty());
    EXPECT_EQ(ReadBytes(InDir("sys\\shared.dll")), "new shared copy");
    EXPECT_FALSE(FileExists(InDir("win\\shared.dll")));
    EXPECT_STREQ(LogLine("shared.dll"), "-3|1|1");

    EXPECT_STREQ(LogLine("pending.txt"), "0|0|1");
    EXPECT_TRUE(m_site.m_bRestartNeeded);
    const std::set<std::string> left = FilesBelow(InDir("dest\\"));
    ASSERT_EQ(left.size(), 1u);
    const CString strWaiting = InDir("dest\\") + left.begin()->c_str();
    EXPECT_EQ(ReadBytes(strWaiting), "new pending copy");
    const auto moves = ReadDelayedMoves();
    ASSERT_FALSE(moves.empty());
    EXPECT_STREQ(CString(moves.back().first.c_str()).Right(12), strWaiting.Right(12));
    EXPECT_STREQ(CString(moves.back().second.c_str()).Right(11), "pending.txt");
}

// Where the restart cannot take a file in use (the platform's list of
// delayed moves unusable, wininit.ini not a file to rewrite), the file
// fails as any other: reported, its new copy gone, the copy in use as it
// was, nothing logged, no restart promised.
TEST_F(CopyEngineTest, ARestartThatCannotBeArrangedFailsTheFile)
{
    CDelayedMovesRestorer restorer;
    restorer.Spoil();
    CFilePath wininit(CFilePath::WINDOWS_FOLDER);
    wininit.SetFileName("wininit.ini");
    ASSERT_FALSE(FileExists(wininit.GetPath()));
    ASSERT_TRUE(::CreateDirectoryA(wininit.GetPath(), nullptr));
    ASSERT_TRUE(CFilePath(InDir("dest\\")).CreateDirectories(TRUE));
    WriteBytes(InDir("dest\\inuse.dll"), "older copy");
    SetWriteTime(InDir("dest\\inuse.dll"), (kTime - 60) * 1000LL);
    {
        CFileHolder holder(InDir("dest\\inuse.dll"));
        ASSERT_TRUE(holder.IsHolding());
        WriteArchive("DATA.Z01", {{"inuse.dll", "new copy", 0, 0x20, kTime}, {"after.txt", "after", 0, 0x20, kTime}});
        MakeSource("DATA.Z01", CSourceFile::TYPE_ARCHIVE, 0);
        EXPECT_TRUE(Run());
    }
    ::RemoveDirectoryA(wininit.GetPath());

    EXPECT_EQ(m_display.m_failures.size(), 1u);
    EXPECT_EQ(FilesBelow(InDir("dest\\")), std::set<std::string>{"inuse.dll"});
    EXPECT_EQ(ReadBytes(InDir("dest\\inuse.dll")), "older copy");
    EXPECT_STREQ(LogLine("inuse.dll"), "");
    EXPECT_FALSE(m_site.m_bRestartNeeded);
}

// Windows 95 has no replacing move (MoveFileEx is not implemented there).
// An older copy is deleted and the new one renamed onto its name; one in
// use cannot be deleted, and the new copy waits for the restart in
// wininit.ini's [rename] section instead of being deleted.
TEST_F(CopyEngineTest, WithoutTheReplacingMoveAnOlderCopyIsStillReplaced)
{
    const CScopedValue<PFNMOVEFILEEX> windows95(g_pfnMoveFileEx, MoveFileExNotImplemented);
    CFilePath wininit(CFilePath::WINDOWS_FOLDER);
    wininit.SetFileName("wininit.ini");
    ASSERT_FALSE(FileExists(wininit.GetPath()));
    const size_t nDelayedMoves = ReadDelayedMoves().size();
    g_nMoveFileExNotImplementedCalls = 0;
    ASSERT_TRUE(CFilePath(InDir("dest\\")).CreateDirectories(TRUE));
    for (const char* pszName : {"free.dll", "inuse.dll"}) {
        WriteBytes(InDir("dest\\") + pszName, "older copy");
        SetWriteTime(InDir("dest\\") + pszName, (kTime - 60) * 1000LL);
    }
    {
        CFileHolder holder(InDir("dest\\inuse.dll"));
        ASSERT_TRUE(holder.IsHolding());
        WriteArchive("DATA.Z01", {{"free.dll", "new free copy", 0, 0x20, kTime},
                                  {"inuse.dll", "new copy in use", 0, 0x20, kTime}});
        MakeSource("DATA.Z01", CSourceFile::TYPE_ARCHIVE, 0);
        EXPECT_TRUE(Run());
    }
    const std::string strWininit = ReadBytes(wininit.GetPath());
    ::DeleteFileA(wininit.GetPath());

    EXPECT_TRUE(m_display.m_failures.empty());
    EXPECT_EQ(ReadBytes(InDir("dest\\free.dll")), "new free copy");
    EXPECT_STREQ(LogLine("free.dll"), "0|1|1");
    EXPECT_EQ(ReadBytes(InDir("dest\\inuse.dll")), "older copy");
    EXPECT_STREQ(LogLine("inuse.dll"), "0|0|1");
    EXPECT_TRUE(m_site.m_bRestartNeeded);
    const std::set<std::string> left = FilesBelow(InDir("dest\\"));
    ASSERT_EQ(left.size(), 3u);
    std::string strWaiting;
    for (const std::string& strName : left)
        if (strName != "free.dll" && strName != "inuse.dll")
            strWaiting = strName;
    EXPECT_EQ(ReadBytes(InDir("dest\\") + strWaiting.c_str()), "new copy in use");
    CString strRenameLines(strWininit.c_str());
    strRenameLines.MakeUpper();
    CString strWaitingName(strWaiting.c_str());
    strWaitingName.MakeUpper();
    EXPECT_EQ(strRenameLines.Find("[RENAME]"), 0) << strWininit;
    EXPECT_GT(strRenameLines.Find("\\" + strWaitingName), 0) << strWininit;
    // Windows 95's answer was asked for by both replacements, by the
    // restart's delayed move, by the rewrite of wininit.ini and by the one
    // write of the install log.
    EXPECT_EQ(g_nMoveFileExNotImplementedCalls, 5);
    EXPECT_EQ(ReadDelayedMoves().size(), nDelayedMoves);
}

// An earlier install left its copy of a file that was in use waiting for the
// restart, under a temporary name beside it. A later install judges that
// copy as well: the newest judged copy is the file after the restart, and no
// older copy waits any more to undo it, on either road of the restart.
struct CPendingCase {
    const char* pszName;
    int nPendingSeconds;        // the waiting copy's time against the medium's
    const char* pszPlacedLater; // written over the file once it is free, dated after the medium's
    BOOL bWininit;              // the restart's road of Windows 95
    const char* pszLogLine;
    const char* pszAfterRestart;
};

const CPendingCase s_pendingCases[] = {
    {"NewerInstallWins", -60, nullptr, FALSE, "0|1|1", "from the medium"},
    {"NewerInstallWinsOverWininit", -60, nullptr, TRUE, "0|1|1", "from the medium"},
    {"NewerWaitingCopyWins", 60, nullptr, FALSE, "0|0|1", "waiting"},
    {"NewerCopyInPlaceWins", -60, "placed later", FALSE, "0|0|0", "placed later"},
    {"NewerCopyInPlaceBeatsTheWaitingOne", 30, "placed later", FALSE, "0|0|0", "placed later"},
};

class PendingCopyTest : public CopyEngineTest, public ::testing::WithParamInterface<CPendingCase>
{
};

TEST_P(PendingCopyTest, TheNewestJudgedCopyWinsAfterTheRestart)
{
    const CPendingCase& pendingCase = GetParam();
    const CScopedValue<PFNMOVEFILEEX> road(g_pfnMoveFileEx,
                                           pendingCase.bWininit ? MoveFileExNotImplemented : g_pfnMoveFileEx);
    ASSERT_TRUE(CFilePath(InDir("dest\\")).CreateDirectories(TRUE));
    const CString strFile = InDir("dest\\file.dat");
    const CString strWaiting = InDir("dest\\0a1b2c3d.dat");
    WriteBytes(strFile, "in use");
    SetWriteTime(strFile, (kTime - 120) * 1000LL);
    {
        CFileHolder holder(strFile);
        ASSERT_TRUE(holder.IsHolding());
        WriteBytes(strWaiting, "waiting");
        SetWriteTime(strWaiting, (kTime + pendingCase.nPendingSeconds) * 1000LL);
        ReplaceAtRestart(strWaiting, strFile);
    }
    if (pendingCase.pszPlacedLater != nullptr) {
        WriteBytes(strFile, pendingCase.pszPlacedLater);
        SetWriteTime(strFile, (kTime + 60) * 1000LL);
    }
    WriteArchive("DATA.Z01", {{"file.dat", "from the medium", 0, 0x20, kTime}});
    MakeSource("DATA.Z01", CSourceFile::TYPE_ARCHIVE, 0);

    EXPECT_TRUE(Run());

    EXPECT_TRUE(m_display.m_failures.empty());
    EXPECT_STREQ(LogLine("file.dat"), pendingCase.pszLogLine);
    const BOOL bStillWaiting = std::string(pendingCase.pszAfterRestart) == "waiting";
    EXPECT_EQ(FileExists(strWaiting), bStillWaiting);
    EXPECT_EQ(m_site.m_bRestartNeeded, bStillWaiting);
    SimulateRestart();
    EXPECT_EQ(ReadBytes(strFile), pendingCase.pszAfterRestart);
    EXPECT_EQ(FilesBelow(InDir("dest\\")), std::set<std::string>{"file.dat"});
    EXPECT_TRUE(ReadDelayedMoves().empty());
}

// A removal left a file that was in use to be deleted at the restart; the
// product is installed again before that restart. The copy the install
// places, or the newer one it keeps, is the file after the restart: the
// removal's deletion must not take it away.
struct CPendingDeletionCase {
    const char* pszName;
    int nInPlaceSeconds;  // the copy in place against the medium's
    BOOL bWininit;        // the restart's road of Windows 95
    const char* pszAfterRestart;
};

const CPendingDeletionCase s_pendingDeletionCases[] = {
    {"PlacedCopyStays", -60, FALSE, "from the medium"},
    {"PlacedCopyStaysOverWininit", -60, TRUE, "from the medium"},
    {"KeptCopyStays", 60, FALSE, "in place"},
    {"KeptCopyStaysOverWininit", 60, TRUE, "in place"},
};

class PendingDeletionTest : public CopyEngineTest, public ::testing::WithParamInterface<CPendingDeletionCase>
{
};

TEST_P(PendingDeletionTest, TheInstalledFileOutlivesAnEarlierRemovalsDeletion)
{
    const CPendingDeletionCase& deletionCase = GetParam();
    const CScopedValue<PFNMOVEFILEEX> road(g_pfnMoveFileEx,
                                           deletionCase.bWininit ? MoveFileExNotImplemented : g_pfnMoveFileEx);
    ASSERT_TRUE(CFilePath(InDir("dest\\")).CreateDirectories(TRUE));
    const CString strFile = InDir("dest\\file.dat");
    const CString strOther = InDir("dest\\other.dat");
    for (const CString& strPath : {strFile, strOther}) {
        WriteBytes(strPath, "in place");
        SetWriteTime(strPath, (kTime + deletionCase.nInPlaceSeconds) * 1000LL);
        DeleteAtRestart(strPath);
    }
    WriteArchive("DATA.Z01", {{"file.dat", "from the medium", 0, 0x20, kTime}});
    MakeSource("DATA.Z01", CSourceFile::TYPE_ARCHIVE, 0);

    EXPECT_TRUE(Run());

    EXPECT_TRUE(m_display.m_failures.empty());
    SimulateRestart();
    EXPECT_EQ(ReadBytes(strFile), deletionCase.pszAfterRestart);
    // Another file's deletion is not the install's to drop.
    EXPECT_FALSE(FileExists(strOther));
}

INSTANTIATE_TEST_SUITE_P(Cases, PendingDeletionTest, ::testing::ValuesIn(s_pendingDeletionCases),
                         [](const ::testing::TestParamInfo<CPendingDeletionCase>& info) { return info.param.pszName; });

INSTANTIATE_TEST_SUITE_P(Cases, PendingCopyTest, ::testing::ValuesIn(s_pendingCases),
                         [](const ::testing::TestParamInfo<CPendingCase>& info) { return info.param.pszName; });

} // namespace
