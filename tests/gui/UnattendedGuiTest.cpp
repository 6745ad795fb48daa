// setup.exe /B on a machine of its own: no input, and the run still ends.
#include "GuiDriver.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(UnattendedGuiTest, RunGoesToTheEndByItself)
{
    // A medium with nothing to install but its destinations.
    ASSERT_TRUE(::CreateDirectoryA("C:\\medium", nullptr));
    FILE* pProfile = std::fopen("C:\\medium\\setup.ini", "w");
    ASSERT_NE(pProfile, nullptr);
    std::fputs("[destinations]\n0=Velmopi\n", pProfile);
    std::fclose(pProfile);

    CTestProcess setup;
    ASSERT_TRUE(setup.Start("setup.exe", "/B /D:C:\\medium"));
    EXPECT_EQ(setup.WaitForExit(60000), 0u);
    // The Select Directory page accepted the suggested folder by itself.
    EXPECT_NE(::GetFileAttributesA("C:\\Program Files\\Netscape\\Navigator\\Program\\plugins\\Velmopi"),
              INVALID_FILE_ATTRIBUTES);
}

} // namespace
