// Names compared as Windows compares them: by whole characters of their code
// page, letter case aside.
#include "CodePage.h"

#include <gtest/gtest.h>

TEST(MkmediaCodePage, NamesAreTheSameWhenTheirCharactersDifferOnlyInCase)
{
    const struct
    {
        const char* pszFirst;
        const char* pszSecond;
        unsigned nCodePage;
        bool bSame;
    } cases[] = {
        {"README.TXT", "readme.txt", 0, true},
        {"\xDC" "berblick.hlp", "\xFC" "BERBLICK.HLP", 1252, true},  // Ü and ü
        // Two Korean characters whose trail bytes are 'A' and 'a': lowered
        // byte by byte they would be one.
        {"\x81\x41.txt", "\x81\x61.txt", 949, false},
        {"\xB0\xA1.TXT", "\xB0\xA1.txt", 949, true},
    };
    for (const auto& c : cases) {
        std::wstring strFirst, strSecond;
        ASSERT_TRUE(CaselessKey(c.pszFirst, c.nCodePage, strFirst)) << c.pszFirst;
        ASSERT_TRUE(CaselessKey(c.pszSecond, c.nCodePage, strSecond)) << c.pszSecond;
        EXPECT_EQ(c.bSame, strFirst == strSecond) << c.pszFirst << " / " << c.pszSecond;
    }
    // No text in the code page, or no code page to read it in.
    std::wstring strKey;
    EXPECT_FALSE(CaselessKey("\xB0.txt", 949, strKey));
    EXPECT_FALSE(CaselessKey("\xDC" "berblick.hlp", 0, strKey));
}
