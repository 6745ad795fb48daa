// The install log's records of the copy's temporary files: a record lasts
// exactly as long as its file, and the clean-up deletes only files named as
// the copy names them, in a directory of a destination, whatever a damaged
// log says.
#include "CDestinationMap.h"
#include "ProfileFixture.h"
#include "TemporaryFileRecords.h"

#include <gtest/gtest.h>

namespace {

TEST(TemporaryFileRecords, RecordLastsUntilItsFileIsForgotten)
{
    CProfileFixture fixture;
    const CFilePath log = fixture.Write("Velmopi.log", "[Program]\nnpdvi.dll=0|1|1\n");
    const CFilePath first = fixture.PathOf("0000abcd.dll");
    const CFilePath second = fixture.PathOf("0000abce");

    RecordTemporaryFile(log, first, 0);
    RecordTemporaryFile(log, second, 3);
    EXPECT_EQ((std::vector<CString>{"0000abcd.dll", "0000abce"}), KeysOf(log, "temporary files"));
    EXPECT_STREQ("3", ValueOf(log, "temporary files", "0000abce"));

    ForgetTemporaryFile(log, first);
    EXPECT_EQ(std::vector<CString>{"0000abce"}, KeysOf(log, "temporary files"));
    // The last one takes the section with it; the rest of the log stays.
    ForgetTemporaryFile(log, second);
    EXPECT_LT(fixture.Read(log).Find("temporary files"), 0) << fixture.Read(log);
    EXPECT_STREQ("0|1|1", ValueOf(log, "Program", "npdvi.dll"));
}

TEST(TemporaryFileRecords, RemovesOnlyTheCopysOwnNamesInADestination)
{
    const struct {
        const char* pszName;
        const char* pszDestination;
        bool bDeleted;
    } kCases[] = {
        {"0123abcd.dll", "0", true},
        {"fedcba98", "0", true},
        {"89abcdef.txt", "7", false},     // no such destination
        {"0123ABCD.txt", "0", false},     // upper case: not a name the copy makes
        {"setup.ini", "0", false},
        {"0123abc.txt", "0", false},      // seven digits
        {"0123abcde.txt", "0", false},    // nine
        {"01234567.txt", "-1", false},    // no directory either
    };
    CProfileFixture fixture;
    ::CreateDirectoryA(fixture.PathOf("install").GetPath(), nullptr);
    CString strLog = "[destinations]\n0=Velmopi|-1|" + fixture.PathOf("install\\").GetPath() + "\n[temporary files]\n";
    for (const auto& test : kCases) {
        fixture.Write(CString("install\\") + test.pszName, "left behind");
        strLog += CString(test.pszName) + "=" + test.pszDestination + "\n";
    }
    // Names that point out of the destination are never followed.
    fixture.Write("victim.txt", "the user's");
    strLog += "..\\victim.txt=0\n01234567.txt\\..\\victim.txt=0\n";
    const CFilePath log = fixture.Write("Velmopi.log", strLog);
    CDestinationMap destinations;
    destinations.Load(log);

    RemoveRecordedTemporaryFiles(log, destinations);
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.pszName);
        EXPECT_EQ(!test.bDeleted, fixture.PathOf(CString("install\\") + test.pszName).Exists());
    }
    EXPECT_TRUE(fixture.PathOf("victim.txt").Exists());
    EXPECT_TRUE(KeysOf(log, "temporary files").empty());
}

} // namespace
