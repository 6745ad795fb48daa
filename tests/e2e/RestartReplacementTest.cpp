// A copy in use replaced at the next restart through the platform's delayed
// move, the restart taken (wineboot -r), then the product removed: nothing
// of it is left (the newer copy it found and kept is not its own), and no
// replacement waits any more. (The wininit.ini road is taken only where the
// delayed move is not implemented, which Wine never answers; its tests put in
// a MoveFileEx that answers so.)
#include "FaultSupport.h"

#include "InstallTestSupport.h"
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

TEST(RestartReplacementTest, ReplacedAtTheRestartThenRemoved)
{
    InstallStatusLibrary();
    CLockedFileMachine machine;
    CSetupRun run;
    HWND hRestart = machine.InstallUpToRestartPage(run);
    ASSERT_NE(hRestart, nullptr);
    machine.ExpectReplacementWaiting();
    const CString strLocked = CString(CLockedFileMachine::kFolder) + "locked.dll";
    const CString strWaiting = PendingMoves();
    EXPECT_GE(strWaiting.Find(strLocked), 0) << strWaiting;
    EXPECT_TRUE(ReadWholeFile(kWininit).IsEmpty());
    CGuiDriver::Click(hRestart, 1036);
    EXPECT_EQ(run.WaitForExit(), 0u);

    machine.ReleaseLockedFile();
    SimulateRestart();
    machine.ExpectReplacedAfterRestart();

    const CRunRecord removal = RunProgram("C:\\e2e\\medium\\setup.exe", "/U /B");
    EXPECT_EQ(removal.dwExitCode, 0u);
    EXPECT_TRUE(removal.reports.empty());
    EXPECT_STREQ(removal.strStatus, "Success");
    // The newer copy the install found and kept was never the product's: it
    // stays, and so does its folder.
    const std::set<std::string> kept = {"newer.txt"};
    EXPECT_EQ(FilesBelow(CLockedFileMachine::kFolder), kept);
    EXPECT_EQ(ReadBytes(CString(CLockedFileMachine::kFolder) + "newer.txt"), "kept copy");
    EXPECT_EQ(PendingMoves().Find("Velmopi"), -1);
    EXPECT_EQ(ReadWholeFile(kWininit).Find("Velmopi"), -1);
    // A second restart brings nothing back.
    SimulateRestart();
    EXPECT_EQ(FilesBelow(CLockedFileMachine::kFolder), kept);
}

} // namespace
