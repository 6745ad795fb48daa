// Which names from a profile or a log stay inside the folder they are joined
// to: every way out of it, and the names that must still pass.
#include "PlainFileName.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace
{

TEST(PlainFileName, OneNameInsideItsFolder)
{
    const struct
    {
        const char* pszName;
        BOOL bPlain;
    } cases[] = {
        {"npdvi.dll", TRUE},
        {"Velmo Dvi", TRUE},
        {"a..b.txt", TRUE},
        {".profile", TRUE},
        {"", FALSE},
        {".", FALSE},
        {"..", FALSE},
        {"...", FALSE},
        {" . ", FALSE},
        {"..\\escape.txt", FALSE},
        {"../escape.txt", FALSE},
        {"sub\\file.txt", FALSE},
        {"C:file.txt", FALSE},
        {"C:\\plugins\\absolute.txt", FALSE},
        {"\\\\server\\share", FALSE},
        {"*.dll", FALSE},
        {"file?.dll", FALSE},
        {"\"quoted\"", FALSE},
        {"a<b", FALSE},
        {"a>b", FALSE},
        {"a|b", FALSE},
        {"tab\there", FALSE},
        // Device names, with any extension: they name no entry of the folder.
        {"CON", FALSE},
        {"nul.txt", FALSE},
        {"Com1", FALSE},
        {"LPT9.log", FALSE},
        {"aux .dll", FALSE},
        {"CONFIG.SYS", TRUE},
        {"COM10", TRUE},
        {"console.dll", TRUE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlainFileName(c.pszName), c.bPlain) << c.pszName;
}

#ifdef _WIN32
// The trail byte of a double-byte character may be '\' or '|': it is part of
// the character, not a separator.
TEST(PlainFileName, DoubleByteNamesOnCodePage932)
{
    if (GetACP() != 932)
        GTEST_SKIP() << "not code page 932";
    EXPECT_TRUE(IsPlainFileName("\x95\x5C.dll"));  // one character, its trail byte '\'
    EXPECT_TRUE(IsPlainFileName("\x83\x7C.txt"));  // its trail byte '|'
    EXPECT_FALSE(IsPlainFileName("\x95\x5C\\x.dll"));
}
#endif

} // namespace
