// What the install log receives besides the install records: event lines
// and the license date. Time comes from a clock of the test's own.
#include "CClock.h"
#include "CProfileSection.h"
#include "CUserInfo.h"
#include "LogEvent.h"
#include "ProfileFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A clock whose local time and tick count are fixed when it is built, so the keys and dates
// computed from it are known before the call.
class CFixedClock : public CClock
{
public:
    CFixedClock(WORD wYear, WORD wMonth, WORD wDay, WORD wHour, WORD wMinute, WORD wSecond,
                DWORD dwTick)
        : m_dwTick(dwTick)
    {
        m_time.wYear = wYear;
        m_time.wMonth = wMonth;
        m_time.wDay = wDay;
        m_time.wHour = wHour;
        m_time.wMinute = wMinute;
        m_time.wSecond = wSecond;
    }
    void GetLocalTime(SYSTEMTIME& rTime) const override { rTime = m_time; }
    DWORD GetTickCount() const override { return m_dwTick; }

private:
    // Value-initialised so the fields the constructor leaves alone, such as the milliseconds and
    // the day of the week, read as zero.
    SYSTEMTIME m_time{};
    DWORD m_dwTick;
};

// The key is hh:mm:ss followed by the tick count modulo 10000 in four digits: 123456 gives 0456,
// 4294967295 gives 0295 and 1000 gives 0000.
TEST(LogEvent, KeysAreTimeOfDayAndTickInFourDigits)
{
    const struct {
        WORD wHour, wMinute, wSecond;
        DWORD dwTick;
        const char* pszKey;
    } kCases[] = {
        {9, 5, 7, 123456, "09:05:07:0456"},
        {9, 5, 7, 7, "09:05:07:0007"},
        {23, 59, 59, 4294967295u, "23:59:59:0295"},
        {0, 0, 0, 1000, "00:00:00:0000"},
    };
    CProfileFixture fixture;
    const CFilePath log = fixture.PathOf("Velmopi.log");
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.pszKey);
        const CFixedClock clock(1997, 6, 5, test.wHour, test.wMinute, test.wSecond, test.dwTick);
        // The return value is the length of the message written: the 9 characters of "event at "
        // plus the 13 of the key make 22.
        EXPECT_EQ(22, LogEvent(log, clock, "event at %s", test.pszKey));
        EXPECT_STREQ(CString("event at ") + test.pszKey, ValueOf(log, "Events", test.pszKey));
    }
    // All four times differ, so each event kept a key of its own.
    EXPECT_EQ(4u, KeysOf(log, "Events").size());
}

// Ticks 5001, 2 and 3002 reduce to 0001, 0002 and 0002, so the first event replaces the earlier
// run's line and the third replaces the second.
TEST(LogEvent, AnEventWithTheSameKeyReplacesTheEarlierOne)
{
    CProfileFixture fixture;
    const CFilePath log = fixture.Write("Velmopi.log", "[Events]\n14:00:00:0001=earlier run\n");
    LogEvent(log, CFixedClock(1997, 6, 5, 14, 0, 0, 5001), "Could not write SMS status.");
    LogEvent(log, CFixedClock(1997, 6, 5, 14, 0, 0, 2), "second");
    LogEvent(log, CFixedClock(1997, 6, 5, 14, 0, 0, 3002), "third");
    // A replaced key keeps its place in the section; only 0002 is added.
    EXPECT_EQ((std::vector<CString>{"14:00:00:0001", "14:00:00:0002"}), KeysOf(log, "Events"));
    EXPECT_STREQ("Could not write SMS status.", ValueOf(log, "Events", "14:00:00:0001"));
    EXPECT_STREQ("third", ValueOf(log, "Events", "14:00:00:0002"));
}

TEST(LogEvent, LongMessagesAreCutAt511Characters)
{
    CProfileFixture fixture;
    const CFilePath log = fixture.PathOf("Velmopi.log");
    const CString strLong('m', 700);
    const CFixedClock clock(1997, 6, 5, 10, 0, 0, 0);
    // A 700-character message returns MAX_EVENT_MESSAGE rather than 700.
    EXPECT_EQ(MAX_EVENT_MESSAGE, LogEvent(log, clock, "%s", static_cast<const char*>(strLong)));
    // Read back in full through the platform (past the 256-byte item buffer).
    char szValue[1024];
    const DWORD nLength = GetPrivateProfileStringA("Events", "10:00:00:0000", "", szValue,
                                                   sizeof szValue, log.GetPath());
    // The platform's count leaves out the terminating NUL, so exactly 511 characters were stored.
    EXPECT_EQ(511u, nLength);
    EXPECT_STREQ(strLong.Left(511), szValue);
}

TEST(LogEvent, TheSystemClockGivesAKeyOfTheSameForm)
{
    CProfileFixture fixture;
    const CFilePath log = fixture.PathOf("Velmopi.log");
    // 27 is the length of the message text.
    EXPECT_EQ(27, LogEvent(log, "Could not write SMS status."));
    const std::vector<CString> keys = KeysOf(log, "Events");
    ASSERT_EQ(1u, keys.size());
    const CString& strKey = keys[0];
    ASSERT_EQ(13, strKey.GetLength()) << strKey;
    // Colons stand only at indexes 2, 5 and 8 of the 13 characters, the form hh:mm:ss:tttt.
    for (int nIndex = 0; nIndex < 13; nIndex++)
        EXPECT_EQ(nIndex % 3 == 2 && nIndex < 9, strKey[nIndex] == ':') << strKey;
}

// The date is month/day/two-digit year with no leading zero on month or day; the year 2005 keeps
// its zero as 05.
TEST(UserInfo, WritesTheLicenseWithTodaysDate)
{
    const struct {
        WORD wYear, wMonth, wDay;
        const char* pszDate;
    } kDates[] = {
        {1997, 6, 5, "6/5/97"},
        {1999, 12, 31, "12/31/99"},
        {2005, 1, 9, "1/9/05"},
    };
    CProfileFixture fixture;
    for (const auto& date : kDates) {
        SCOPED_TRACE(date.pszDate);
        // The same file each round, so each Write rewrites the section instead of adding keys, and
        // there are three keys every time.
        const CFilePath profile = fixture.PathOf("SETUP.ini");
        CUserInfo info;
        info.Write(profile, CFixedClock(date.wYear, date.wMonth, date.wDay, 12, 0, 0, 0));
        EXPECT_STREQ(date.pszDate, info.m_strDate);
        EXPECT_EQ((std::vector<CString>{"name", "company", "date"}), KeysOf(profile, "license"));
        EXPECT_STREQ(date.pszDate, ValueOf(profile, "license", "date"));
        // No name was set, so an empty one is written.
        EXPECT_STREQ("", ValueOf(profile, "license", "name"));
    }
}

}  // namespace
