/*
 * Drives the mkmedia command line end to end: packing files into archives, then listing, testing
 * and extracting them, and checking both the files that result and the exit status and messages.
 * The exit codes the tests expect are 0 on success, 1 for a failure such as a damaged or missing
 * file, and 2 for a command line of the wrong shape.
 */
#include "MkmediaFixture.h"

TEST_F(MkmediaTest, PackListTestExtractRoundTrip)
{
    CBytes text;
    // Twenty thousand short numbered lines give a member that compresses well, beside the random
    // data that does not.
    for (int i = 0; i < 20000; ++i) {
        std::string strLine = "line " + std::to_string(i) + "\n";
        text.insert(text.end(), strLine.begin(), strLine.end());
    }
    // Kept so the extracted copy can be compared byte for byte.
    CBytes random = RandomBytes(250000, 1);
    std::string strText = Write("in/text.txt", text);
    std::string strRaw = Write("in/raw.bin", RandomBytes(5000, 2));
    std::string strEmpty = Write("in/empty.dat", CBytes());
    std::string strRandom = Write("in/random.bin", random);
    // 100000-byte volumes: the random member runs through three of them.
    CRunResult pack = Run("pack --volume-size 100000 --disk-dirs " + Quote(PathOf("m/DATA.Z01")) + " --time 946684800 " +
                          Quote(strText) + " --method stored --dest 1 " + Quote(strRaw) + " --method deflate " +
                          Quote(strEmpty) + " --note \"big one\" " + Quote(strRandom));
    // The four volumes exist and no fifth one does, each in a DISKnn folder whose number matches
    // its .Znn extension.
    ASSERT_EQ(0, pack.m_nStatus) << pack.m_strErr;
    for (const char* pszVolume : {"m/DISK01/DATA.Z01", "m/DISK02/DATA.Z02", "m/DISK03/DATA.Z03", "m/DISK04/DATA.Z04"})
        EXPECT_TRUE(fs::exists(PathOf(pszVolume))) << pszVolume;
    EXPECT_FALSE(fs::exists(PathOf("m/DISK05")));

    std::string strFirst = Quote(PathOf("m/DISK01/DATA.Z01"));
    CRunResult list = Run("list " + strFirst);
    ASSERT_EQ(0, list.m_nStatus) << list.m_strErr;
    EXPECT_NE(std::string::npos, list.m_strOut.find("text.txt")) << list.m_strOut;
    // 946684800 seconds after the Unix epoch is 2000-01-01 00:00:00 UTC, the stamp given with
    // --time.
    EXPECT_NE(std::string::npos, list.m_strOut.find("2000-01-01 00:00:00")) << list.m_strOut;
    EXPECT_NE(std::string::npos, list.m_strOut.find("stored      1")) << list.m_strOut;
    // The random member is expected to list at 250000 bytes in both size columns and be marked
    // stored.
    EXPECT_NE(std::string::npos, list.m_strOut.find("     250000     250000 stored ")) << list.m_strOut;
    EXPECT_NE(std::string::npos, list.m_strOut.find(" yes")) << list.m_strOut;

    CRunResult test = Run("test " + strFirst);
    EXPECT_EQ(0, test.m_nStatus) << test.m_strErr;
    // The empty member counts as one of the four.
    EXPECT_NE(std::string::npos, test.m_strOut.find("4 members OK")) << test.m_strOut;

    // Only the first volume is named; the following volumes are expected to be found from it.
    CRunResult extract = Run("extract " + strFirst + " " + Quote(PathOf("out")));
    ASSERT_EQ(0, extract.m_nStatus) << extract.m_strErr;
    EXPECT_EQ(text, Read(PathOf("out/text.txt")));
    EXPECT_EQ(RandomBytes(5000, 2), Read(PathOf("out/raw.bin")));
    EXPECT_TRUE(fs::exists(PathOf("out/empty.dat")));
    EXPECT_TRUE(Read(PathOf("out/empty.dat")).empty());
    EXPECT_EQ(random, Read(PathOf("out/random.bin")));
    auto tWritten = fs::last_write_time(PathOf("out/text.txt"));
    auto tExpected = fs::last_write_time(strText);
    EXPECT_NE(tExpected, tWritten);  // --time replaced the file's own time
    // Both extracted files carry one stamp, which the test expects because the single --time
    // before the first source also covers later members.
    EXPECT_EQ(tWritten, fs::last_write_time(PathOf("out/random.bin")));
}

TEST_F(MkmediaTest, TestNamesTheFirstDamagedMember)
{
    std::string strText;
    // Because 7919 shares no factor with 20000, i * 7919 % 20000 visits every number from 0 to
    // 19999 once, so each line appears exactly once but out of order.
    for (int i = 0; i < 20000; ++i)
        strText += "line " + std::to_string(i * 7919 % 20000) + "\n";
    CBytes text = TextBytes(strText);
    std::string strA = Write("a.txt", TextBytes("first member"));
    std::string strB = Write("b.txt", text);
    ASSERT_EQ(0, Run("pack " + Quote(PathOf("DATA.Z01")) + " " + Quote(strA) + " " + Quote(strB)).m_nStatus);
    CBytes archive = Read(PathOf("DATA.Z01"));
    // XOR with 0xFF inverts every bit of that byte.
    archive[archive.size() - 5000] ^= 0xFF;  // inside b.txt's deflate data
    Write("DATA.Z01", archive);
    CRunResult test = Run("test " + Quote(PathOf("DATA.Z01")));
    EXPECT_EQ(1, test.m_nStatus);
    // The error names b.txt, the first member whose data fails, since a.txt is still intact.
    EXPECT_NE(std::string::npos, test.m_strErr.find("member b.txt: damaged")) << test.m_strErr;

    // Eight bytes that do not form an archive must be rejected as such, with exit status 1.
    Write("DATA.Z01", CBytes{'n', 'o', 'p', 'e', 0, 0, 0, 0});
    test = Run("test " + Quote(PathOf("DATA.Z01")));
    EXPECT_EQ(1, test.m_nStatus);
    EXPECT_NE(std::string::npos, test.m_strErr.find("not an archive file")) << test.m_strErr;
}

// --quiet turns progress lines off wherever it stands.
TEST_F(MkmediaTest, QuietBeforeOrAfterTheCommand)
{
    std::string strSource = Write("a.txt", TextBytes("quiet"));
    // The two packs must run before the two tests that read Q1 and Q2; each archive is made with
    // --quiet in one place and tested with it in the other.
    for (const std::string& strArgs : {"--quiet pack " + Quote(PathOf("Q1.Z01")) + " " + Quote(strSource),
                                      "pack " + Quote(PathOf("Q2.Z01")) + " --quiet " + Quote(strSource),
                                      "--quiet test " + Quote(PathOf("Q1.Z01")), "test --quiet " + Quote(PathOf("Q2.Z01"))}) {
        CRunResult run = Run(strArgs);
        EXPECT_EQ(0, run.m_nStatus) << strArgs << ": " << run.m_strErr;
        // Progress lines would go to stderr, so an empty stderr shows they were turned off.
        EXPECT_EQ("", run.m_strErr) << strArgs;
    }
    // Without --quiet the same pack does print to stderr, so the empty checks above are not
    // passing by default.
    EXPECT_NE("", Run("pack " + Quote(PathOf("Q3.Z01")) + " " + Quote(strSource)).m_strErr);
}

TEST_F(MkmediaTest, ExtractNeverWritesOutsideItsDirectory)
{
    std::string strSource = Write("evil.txt", TextBytes("payload"));
    // The same source is packed twice, once under a name that climbs with backslashes and once
    // with a forward slash.
    ASSERT_EQ(0, Run("pack " + Quote(PathOf("DATA.Z01")) + " --name \"..\\..\\escaped.txt\" " + Quote(strSource) +
                     " --name ../up.txt " + Quote(strSource))
                     .m_nStatus);
    CRunResult extract = Run("extract " + Quote(PathOf("DATA.Z01")) + " " + Quote(PathOf("deep/target")));
    ASSERT_EQ(0, extract.m_nStatus) << extract.m_strErr;
    EXPECT_EQ(TextBytes("payload"), Read(PathOf("deep/target/escaped.txt")));
    EXPECT_EQ(TextBytes("payload"), Read(PathOf("deep/target/up.txt")));
    // Neither file may appear where the .. parts would have led.
    EXPECT_FALSE(fs::exists(PathOf("escaped.txt")));
    EXPECT_FALSE(fs::exists(PathOf("deep/up.txt")));
}

TEST_F(MkmediaTest, UsageAndBadArguments)
{
    CRunResult help = Run("--help");
    EXPECT_EQ(0, help.m_nStatus);
    // Help exits 0 and prints the full usage, including the build command.
    EXPECT_NE(std::string::npos, help.m_strOut.find("build MANIFEST OUTDIR"));
    // A command line that does not fit names what it lacks, not the whole usage.
    const struct
    {
        const char* pszArgs;
        const char* pszMessage;
    } usage[] = {
        {"list", "mkmedia: list takes ARCHIVE"},
        {"build medium.txt", "mkmedia: build takes MANIFEST OUTDIR"},
        {"bulid medium.txt out", "mkmedia: unknown command \"bulid\"; mkmedia --help lists the commands"},
    };
    for (const auto& u : usage) {
        CRunResult run = Run(u.pszArgs);
        EXPECT_EQ(2, run.m_nStatus) << u.pszArgs;
        // Position 0 means stderr begins with the message, with no preamble before it.
        EXPECT_EQ(0u, run.m_strErr.find(u.pszMessage)) << run.m_strErr;
        EXPECT_EQ(std::string::npos, run.m_strErr.find("usage")) << run.m_strErr;
    }
    // lzw is not an accepted method. The source does not exist either, but the message must name
    // --method, and the status is 1 rather than the usage code 2.
    CRunResult bad = Run("pack " + Quote(PathOf("X.Z01")) + " --method lzw " + Quote(PathOf("none")));
    EXPECT_EQ(1, bad.m_nStatus);
    EXPECT_NE(std::string::npos, bad.m_strErr.find("--method")) << bad.m_strErr;
    CRunResult missing = Run("pack " + Quote(PathOf("X.Z01")) + " " + Quote(PathOf("none")));
    EXPECT_EQ(1, missing.m_nStatus);
    // A missing source file is a runtime failure and also exits with 1.
    EXPECT_NE(std::string::npos, missing.m_strErr.find("file not found")) << missing.m_strErr;
}
