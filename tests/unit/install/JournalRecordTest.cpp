// The journal's lines: what is written comes back field for field, whatever
// the fields hold, and a line that is cut or damaged is passed over without
// taking any other record with it.
#include "JournalRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

std::string Line(EJournalKind kind, std::initializer_list<CString> fields)
{
    return static_cast<const char*>(EncodeJournalRecord(kind, fields));
}

std::vector<CJournalRecord> Decode(const std::string& strJournal, int* pnPassedOver = nullptr)
{
    return DecodeJournal(strJournal.data(), strJournal.size(), pnPassedOver);
}

TEST(JournalRecord, FieldsComeBackAsTheyWereWritten)
{
    const CString astrFields[] = {"", "Program", "0|1|0", "C:\\Program Files\\Velmopi\\", "tab\there",
                                  "line\r\nend", "back\\slash\\t", "\xbf\xec\x5c"};
    std::string strJournal;
    for (const CString& strField : astrFields)
        strJournal += Line(JOURNAL_SECTION_RECORD, {"s", strField, "v"});
    strJournal += Line(JOURNAL_FINISHED, {});

    int nPassedOver = -1;
    const std::vector<CJournalRecord> records = Decode(strJournal, &nPassedOver);

    EXPECT_EQ(nPassedOver, 0);
    ASSERT_EQ(records.size(), std::size(astrFields) + 1);
    for (size_t n = 0; n < std::size(astrFields); n++) {
        EXPECT_EQ(records[n].chKind, JOURNAL_SECTION_RECORD);
        ASSERT_EQ(records[n].fields.size(), 3u);
        EXPECT_STREQ(records[n].Field(1), astrFields[n]);
        EXPECT_STREQ(records[n].Field(2), "v");
    }
    EXPECT_EQ(records.back().chKind, JOURNAL_FINISHED);
    EXPECT_TRUE(records.back().fields.empty());
    EXPECT_STREQ(records.back().Field(4), "");
}

// A writer ended in the middle of a line leaves it without its line end; a
// byte changed anywhere fails the line's checksum. Either way only that line
// is lost.
TEST(JournalRecord, ACutOrDamagedLineIsPassedOverAlone)
{
    const std::string strFirst = Line(JOURNAL_TEMPORARY, {"0", "0a1b2c3d.dll"});
    const std::string strSecond = Line(JOURNAL_SETTLED, {"0a1b2c3d.dll"});
    const std::string strThird = Line(JOURNAL_TEMPORARY, {"3", "11223344.dll"});
    for (size_t nCut = 0; nCut < strThird.size(); nCut++) {
        const std::vector<CJournalRecord> records = Decode(strFirst + strSecond + strThird.substr(0, nCut));
        ASSERT_EQ(records.size(), 2u) << nCut;
        EXPECT_EQ(records[1].chKind, JOURNAL_SETTLED);
    }
    for (size_t nByte = 0; nByte + 2 < strSecond.size(); nByte++) {
        std::string strDamaged = strSecond;
        strDamaged[nByte] = static_cast<char>(strDamaged[nByte] ^ 0x04);
        int nPassedOver = 0;
        const std::vector<CJournalRecord> records = Decode(strFirst + strDamaged + strThird, &nPassedOver);
        ASSERT_EQ(records.size(), 2u) << nByte;
        EXPECT_EQ(nPassedOver, 1) << nByte;
        EXPECT_STREQ(records[1].Field(1), "11223344.dll");
    }
    int nPassedOver = 0;
    EXPECT_TRUE(Decode("garbage\r\n\r\n\x01\x02", &nPassedOver).empty());
    EXPECT_EQ(nPassedOver, 3);
}

} // namespace
