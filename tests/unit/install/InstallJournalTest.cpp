// The journal's merge into the install log, from journals written by hand as
// a run ended from outside leaves them: each temporary file is settled the
// way its records and the disk say, the log gets the records that hold and
// only those, and the journal is gone afterwards.
#include "CException.h"
#include "CInstallJournal.h"
#include "CSharedDllCount.h"
#include "InstallJournalMerge.h"
#include "InstallTestSupport.h"

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace
{

const char kTemporary[] = "0a1b2c3d.txt";

// Records in the order a run appends them: kind and fields.
using CJournalLines = std::vector<std::pair<EJournalKind, std::vector<CString>>>;

void AppendLines(CInstallJournal& journal, const CJournalLines& lines)
{
    for (const auto& line : lines) {
        const std::vector<CString>& f = line.second;
        if (f.size() == 1)
            journal.Append(line.first, {f[0]});
        else if (f.size() == 2)
            journal.Append(line.first, {f[0], f[1]});
        else if (f.size() == 3)
            journal.Append(line.first, {f[0], f[1], f[2]});
        else
            journal.Append(line.first, {f[0], f[1], f[2], f[3]});
    }
}

class InstallJournalTest : public CTestDirectoryTest
{
protected:
    void SetUp() override
    {
        CTestDirectoryTest::SetUp();
        m_log = InDir("Velmopi.log");
        for (const char* pszDirectory : {"dest\\", "new\\"})
            ASSERT_TRUE(CFilePath(InDir(pszDirectory)).CreateDirectories(TRUE));
    }

    // A journal as a run into dest\ (destination 0) and the System directory
    // (-3) starts it, then the records given.
    void WriteJournal(const std::function<void(CInstallJournal&)>& fnRecords, LPCTSTR lpszFolder = "dest\\")
    {
        CInstallJournal journal(m_log);
        ASSERT_EQ(journal.Open(TRUE), CInstallJournal::OPENED);
        journal.Append(JOURNAL_DIRECTORY, {"0", InDir(lpszFolder)});
        journal.Append(JOURNAL_DIRECTORY, {"-3", SystemPath("")});
        journal.Append(JOURNAL_SECTION_RECORD, {"destinations", "0", "|-1|" + InDir(lpszFolder)});
        journal.Append(JOURNAL_SECTION_RECORD, {"groups", "Main", "|Program|1|1|1"});
        fnRecords(journal);
    }

    static CString SystemPath(LPCTSTR lpszName)
    {
        CFilePath path(CFilePath::SYSTEM_FOLDER);
        path.SetFileName(lpszName);
        return path.GetPath();
    }

    CString LogLine(LPCTSTR lpszSection, LPCTSTR lpszKey) const
    {
        char szValue[512] = "";
        ::GetPrivateProfileStringA(lpszSection, lpszKey, "", szValue, sizeof szValue, m_log.GetPath());
        return szValue;
    }

    CFilePath m_log;
};

// What a run ended at each step of a file leaves, and what the merge makes
// of it: the temporary file 0a1b2c3d.txt of a.txt in dest\.
struct CSettleCase {
    const char* pszName;
    CJournalLines records;
    bool bTemporaryThere;   // before the merge
    const char* pszTarget;  // the target's bytes before the merge, or null
    const char* pszRecord;  // the log's record afterwards ("" none)
    bool bTemporaryLeft;    // the temporary file afterwards
    const char* pszTargetAfter;
};

const CSettleCase kSettleCases[] = {
    {"AnnouncedThenEnded", {{JOURNAL_TEMPORARY, {"0", kTemporary}}}, true, nullptr, "", false, nullptr},
    {"RecordedBeforeItsMove",
     {{JOURNAL_TEMPORARY, {"0", kTemporary}}, {JOURNAL_FILE_RECORD, {"Main", "a.txt", "0|1|0", kTemporary}}},
     true, nullptr, "0|1|0", false, "new"},
    {"RecordedBesideTheCopyItWasToReplace",
     {{JOURNAL_TEMPORARY, {"0", kTemporary}}, {JOURNAL_FILE_RECORD, {"Main", "a.txt", "0|1|1", kTemporary}}},
     true, "old", "", false, "old"},
    {"MovedBeforeItWasSettled",
     {{JOURNAL_TEMPORARY, {"0", kTemporary}}, {JOURNAL_FILE_RECORD, {"Main", "a.txt", "0|1|0", kTemporary}}},
     false, "new", "0|1|0", false, "new"},
    {"Settled",
     {{JOURNAL_TEMPORARY, {"0", kTemporary}},
      {JOURNAL_FILE_RECORD, {"Main", "a.txt", "0|1|0", kTemporary}},
      {JOURNAL_SETTLED, {kTemporary}}},
     false, "new", "0|1|0", false, "new"},
    {"KeptCopyBeforeTheTemporaryWent",
     {{JOURNAL_TEMPORARY, {"0", kTemporary}}, {JOURNAL_FILE_RECORD, {"Main", "a.txt", "0|0|0", kTemporary}}},
     true, "newer", "0|0|0", false, "newer"},
    {"WithdrawnAfterAFailure",
     {{JOURNAL_TEMPORARY, {"0", kTemporary}},
      {JOURNAL_FILE_RECORD, {"Main", "a.txt", "0|1|0", kTemporary}},
      {JOURNAL_WITHDRAWN, {kTemporary}}},
     true, nullptr, "", false, nullptr},
    {"NameTakenByAnotherFile", {{JOURNAL_TEMPORARY, {"0", kTemporary}}, {JOURNAL_NAME_TAKEN, {kTemporary}}}, true,
     nullptr, "", true, nullptr},
    {"NewUnderItsOwnNameNotFinished", {{JOURNAL_NEW_UNDER_OWN_NAME, {"0", "a.txt"}}}, false, "half", "", false,
     nullptr},
    {"NewUnderItsOwnNameRecorded",
     {{JOURNAL_NEW_UNDER_OWN_NAME, {"0", "a.txt"}}, {JOURNAL_FILE_RECORD, {"Main", "a.txt", "0|1|0", "a.txt"}}},
     false, "new", "0|1|0", false, "new"},
    {"HandedToTheRestart",
     {{JOURNAL_TEMPORARY, {"0", kTemporary}},
      {JOURNAL_FILE_RECORD, {"Main", "a.txt", "0|0|1", kTemporary}},
      {JOURNAL_HANDED_OVER, {kTemporary}}},
     true, "in use", "0|0|1", true, "in use"},
};

class SettleTest : public InstallJournalTest, public ::testing::WithParamInterface<CSettleCase>
{
};

TEST_P(SettleTest, EachTemporaryFileIsSettledAsItsRecordsSay)
{
    const CSettleCase& c = GetParam();
    const CString strTemporary = InDir("dest\\") + kTemporary;
    if (c.bTemporaryThere)
        WriteBytes(strTemporary, "new");
    if (c.pszTarget != nullptr)
        WriteBytes(InDir("dest\\a.txt"), c.pszTarget);
    WriteJournal([&](CInstallJournal& journal) { AppendLines(journal, c.records); });
    RecoverInstallJournal(m_log);

    EXPECT_STREQ(LogLine("Main", "a.txt"), c.pszRecord);
    EXPECT_EQ(FileExists(strTemporary), c.bTemporaryLeft);
    bool bTarget = false;
    const std::string strTarget = ReadBytes(InDir("dest\\a.txt"), &bTarget);
    EXPECT_EQ(bTarget, c.pszTargetAfter != nullptr);
    EXPECT_EQ(strTarget, c.pszTargetAfter != nullptr ? c.pszTargetAfter : "");
    EXPECT_FALSE(FileExists(InDir("Velmopi.jnl")));
    // The run never finished: it names its folder, the log having none.
    EXPECT_STREQ(LogLine("destinations", "0"), "|-1|" + InDir("dest\\"));
    for (const auto& move : ReadDelayedMoves())
        EXPECT_EQ(move.first.find(static_cast<LPCTSTR>(strTemporary)), std::string::npos) << move.first;
}

INSTANTIATE_TEST_SUITE_P(StepsOfAFile, SettleTest, ::testing::ValuesIn(kSettleCases),
                         [](const ::testing::TestParamInfo<CSettleCase>& info) { return info.param.pszName; });

// Ended between the record of a replacement at the restart and the end of
// its hand-over: the temporary file is never deleted, and the hand-over is
// done (again), so that the restart puts it in place.
TEST_F(InstallJournalTest, AHandOverToTheRestartThatMayNotBeCompleteIsCompleted)
{
    const CString strTemporary = InDir("dest\\") + kTemporary;
    WriteBytes(strTemporary, "new");
    WriteBytes(InDir("dest\\a.txt"), "in use");
    WriteJournal([&](CInstallJournal& journal) {
        journal.Append(JOURNAL_TEMPORARY, {"0", kTemporary});
        journal.Append(JOURNAL_FILE_RECORD, {"Main", "a.txt", "0|0|1", kTemporary});
    });
    const CDelayedMovesRestorer restorer;

    RecoverInstallJournal(m_log);

    EXPECT_STREQ(LogLine("Main", "a.txt"), "0|0|1");
    EXPECT_EQ(ReadBytes(strTemporary), "new");
    int nMoves = 0;
    for (const auto& move : ReadDelayedMoves()) {
        if (CString(move.first.c_str()).Right(strTemporary.GetLength()).CompareNoCase(strTemporary) != 0)
            continue;
        ++nMoves;
        EXPECT_STREQ(CString(move.second.c_str()).Right(InDir("dest\\a.txt").GetLength()), InDir("dest\\a.txt"));
    }
    EXPECT_EQ(nMoves, 1);
}

// A journal whose last line was cut, or with a line damaged in the middle:
// the other records count. A record can name no file to delete but one of
// the copy's own temporary files.
TEST_F(InstallJournalTest, ADamagedJournalLosesOnlyItsBadLinesAndDeletesNothingElse)
{
    WriteBytes(InDir("dest\\") + kTemporary, "left by the run");
    WriteBytes(InDir("dest\\11223344.txt"), "someone else's, named like ours");
    WriteBytes(InDir("dest\\victim.txt"), "the user's");
    WriteBytes(InDir("dest\\55667788.txt"), "a record aims it elsewhere");
    WriteJournal([&](CInstallJournal& journal) {
        journal.Append(JOURNAL_TEMPORARY, {"0", "55667788.txt"});
        journal.Append(JOURNAL_FILE_RECORD, {"Main", "..\\outside.txt", "0|1|0", "55667788.txt"});
        journal.Append(JOURNAL_TEMPORARY, {"0", "victim.txt"});
        journal.Append(JOURNAL_TEMPORARY, {"0", "..\\dest\\victim.txt"});
        journal.Append(JOURNAL_NEW_UNDER_OWN_NAME, {"0", "..\\dest\\victim.txt"});
        journal.Append(JOURNAL_TEMPORARY, {"0", kTemporary});
    });
    {
        // A damaged copy of a record, and one cut short, as the last line.
        HANDLE hFile = ::CreateFileA(InDir("Velmopi.jnl"), FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
        std::string strBad = static_cast<const char*>(EncodeJournalRecord(JOURNAL_TEMPORARY, {"0", "11223344.txt"}));
        strBad[3] = '9';
        strBad += static_cast<const char*>(EncodeJournalRecord(JOURNAL_TEMPORARY, {"0", "11223344.txt"}));
        strBad.resize(strBad.size() - 2);
        DWORD dwWritten = 0;
        ::WriteFile(hFile, strBad.data(), static_cast<DWORD>(strBad.size()), &dwWritten, nullptr);
        ::CloseHandle(hFile);
    }

    RecoverInstallJournal(m_log);

    EXPECT_EQ(FilesBelow(InDir("dest\\")), (std::set<std::string>{"11223344.txt", "victim.txt"}));
    EXPECT_FALSE(FileExists(InDir("outside.txt")));
    EXPECT_STREQ(LogLine("Main", "..\\outside.txt"), "");
    EXPECT_FALSE(FileExists(InDir("Velmopi.jnl")));
}

// A name of the run announced again under its own name (a second group's
// file of that name, in a directory that held nothing when the run came to
// it) finds the file that the run put there earlier: the announcement was
// not followed by a file of its own, and the file in place stays.
TEST_F(InstallJournalTest, AFileTheRunPutInPlaceOutlivesALaterAnnouncementOfItsName)
{
    const std::vector<CJournalLines> placings = {
        {{JOURNAL_NEW_UNDER_OWN_NAME, {"0", "a.txt"}}, {JOURNAL_FILE_RECORD, {"Main", "a.txt", "0|1|0", "a.txt"}}},
        {{JOURNAL_TEMPORARY, {"0", kTemporary}},
         {JOURNAL_FILE_RECORD, {"Main", "a.txt", "0|1|0", kTemporary}},
         {JOURNAL_SETTLED, {kTemporary}}},
    };
    for (const auto& placing : placings) {
        SCOPED_TRACE(placing.size());
        WriteBytes(InDir("dest\\a.txt"), "placed by the run");
        WriteJournal([&](CInstallJournal& journal) {
            AppendLines(journal, placing);
            journal.Append(JOURNAL_NEW_UNDER_OWN_NAME, {"0", "a.txt"});
        });

        RecoverInstallJournal(m_log);

        EXPECT_EQ(ReadBytes(InDir("dest\\a.txt")), "placed by the run");
        EXPECT_STREQ(LogLine("Main", "a.txt"), "0|1|0");
        ::DeleteFileA(m_log.GetPath());
    }
}

// A hand-edited journal whose directory record aims at the Windows or the
// System directory, a drive's root or a relative path: no run writes a file
// under its own name there (none of them is a folder the run starts empty),
// so a record naming one there deletes nothing.
TEST_F(InstallJournalTest, AnOwnNameRecordAimedAtAnotherPlaceDeletesNothing)
{
    const CString strWindows = CFilePath(CFilePath::WINDOWS_FOLDER).GetPath();
    const CString strSystem = CFilePath(CFilePath::SYSTEM_FOLDER).GetPath();
    const CString strRoot = InDir("").Left(3);
    // Directory record, and where the file it names lies.
    const std::pair<CString, CString> places[] = {{strWindows, strWindows},
                                                  {strSystem, strSystem},
                                                  {strRoot, strRoot},
                                                  {"dest\\", InDir("dest\\")}};
    ASSERT_TRUE(::SetCurrentDirectoryA(InDir("")));
    for (const auto& place : places) {
        const CString& strDirectory = place.first;
        SCOPED_TRACE(static_cast<LPCTSTR>(strDirectory));
        const CString strVictim = place.second + "velmovic.txt";
        WriteBytes(strVictim, "another program's");
        {
            CInstallJournal journal(m_log);
            ASSERT_EQ(journal.Open(TRUE), CInstallJournal::OPENED);
            journal.Append(JOURNAL_DIRECTORY, {"0", strDirectory});
            journal.Append(JOURNAL_NEW_UNDER_OWN_NAME, {"0", "velmovic.txt"});
        }

        RecoverInstallJournal(m_log);

        EXPECT_EQ(ReadBytes(strVictim), "another program's");
        ::DeleteFileA(strVictim);
        ::DeleteFileA(m_log.GetPath());
    }
    ::SetCurrentDirectoryA(strWindows);
}

// Journals forged with well-formed lines: a journal is checksummed, not
// signed, so its merge may only ever undo this product's own work. Its
// directories count only where they are the log's or the run's own (as its
// section records, checked as the log's loader checks them, give them); a
// file is moved or deleted only under a name of the copy's own form beside
// its target; section records go into the log only as its loaders take them.
// The user's thesis.doc lies in user\, a folder no install put there.
struct CForgedCase {
    const char* pszName;
    CJournalLines records;
};

// Stands for the user's folder in the forged lines.
const char kUserFolder[] = "<user>";

const CForgedCase kForgedCases[] = {
    // A user's file without a temporary name renamed into the install.
    {"RenameOfAFileNotTheRunsOwn",
     {{JOURNAL_DIRECTORY, {"5", kUserFolder}},
      {JOURNAL_TEMPORARY, {"5", "thesis.doc"}},
      {JOURNAL_FILE_RECORD, {"Main", "thesis.doc", "0|1|0", "thesis.doc"}}}},
    // A record of the Windows directory, and of an id no install has, whose
    // directory is the user's folder: the removal would delete it there.
    {"RecordOfAMachineFolderMovedElsewhere",
     {{JOURNAL_DIRECTORY, {"-2", kUserFolder}},
      {JOURNAL_TEMPORARY, {"-2", "0a1b2c3d.doc"}},
      {JOURNAL_FILE_RECORD, {"Main", "thesis.doc", "-2|1|0", "0a1b2c3d.doc"}},
      {JOURNAL_SETTLED, {"0a1b2c3d.doc"}}}},
    {"RecordOfAnIdNoInstallHas",
     {{JOURNAL_DIRECTORY, {"-7", kUserFolder}},
      {JOURNAL_TEMPORARY, {"-7", "0a1b2c3d.doc"}},
      {JOURNAL_FILE_RECORD, {"Main", "thesis.doc", "-7|1|0", "0a1b2c3d.doc"}},
      {JOURNAL_SETTLED, {"0a1b2c3d.doc"}}}},
    // Section records that no loader of the log takes.
    {"SectionRecordsTheLogsLoadersRefuse",
     {{JOURNAL_SECTION_RECORD, {"Main", "thesis.doc", "5|1|0"}},
      {JOURNAL_SECTION_RECORD, {"destinations", "-2", "|-1|<user>"}},
      {JOURNAL_SECTION_RECORD, {"destinations", "5", "|-1|C:\\"}},
      {JOURNAL_SECTION_RECORD, {"groups", "destinations", "|Program|1|1|1"}},
      {JOURNAL_FILE_RECORD, {"destinations", "thesis.doc", "0|1|0", "0a1b2c3d.doc"}}}},
    // A directory record alone naming any folder, where an announced new
    // file under its own name, never recorded, would be deleted.
    {"DirectoryRecordNamingAnyFolder",
     {{JOURNAL_DIRECTORY, {"1", kUserFolder}}, {JOURNAL_NEW_UNDER_OWN_NAME, {"1", "thesis.doc"}}}},
};

class ForgedJournalTest : public InstallJournalTest, public ::testing::WithParamInterface<CForgedCase>
{
};

TEST_P(ForgedJournalTest, UndoesNothingButTheRunsOwnWork)
{
    const CString strUserFolder = InDir("user\\");
    ASSERT_TRUE(CFilePath(strUserFolder).CreateDirectories(TRUE));
    const CString strThesis = strUserFolder + "thesis.doc";
    WriteBytes(strThesis, "the user's");
    WriteBytes(strUserFolder + "0a1b2c3d.doc", "the user's too");
    CJournalLines records = GetParam().records;
    // Folders are forged in full.
    for (auto& record : records) {
        for (CString& strField : record.second) {
            const int nAt = strField.Find(kUserFolder);
            if (nAt >= 0)
                strField = strField.Left(nAt) + strUserFolder + strField.Mid(nAt + static_cast<int>(strlen(kUserFolder)));
        }
    }
    WriteJournal([&](CInstallJournal& journal) { AppendLines(journal, records); });

    RecoverInstallJournal(m_log);

    EXPECT_EQ(FilesBelow(strUserFolder), (std::set<std::string>{"0a1b2c3d.doc", "thesis.doc"}));
    EXPECT_EQ(ReadBytes(strThesis), "the user's");
    EXPECT_TRUE(FilesBelow(InDir("dest\\")).empty());
    const std::string strLog = ReadBytes(m_log.GetPath());
    EXPECT_EQ(strLog.find("thesis.doc"), std::string::npos) << strLog;
    EXPECT_EQ(strLog.find(static_cast<LPCTSTR>(strUserFolder)), std::string::npos) << strLog;
    EXPECT_STREQ(LogLine("groups", "destinations"), "");
    EXPECT_STREQ(LogLine("destinations", "5"), "");
    // The run's own sections still go in.
    EXPECT_STREQ(LogLine("destinations", "0"), "|-1|" + InDir("dest\\"));
    EXPECT_FALSE(FileExists(InDir("Velmopi.jnl")));
}

INSTANTIATE_TEST_SUITE_P(Cases, ForgedJournalTest, ::testing::ValuesIn(kForgedCases),
                         [](const ::testing::TestParamInfo<CForgedCase>& info) { return info.param.pszName; });

// A removal started while an install copies would remove the files of the
// log that the install is replacing, and the install would then log files
// that are gone: it stops before it reads the log, the install's journal
// left alone.
TEST_F(InstallJournalTest, ARemovalDoesNotStartWhileAnInstallCopies)
{
    CInstallJournal copying(m_log);
    ASSERT_EQ(copying.Open(TRUE), CInstallJournal::OPENED);
    copying.Append(JOURNAL_DIRECTORY, {"0", InDir("dest\\")});
    copying.Append(JOURNAL_TEMPORARY, {"0", kTemporary});
    WriteBytes(InDir("dest\\") + kTemporary, "being written");

    try {
        RecoverInstallJournal(m_log);
        ADD_FAILURE() << "the removal went on";
    } catch (CException* e) {
        CExceptionGuard guard(e);
        ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(CFileException)));
        EXPECT_EQ(static_cast<CFileException*>(e)->m_cause, CFileException::sharingViolation);
    }
    EXPECT_TRUE(FileExists(InDir("dest\\") + kTemporary));
    EXPECT_EQ(copying.ReadRecords().size(), 2u);
}

// The log describes an install in old\; a second install into new\ was
// ended before it finished. The log keeps describing the first install (its
// removal still finds every file); the second run's temporary file goes
// where it was made, and its records of files in new\ are not put where they
// would name old\'s files. Its shared file of the System directory counts
// (a name of its own: the System directory and the counts are the whole
// prefix's, shared with the tests that run beside it).
TEST_F(InstallJournalTest, AnUnfinishedRunElsewhereLeavesTheLogWithTheInstallItDescribes)
{
    WriteBytes(m_log.GetPath(), "[destinations]\r\n0=|-1|" + std::string(InDir("dest\\")) +
                                    "\r\n[groups]\r\nMain=|Program|1|1|1\r\n[Main]\r\na.txt=0|1|0\r\n");
    const CString strCount = SystemPath("velmoelw.dll");
    WriteBytes(InDir("new\\") + kTemporary, "half written");
    WriteBytes(InDir("new\\b.txt"), "placed by the second run");
    WriteJournal(
        [&](CInstallJournal& journal) {
            journal.Append(JOURNAL_TEMPORARY, {"0", "22334455.txt"});
            journal.Append(JOURNAL_FILE_RECORD, {"Main", "b.txt", "0|1|0", "22334455.txt"});
            journal.Append(JOURNAL_SETTLED, {"22334455.txt"});
            journal.Append(JOURNAL_TEMPORARY, {"-3", "44556677.dll"});
            journal.Append(JOURNAL_FILE_RECORD, {"Main", "velmoelw.dll", "-3|1|0", "44556677.dll"});
            journal.Append(JOURNAL_SETTLED, {"44556677.dll"});
            journal.Append(JOURNAL_TEMPORARY, {"0", kTemporary});
        },
        "new\\");

    RecoverInstallJournal(m_log);

    EXPECT_STREQ(LogLine("destinations", "0"), "|-1|" + InDir("dest\\"));
    EXPECT_STREQ(LogLine("Main", "a.txt"), "0|1|0");
    EXPECT_STREQ(LogLine("Main", "b.txt"), "");
    EXPECT_STREQ(LogLine("Main", "velmoelw.dll"), "-3|1|0");
    EXPECT_FALSE(FileExists(InDir("new\\") + kTemporary));
    CSharedDllCount count(strCount);
    EXPECT_EQ(count.GetValue(), 1u);
    count.DecrementAndSave();
}

// The count of a shared file is announced in the journal with the value it
// had before it is raised. A merge ended between the two, and done again,
// raises it once; one ended after both raises nothing more.
TEST_F(InstallJournalTest, ASharedCountIsRaisedOnceHoweverOftenTheMergeIsDone)
{
    const CString strCount = SystemPath("velmoshr.dll");
    for (bool bRaisedBeforeTheEnd : {false, true}) {
        SCOPED_TRACE(bRaisedBeforeTheEnd);
        {
            CSharedDllCount count(strCount);
            count.IncrementAndSave();  // another product's use
            if (bRaisedBeforeTheEnd)
                count.IncrementAndSave();
        }
        WriteJournal([&](CInstallJournal& journal) {
            journal.Append(JOURNAL_TEMPORARY, {"-3", "33445566.dll"});
            journal.Append(JOURNAL_FILE_RECORD, {"Main", "velmoshr.dll", "-3|1|0", "33445566.dll"});
            journal.Append(JOURNAL_SETTLED, {"33445566.dll"});
            journal.Append(JOURNAL_COUNTED, {"Main", "velmoshr.dll", "1"});
        });

        RecoverInstallJournal(m_log);
        RecoverInstallJournal(m_log);

        CSharedDllCount count(strCount);
        EXPECT_EQ(count.GetValue(), 2u);
        count.DecrementAndSave();
        count.DecrementAndSave();
    }
}

// Temporary files that an earlier merge could not delete wait in the log's
// section "temporary files"; the next run deletes them in the directory of
// the log's own destination, and only names of the copy's form.
TEST_F(InstallJournalTest, TheLogsTemporaryFilesGoWhereTheLogPutsThem)
{
    WriteBytes(m_log.GetPath(), "[destinations]\r\n0=|-1|" + std::string(InDir("dest\\")) +
                                    "\r\n[temporary files]\r\n" + kTemporary + "=0\r\nvictim.txt=0\r\n");
    WriteBytes(InDir("dest\\") + kTemporary, "left behind");
    WriteBytes(InDir("dest\\victim.txt"), "the user's");

    RecoverInstallJournal(m_log);

    EXPECT_EQ(FilesBelow(InDir("dest\\")), std::set<std::string>{"victim.txt"});
    EXPECT_EQ(ReadBytes(m_log.GetPath()).find("temporary files"), std::string::npos);
}

} // namespace
