// An INI file's image: changed section by section in memory, with every line
// it does not change kept as it was, and written back in one piece.
#include "CProfileImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef _WIN32
#include "CScopedValue.h"
#include "ProfileFixture.h"
#include "ReplacingMove.h"
#include "TestSupport.h"
#endif

namespace
{

// Text with what a simple parser could lose: a comment, blanks around a key and its value, a line
// without '=', a blank line, and a second section whose name differs from the first only in case.
const char kText[] = "; written by hand\r\n"
                     "[Main]\r\n"
                     "  NpDvi.DLL = 0|1|0  \r\n"
                     "a line without a value\r\n"
                     "help.txt=0|0|0\r\n"
                     "\r\n"
                     "[destinations]\r\n"
                     "0=|-1|C:\\PLUG\\Velmopi\\\r\n"
                     "[MAIN]\r\n"
                     "second=in a second section of the same name\r\n";

// Gathers a section's records as key=value strings, in the order ForEachRecord reports them.
std::vector<std::string> RecordsOf(const CProfileImage& image, LPCTSTR lpszSection)
{
    std::vector<std::string> records;
    image.ForEachRecord(lpszSection, [&](const CString& strKey, const CString& strValue) {
        records.push_back(std::string(strKey) + "=" + static_cast<const char*>(strValue));
    });
    return records;
}

TEST(ProfileImage, ReadsAsThePlatformReadsAndKeepsWhatItDoesNotChange)
{
    CProfileImage image;
    image.SetText(kText);
    // Text that has not been changed comes back byte for byte.
    EXPECT_STREQ(image.GetText(), kText);

    // Keys and sections in any letter case; the first section of a name.
    EXPECT_EQ(RecordsOf(image, "main"), (std::vector<std::string>{"NpDvi.DLL=0|1|0", "help.txt=0|0|0"}));
    CString strValue;
    // Keys compare without case and with blanks trimmed: the line holds "  NpDvi.DLL = 0|1|0  ",
    // yet the value found is 0|1|0.
    EXPECT_TRUE(image.Lookup("MAIN", "npdvi.dll", strValue));
    EXPECT_STREQ(strValue, "0|1|0");
    // Only the first section of a name is searched, so the key in the second [MAIN] is not found.
    EXPECT_FALSE(image.Lookup("Main", "second", strValue));
    EXPECT_FALSE(image.Lookup("none", "x", strValue));

    // A replaced line is rewritten as key=value, with the key spelled as given now and without the
    // blanks; every other line stays as it was.
    image.SetValue("main", "NPDVI.DLL", "0|1|1");
    // A new key goes after the section's last record, ahead of the blank line that ended the
    // section.
    image.SetValue("Main", "new.txt", "0|1|0");
    // A section not yet present is appended at the end of the text, header first.
    image.SetValue("targets", "viewer.exe", "0|0|0|Viewer|||C:\\V\\viewer.exe");
    EXPECT_STREQ(image.GetText(), "; written by hand\r\n"
                                  "[Main]\r\n"
                                  "NPDVI.DLL=0|1|1\r\n"
                                  "a line without a value\r\n"
                                  "help.txt=0|0|0\r\n"
                                  "new.txt=0|1|0\r\n"
                                  "\r\n"
                                  "[destinations]\r\n"
                                  "0=|-1|C:\\PLUG\\Velmopi\\\r\n"
                                  "[MAIN]\r\n"
                                  "second=in a second section of the same name\r\n"
                                  "[targets]\r\n"
                                  "viewer.exe=0|0|0|Viewer|||C:\\V\\viewer.exe\r\n");

    // Deleting removes the header and its records, so the old C:\PLUG path is gone and the
    // SetValue that follows builds the section afresh.
    image.DeleteSection("DESTINATIONS");
    image.SetValue("destinations", "0", "|-1|D:\\");
    EXPECT_EQ(RecordsOf(image, "destinations"), std::vector<std::string>{"0=|-1|D:\\"});
    EXPECT_EQ(std::string(image.GetText()).find("C:\\PLUG"), std::string::npos);
}

TEST(ProfileImage, ManyKeysCostOneIndexNotOneSearchEach)
{
    CProfileImage image;
    image.SetText("");
    for (int n = 0; n < 20000; n++) {
        CString strKey;
        strKey.Format("file%05d.dat", n);
        image.SetValue("Main", strKey, "0|1|0");
    }
    // Differs only in case from file19999.dat, so it replaces that record and the count stays at
    // 20000.
    image.SetValue("Main", "FILE19999.DAT", "0|0|0");
    EXPECT_EQ(RecordsOf(image, "Main").size(), 20000u);
    CString strValue;
    EXPECT_TRUE(image.Lookup("Main", "file19999.dat", strValue));
    EXPECT_STREQ(strValue, "0|0|0");
}

#ifdef _WIN32
TEST(ProfileImage, SavesInOneReplacementAndReadsWhatAnUnfinishedOneLeft)
{
    CProfileFixture fixture;
    // Write turns each \n into CR LF, the line ending Save also writes.
    const CFilePath file = fixture.Write("Velmopi.log", "[Main]\nold=1\n");
    CProfileImage image;
    ASSERT_TRUE(image.Load(file));
    image.SetValue("Main", "new", "2");
    ASSERT_TRUE(image.Save());
    // The new key follows old=1, and the platform's own INI call reads it back.
    EXPECT_STREQ(fixture.Read(file), "[Main]\r\nold=1\r\nnew=2\r\n");
    char szValue[16] = "";
    ::GetPrivateProfileStringA("Main", "new", "", szValue, sizeof szValue, file.GetPath());
    EXPECT_STREQ(szValue, "2");
    // DeleteFileA fails because Save left no .new file behind.
    EXPECT_FALSE(::DeleteFileA(file.GetPath() + ".new"));

    {
        // Windows 95 has no replacing move: the old file goes first.
        const CScopedValue<PFNMOVEFILEEX> windows95(g_pfnMoveFileEx, MoveFileExNotImplemented);
        // Inside this block g_pfnMoveFileEx points at a stub that reports the call as unsupported;
        // the counter shows Save tried it exactly once before falling back.
        g_nMoveFileExNotImplementedCalls = 0;
        image.SetValue("Main", "old", "3");
        ASSERT_TRUE(image.Save());
        EXPECT_EQ(1, g_nMoveFileExNotImplementedCalls);
        EXPECT_STREQ(fixture.Read(file), "[Main]\r\nold=3\r\nnew=2\r\n");
        EXPECT_FALSE(::DeleteFileA(file.GetPath() + ".new"));
        // Puts old back to 1, so the file holds the text the next step expects.
        image.SetValue("Main", "old", "1");
        ASSERT_TRUE(image.Save());
    }

    // A system without a replacing move deletes the file before its new
    // text takes the name: ended in between, the new text is what counts.
    ASSERT_TRUE(::MoveFileA(file.GetPath(), file.GetPath() + ".new"));
    // Only the .new file exists now, as when a save stopped between deleting the file and moving
    // its new text in; Load reads that text.
    CProfileImage again;
    ASSERT_TRUE(again.Load(file));
    EXPECT_STREQ(again.GetText(), "[Main]\r\nold=1\r\nnew=2\r\n");

    // A file that does not exist loads as empty text and counts as success.
    CProfileImage missing;
    EXPECT_TRUE(missing.Load(fixture.PathOf("none.log")));
    EXPECT_STREQ(missing.GetText(), "");
}
#endif

} // namespace
