// Names in a double-byte code page, as the install log keeps them: run once
// on a Korean system (code page 949) and once on a Japanese one (932). A
// double-byte character whose trail byte is an ASCII letter is never taken
// for that letter: the log's image, the journal merge and the platform's
// own profile functions agree, name by name, on what is one record.
#include "CInstallJournal.h"
#include "CProfileImage.h"
#include "InstallJournalMerge.h"
#include "InstallTestSupport.h"

#include <vector>

namespace
{

enum EExpected { SAME, DISTINCT, AS_THE_SYSTEM_SAYS };

struct CNamePair {
    const char* pszWritten;
    const char* pszAsked;
    EExpected expected;
};

// 949: 0x81 0x41 and 0x81 0x61 are two Hangul syllables (trail bytes "A" and
// "a"), 0xA3 0xC1 and 0xA3 0xE1 full-width A and a.
const CNamePair kKorean[] = {
    {"\x81\x41.txt", "\x81\x61.txt", DISTINCT},
    {"\x81\x5A", "\x81\x7A", DISTINCT},
    {"\x81\x41READ.TXT", "\x81\x41read.txt", SAME},
    {"\xA3\xC1", "\xA3\xE1", AS_THE_SYSTEM_SAYS},
};
// 932: 0x83 0x41 and 0x83 0x61 are two Katakana (trail bytes "A" and "a"),
// 0x82 0x60 and 0x82 0x81 full-width A and a.
const CNamePair kJapanese[] = {
    {"\x83\x41.txt", "\x83\x61.txt", DISTINCT},
    {"\x83\x5A", "\x83\x7A", DISTINCT},
    {"\x83\x41READ.TXT", "\x83\x41read.txt", SAME},
    {"\x82\x60", "\x82\x81", AS_THE_SYSTEM_SAYS},
};

class CodePageNamesTest : public CTestDirectoryTest
{
protected:
    std::vector<CNamePair> PairsOfThisCodePage() const
    {
        switch (GetACP()) {
        case 949:
            return std::vector<CNamePair>(std::begin(kKorean), std::end(kKorean));
        case 932:
            return std::vector<CNamePair>(std::begin(kJapanese), std::end(kJapanese));
        default:
            ADD_FAILURE() << "runs on code page 949 or 932, not " << GetACP();
            return {};
        }
    }

    // Whether the platform finds the value under that section and key of
    // a new file of that text.
    bool SystemFinds(const CString& strText, const CString& strSection, const CString& strKey)
    {
        // A file of its own each time: the platform keeps the last file it
        // read and may not see it rewritten within the same instant.
        const CString strPath = InDir("") + CString(std::to_string(m_nFiles++).c_str()) + ".ini";
        WriteBytes(strPath, static_cast<const char*>(strText));
        char szValue[16] = "";
        ::GetPrivateProfileStringA(strSection, strKey, "", szValue, sizeof szValue, strPath);
        return szValue[0] == '1';
    }

    int m_nFiles = 0;
};

TEST_F(CodePageNamesTest, TheLogImageFindsKeysAndSectionsExactlyAsTheSystemDoes)
{
    for (const CNamePair& pair : PairsOfThisCodePage()) {
        SCOPED_TRACE(pair.pszAsked);
        CProfileImage image;
        CString strValue;

        const CString strKeyText = CString("[s]\r\n") + pair.pszWritten + "=1\r\n";
        const bool bKeyFound = SystemFinds(strKeyText, "s", pair.pszAsked);
        if (pair.expected != AS_THE_SYSTEM_SAYS) {
            EXPECT_EQ(bKeyFound, pair.expected == SAME);
        }
        image.SetText(strKeyText);
        EXPECT_EQ(image.Lookup("s", pair.pszAsked, strValue) != FALSE, bKeyFound);

        const CString strSectionText = CString("[") + pair.pszWritten + "]\r\nk=1\r\n";
        const bool bSectionFound = SystemFinds(strSectionText, pair.pszAsked, "k");
        if (pair.expected != AS_THE_SYSTEM_SAYS) {
            EXPECT_EQ(bSectionFound, pair.expected == SAME);
        }
        image.SetText(strSectionText);
        EXPECT_EQ(image.Lookup(pair.pszAsked, "k", strValue) != FALSE, bSectionFound);
    }
}

// Two members of one group whose names differ only in a trail byte are two
// files: a run ended after both were in place leaves a log with two
// records, so that the removal finds both.
TEST_F(CodePageNamesTest, TheJournalMergeKeepsARecordForEachOfTwoSuchFiles)
{
    const CNamePair pair = PairsOfThisCodePage().at(0);
    const CFilePath log(InDir("Velmopi.log"));
    ASSERT_TRUE(CFilePath(InDir("dest\\")).CreateDirectories(TRUE));
    {
        CInstallJournal journal(log);
        ASSERT_EQ(journal.Open(TRUE), CInstallJournal::OPENED);
        journal.Append(JOURNAL_DIRECTORY, {"0", InDir("dest\\")});
        journal.Append(JOURNAL_SECTION_RECORD, {"destinations", "0", "|-1|" + InDir("dest\\")});
        journal.Append(JOURNAL_SECTION_RECORD, {"groups", "Main", "|Program|1|1|1"});
        for (const char* pszName : {pair.pszWritten, pair.pszAsked}) {
            WriteBytes(InDir("dest\\") + pszName, pszName);
            journal.Append(JOURNAL_NEW_UNDER_OWN_NAME, {"0", pszName});
            journal.Append(JOURNAL_FILE_RECORD, {"Main", pszName, "0|1|0", pszName});
        }
    }
    RecoverInstallJournal(log);

    for (const char* pszName : {pair.pszWritten, pair.pszAsked}) {
        char szValue[32] = "";
        ::GetPrivateProfileStringA("Main", pszName, "", szValue, sizeof szValue, log.GetPath());
        EXPECT_STREQ(szValue, "0|1|0") << pszName;
        EXPECT_EQ(ReadBytes(InDir("dest\\") + pszName), pszName);
    }
}

}  // namespace
