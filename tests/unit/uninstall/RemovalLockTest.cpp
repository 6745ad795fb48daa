// A removal's hold on the install journal: a removal refused at its start
// changes nothing, an install's journal goes into the log only once the
// destinations are checked, and no other setup program takes the journal
// while the removal runs.
#include "CException.h"
#include "CInstallJournal.h"
#include "CInstallProfileException.h"
#include "CRemovalLock.h"
#include "InstallTestSupport.h"
#include "JournalRecord.h"
#include "RemovalFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace
{

const char kLogPath[] = "C:\\windows\\Velmopi.log";
const char kJournalPath[] = "C:\\windows\\Velmopi.jnl";
const char kInstallFolder[] = "C:\\plugins\\Velmopi\\";

std::string Line(EJournalKind kind, std::initializer_list<CString> fields)
{
    return static_cast<const char*>(EncodeJournalRecord(kind, fields));
}

// The cause of the CFileException* the call throws; -1 for none.
int FileErrorOf(const std::function<void()>& fnCall)
{
    try
    {
        fnCall();
    }
    catch (CException* e)
    {
        CExceptionGuard guard(e);
        return e->IsKindOf(RUNTIME_CLASS(CFileException)) ? static_cast<CFileException*>(e)->m_cause : -2;
    }
    return -1;
}

// Hand-edited logs and forged journals whose destinations would aim the
// removal at other places, each with temporary files to settle there:
// refused before the journal is merged or a temporary file deleted.
TEST(RemovalLock, ARefusedRemovalLeavesLogJournalAndFilesAsTheyWere)
{
    ASSERT_TRUE(CreateDirectoryA("C:\\plugins", nullptr));
    ASSERT_TRUE(CreateDirectoryA(kInstallFolder, nullptr));
    ASSERT_TRUE(CreateDirectoryA("C:\\other", nullptr));
    const std::string strSafeLog = "[destinations]\r\n0=Velmopi|-1|C:\\plugins\\Velmopi\\\r\n"
                                   "[groups]\r\nProgram=Program files||1|1|1\r\n[Program]\r\nnpdvi.dll=0|1|0\r\n";
    const std::string strTemporaryFiles = "[temporary files]\r\nDEADBEEF.txt=4\r\n0BADF00D.txt=-2\r\n";
    const struct
    {
        const char* pszName;
        std::string strLog;
        std::string strJournal;  // empty: none
    } cases[] = {
        {"root and a redefined Windows directory in the log",
         "[destinations]\r\n0=Velmopi|-1|C:\\plugins\\Velmopi\\\r\n4=X|-1|C:\\\r\n-2=W|-1|C:\\other\\\r\n"
             + strTemporaryFiles,
         ""},
        {"root among the journal's directories", strSafeLog,
         Line(JOURNAL_DIRECTORY, {"0", "C:\\plugins\\Velmopi\\"}) + Line(JOURNAL_DIRECTORY, {"4", "C:\\"})
             + Line(JOURNAL_TEMPORARY, {"4", "DEADBEEF.txt"})},
        {"Windows directory redefined by the journal", strSafeLog,
         Line(JOURNAL_DIRECTORY, {"-2", "C:\\other\\"}) + Line(JOURNAL_TEMPORARY, {"-2", "0BADF00D.txt"})},
        {"root among the journal's destination records", strSafeLog,
         Line(JOURNAL_SECTION_RECORD, {"destinations", "4", "X|-1|C:\\"})
             + Line(JOURNAL_TEMPORARY, {"4", "DEADBEEF.txt"})},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.pszName);
        WriteText("C:\\DEADBEEF.txt", "a user's");
        WriteText("C:\\other\\0BADF00D.txt", "another product's");
        WriteText(kLogPath, testCase.strLog);
        DeleteFileA(kJournalPath);
        if (!testCase.strJournal.empty())
            WriteText(kJournalPath, testCase.strJournal);
        {
            CRemovalLock lock{CFilePath(kLogPath)};
            EXPECT_EQ(ErrorCodeOf<CInstallProfileException>([&] { lock.TakeAndRecover(); }),
                      PROFILE_UNSAFE_DESTINATIONS);
        }
        EXPECT_EQ(ReadText(kLogPath), testCase.strLog);
        EXPECT_EQ(Exists(kJournalPath), !testCase.strJournal.empty());
        if (!testCase.strJournal.empty())
        {
            EXPECT_EQ(ReadText(kJournalPath), testCase.strJournal);
        }
        EXPECT_TRUE(Exists("C:\\DEADBEEF.txt"));
        EXPECT_TRUE(Exists("C:\\other\\0BADF00D.txt"));
    }
}

// An install ended from outside left its journal: merged into the log at the
// removal's start, its unfinished temporary file deleted. The journal is then
// held, so that neither an install nor another removal starts, until the
// removal ends and the emptied journal goes.
TEST(RemovalLock, MergesTheJournalAndHoldsItUntilTheRemovalEnds)
{
    ASSERT_TRUE(CreateDirectoryA("C:\\plugins", nullptr));
    ASSERT_TRUE(CreateDirectoryA(kInstallFolder, nullptr));
    WriteText("C:\\plugins\\Velmopi\\0A1B2C3D.dll", "half written");
    WriteText(kLogPath, "[destinations]\r\n0=Velmopi|-1|C:\\plugins\\Velmopi\\\r\n");
    WriteText(kJournalPath, Line(JOURNAL_DIRECTORY, {"0", kInstallFolder})
                                + Line(JOURNAL_TEMPORARY, {"0", "0A1B2C3D.dll"}));
    {
        CRemovalLock lock{CFilePath(kLogPath)};
        lock.TakeAndRecover();
        EXPECT_FALSE(Exists("C:\\plugins\\Velmopi\\0A1B2C3D.dll"));
        EXPECT_EQ(FileErrorOf([] { CInstallJournal(CFilePath(kLogPath)).Open(FALSE); }),
                  CFileException::sharingViolation);
        EXPECT_EQ(FileErrorOf([] { CRemovalLock(CFilePath(kLogPath)).TakeAndRecover(); }),
                  CFileException::sharingViolation);
    }
    EXPECT_FALSE(Exists(kJournalPath));

    // Without a journal to merge, one is made to hold, and goes at the end.
    {
        CRemovalLock lock{CFilePath(kLogPath)};
        lock.TakeAndRecover();
        EXPECT_EQ(FileErrorOf([] { CInstallJournal(CFilePath(kLogPath)).Open(TRUE); }),
                  CFileException::sharingViolation);
    }
    EXPECT_FALSE(Exists(kJournalPath));
}

// An install copying holds the journal: the removal does not start, and
// leaves the log and the install's journal alone.
TEST(RemovalLock, ARemovalDoesNotStartWhileAnInstallCopies)
{
    const std::string strLog = "[destinations]\r\n0=Velmopi|-1|C:\\plugins\\Velmopi\\\r\n"
                               "[temporary files]\r\n0A1B2C3D.dll=0\r\n";
    ASSERT_TRUE(CreateDirectoryA("C:\\plugins", nullptr));
    ASSERT_TRUE(CreateDirectoryA(kInstallFolder, nullptr));
    WriteText("C:\\plugins\\Velmopi\\0A1B2C3D.dll", "left over");
    WriteText(kLogPath, strLog);
    CInstallJournal install{CFilePath(kLogPath)};
    ASSERT_EQ(install.Open(TRUE), CInstallJournal::OPENED);
    install.Append(JOURNAL_DIRECTORY, {"0", kInstallFolder});

    EXPECT_EQ(FileErrorOf([] { CRemovalLock(CFilePath(kLogPath)).TakeAndRecover(); }),
              CFileException::sharingViolation);
    EXPECT_EQ(ReadText(kLogPath), strLog);
    EXPECT_TRUE(Exists("C:\\plugins\\Velmopi\\0A1B2C3D.dll"));
    EXPECT_EQ(install.ReadRecords().size(), 1u);
}

} // namespace
