// An install into a folder that has no drive letter, on a machine of its own:
// the browser is registered on a network share (which Wine keeps in a folder
// of its prefix), so the plug-in folder suggested there is the one an
// unattended run takes.
#include "E2eSupport.h"

#include "TestSupport.h"

namespace {

const char kBrowserKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\netscape.exe";
const LONG kTime = 870000000;  // 1997-07-27, in seconds since 1970

// The medium is named relative to the current directory (/D:medium): it must
// go on naming the medium after the first file has been installed.
TEST(NetworkFolder, UnattendedInstallIntoTheBrowsersShare)
{
    const CString strShare = MakeNetworkShare("velmo");
    ASSERT_FALSE(strShare.IsEmpty());
    SetMachineText(kBrowserKey, nullptr, strShare + "Netscape\\netscape.exe");
    const char* const kFiles[] = {"one.txt", "two.txt", "three.txt"};
    std::string strManifest = kManifestHead;
    for (const char* lpszName : kFiles) {
        WriteTestFile(CString("C:\\e2e\\files\\") + lpszName, lpszName, kTime);
        strManifest += PlainFileSection(lpszName, CString("files/") + lpszName);
    }
    ASSERT_TRUE(BuildMedium("C:\\e2e\\", strManifest, "C:\\e2e\\medium\\"));

    ASSERT_TRUE(::SetCurrentDirectoryA("C:\\e2e"));
    CSetupRun run;
    ASSERT_TRUE(run.Start(BuiltProgram("setup.exe"), "/B /D:medium"));
    int nReports = 0;
    EXPECT_EQ(run.RunToEnd(&nReports), 0u);
    EXPECT_EQ(nReports, 0);

    const CString strFolder = strShare + "Netscape\\plugins\\Velmopi\\";
    for (const char* lpszName : kFiles)
        EXPECT_EQ(ReadBytes(strFolder + lpszName), lpszName) << lpszName;
    EXPECT_STREQ(ProfileValue(kInstallLog, "destinations", "0"), "Velmopi|-1|" + strFolder);
    EXPECT_STREQ(MachineText(kUninstallKey, "UninstallString"), "\"" + strFolder + "setup.exe\" /U");
}

} // namespace
