// A copy in use replaced at the next restart, both ways the install can
// arrange it (the platform's delayed move, or a line in wininit.ini where
// that is refused), the restart taken (wineboot -r), then the product
// removed: nothing of it is left, and no replacement waits any more.
#include "FaultSupport.h"

#include "TestSupport.h"

namespace {

const char kSessionManager[] = "System\\CurrentControlSet\\Control\\Session Manager";
const char kWininit[] = "C:\\windows\\wininit.ini";

CString PendingMoves()
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return "";
    char abValue[8192] = "";
    DWORD dwSize = sizeof abValue - 2;
    if (::RegQueryValueExA(hKey, "PendingFileRenameOperations", nullptr, nullptr, reinterpret_cast<BYTE*>(abValue),
                           &dwSize) != ERROR_SUCCESS)
        dwSize = 0;
    ::RegCloseKey(hKey);
    // The moves are strings one after another: one text to search.
    for (DWORD dw = 0; dw < dwSize; dw++)
        if (abValue[dw] == '\0')
            abValue[dw] = '\n';
    return CString(abValue, static_cast<int>(dwSize));
}

class RestartReplacementTest : public ::testing::TestWithParam<bool>
{
};

TEST_P(RestartReplacementTest, ReplacedAtTheRestartThenRemoved)
{
    const bool bWininit = GetParam();
    InstallStatusLibrary();
    if (bWininit) {
        // The delayed move is refused while the value is a plain string.
        HKEY hKey = nullptr;
        ASSERT_EQ(::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hKey,
                                    nullptr),
                  ERROR_SUCCESS);
        ::RegSetValueExA(hKey, "PendingFileRenameOperations", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
        ::RegCloseKey(hKey);
    }
    CLockedFileMachine machine;
    CSetupRun run;
    HWND hRestart = machine.InstallUpToRestartPage(run);
    ASSERT_NE(hRestart, nullptr);
    machine.ExpectReplacementWaiting();
    const CString strLocked = CString(CLockedFileMachine::kFolder) + "locked.dll";
    const CString strWaiting = bWininit ? ReadWholeFile(kWininit) : PendingMoves();
    EXPECT_GE(strWaiting.Find(strLocked), 0) << strWaiting;
    CGuiDriver::Click(hRestart, 1036);
    EXPECT_EQ(run.WaitForExit(), 0u);

    machine.ReleaseLockedFile();
    SimulateRestart();
    machine.ExpectReplacedAfterRestart();

    const CRunRecord removal = RunProgram("C:\\e2e\\medium\\setup.exe", "/U /B");
    EXPECT_EQ(removal.dwExitCode, 0u);
    EXPECT_TRUE(removal.reports.empty());
    EXPECT_STREQ(removal.strStatus, "Success");
    EXPECT_EQ(::GetFileAttributesA(CLockedFileMachine::kFolder), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(PendingMoves().Find("Velmopi"), -1);
    EXPECT_EQ(ReadWholeFile(kWininit).Find("Velmopi"), -1);
    // A second restart brings nothing back.
    SimulateRestart();
    EXPECT_EQ(::GetFileAttributesA(CLockedFileMachine::kFolder), INVALID_FILE_ATTRIBUTES);
}

INSTANTIATE_TEST_SUITE_P(Ways, RestartReplacementTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "WininitIni" : "DelayedMove";
                         });

} // namespace
