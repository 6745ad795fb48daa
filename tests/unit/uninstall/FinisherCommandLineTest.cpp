// The command line that hands the end of a removal to _iwdinst.exe.
#include "LaunchUninstallFinisher.h"
#include "RemovalFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <windows.h>

namespace
{

TEST(FinisherCommandLine, NamesTheProfileByItsShortPath)
{
    // Wine's short form of this folder is longer than its long name.
    ASSERT_TRUE(CreateDirectoryA("C:\\x y", nullptr));
    WriteText("C:\\x y\\setup.exe", "program");
    WriteText("C:\\x y\\setup.ini", "profile");
    char szShort[MAX_PATH] = "";
    ASSERT_NE(GetShortPathNameA("C:\\x y\\setup.ini", szShort, MAX_PATH), 0u);
    ASSERT_GT(strlen(szShort), strlen("C:\\x y\\setup.ini"));

    EXPECT_EQ(std::string(FormatFinisherCommandLine(CFilePath("C:\\x y\\setup.exe"))),
              std::string(SystemDirectory()) + "_iwdinst.exe /U /PP:" + szShort);
}

TEST(FinisherCommandLine, IsEmptyWithoutAProfile)
{
    ASSERT_TRUE(CreateDirectoryA("C:\\noprofile", nullptr));
    WriteText("C:\\noprofile\\setup.exe", "program");
    EXPECT_EQ(std::string(FormatFinisherCommandLine(CFilePath("C:\\noprofile\\setup.exe"))), "");
}

} // namespace
