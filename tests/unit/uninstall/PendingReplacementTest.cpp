// An installed file whose replacement waits for the next restart, removed
// before that restart: the install's pending move and its temporary copy go
// with it, so the restart brings nothing back. Both places the platform
// keeps such moves; another program's pending move stays and is carried out.
#include "CScopedValue.h"
#include "CUninstallEngine.h"
#include "InstallTestSupport.h"
#include "MoveFileEx.h"
#include "RemovalFixture.h"
#include "ReplaceAtRestart.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace
{

const char kSessionManager[] = "System\\CurrentControlSet\\Control\\Session Manager";
const char kDelayedMoves[] = "PendingFileRenameOperations";
const char kInstalled[] = "C:\\plugins\\Velmopi\\viewer.dll";
const char kInstallCopy[] = "C:\\plugins\\Velmopi\\0a1b2c3d.dll";
const char kOtherOld[] = "C:\\other\\x.dll";
const char kOtherNew[] = "C:\\other\\1f2e3d4c.dll";

// The delayed moves as one text, NULs shown as "|"; "" when there is no list.
std::string DelayedMoves()
{
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return "";
    char szData[4096] = "";
    DWORD dwSize = sizeof szData;
    DWORD dwType = 0;
    const LONG lError = RegQueryValueExA(hKey, kDelayedMoves, nullptr, &dwType, reinterpret_cast<BYTE*>(szData), &dwSize);
    RegCloseKey(hKey);
    if (lError != ERROR_SUCCESS || dwType != REG_MULTI_SZ)
        return "";
    std::string strMoves(szData, dwSize);
    for (char& ch : strMoves)
        ch = ch == '\0' ? '|' : ch;
    return strMoves;
}

std::string ReadText(const char* pszPath)
{
    std::string strText;
    HANDLE hFile = CreateFileA(pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return strText;
    char buffer[4096];
    DWORD dwRead = 0;
    while (ReadFile(hFile, buffer, sizeof buffer, &dwRead, nullptr) && dwRead > 0)
        strText.append(buffer, dwRead);
    CloseHandle(hFile);
    return strText;
}

class PendingReplacement : public ::testing::TestWithParam<bool>
{
protected:
    // The install found viewer.dll in use and scheduled its copy; another
    // program scheduled a replacement of its own.
    void SetUp() override
    {
        for (const char* pszDirectory : {"C:\\plugins", "C:\\plugins\\Velmopi", "C:\\other"})
            ASSERT_TRUE(CreateDirectoryA(pszDirectory, nullptr));
        WriteText(kInstalled, "old");
        WriteText(kInstallCopy, "new");
        WriteText(kOtherOld, "other old");
        WriteText(kOtherNew, "other new");
        WriteText("C:\\windows\\Velmopi.log", "[destinations]\r\n0=Velmopi|-1|C:\\plugins\\Velmopi\\\r\n"
                                            "[groups]\r\nProgram=Program files||1|1|1\r\n"
                                            "[Program]\r\nviewer.dll=0|0|1\r\n");
        // Windows 95 has no delayed move: wininit.ini is the road there.
        const CScopedValue<PFNMOVEFILEEX> moves(g_pfnMoveFileEx,
                                                UsesWininit() ? MoveFileExNotImplemented : g_pfnMoveFileEx);
        ReplaceAtRestart(kOtherNew, kOtherOld);
        ReplaceAtRestart(kInstallCopy, kInstalled);
    }
    static bool UsesWininit() { return GetParam(); }
};

TEST_P(PendingReplacement, IsDroppedWithItsCopyAndTheRestartBringsNothingBack)
{
    CRecordingContext context(CFilePath("C:\\windows\\Velmopi.log"), CFilePath("C:\\medium\\setup.exe"));
    CRecordingPage page;
    CUninstallEngine(context, page).RemoveAll();

    EXPECT_FALSE(Exists(kInstalled));
    EXPECT_FALSE(Exists(kInstallCopy));
    EXPECT_TRUE(Exists(kOtherNew));
    if (UsesWininit())
        EXPECT_EQ(ReadText("C:\\windows\\wininit.ini"), std::string("[rename]\r\n") + kOtherOld + "=" + kOtherNew + "\r\n");
    else
        EXPECT_EQ(DelayedMoves(), std::string("\\??\\") + kOtherNew + "|!\\??\\" + kOtherOld + "||");

    SimulateRestart();
    EXPECT_FALSE(Exists(kInstalled));
    EXPECT_FALSE(Exists("C:\\plugins\\Velmopi"));
    EXPECT_EQ(ReadText(kOtherOld), "other new");
}

INSTANTIATE_TEST_SUITE_P(Routes, PendingReplacement, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "WininitIni" : "DelayedMove";
                         });

} // namespace
