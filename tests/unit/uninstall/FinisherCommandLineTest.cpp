// The command line that hands the end of a removal to _iwdinst.exe.
#include "LaunchUninstallFinisher.h"
#include "RemovalFixture.h"
#include "SameFile.h"
#include "TestSupport.h"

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

// An install folder on a network share, where the platform may give no short
// form: the profile is named by its full path.
TEST(FinisherCommandLine, NamesAProfileOnAShareByItsFullPathWhereItHasNoShortOne)
{
    const CString strShare = MakeNetworkShare("VELMO");
    ASSERT_FALSE(strShare.IsEmpty());
    WriteText(strShare + "setup.exe", "program");
    WriteText(strShare + "setup.ini", "profile");
    const CString strShort = GetShortPath(strShare + "setup.ini");

    EXPECT_EQ(std::string(FormatFinisherCommandLine(CFilePath(strShare + "setup.exe"))),
              std::string(SystemDirectory()) + "_iwdinst.exe /U /PP:"
                  + std::string(strShort.IsEmpty() ? strShare + "setup.ini" : strShort));
    RemoveNetworkShare("VELMO");
}

TEST(FinisherCommandLine, IsEmptyWithoutAProfile)
{
    ASSERT_TRUE(CreateDirectoryA("C:\\noprofile", nullptr));
    WriteText("C:\\noprofile\\setup.exe", "program");
    EXPECT_EQ(std::string(FormatFinisherCommandLine(CFilePath("C:\\noprofile\\setup.exe"))), "");
}

} // namespace
