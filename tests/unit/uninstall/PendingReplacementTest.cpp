// An installed file whose replacement waits for the next restart, removed
// before that restart: the install's pending move and its temporary copy go
// with it, so the restart brings nothing back. Both places the platform
// keeps such moves; other programs' pending moves stay as they were, names
// outside the system's code page included, and are carried out.
#include "CScopedValue.h"
#include "CUninstallEngine.h"
#include "InstallTestSupport.h"
#include "ReplacingMove.h"
#include "RemovalFixture.h"
#include "ReplaceAtRestart.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace
{

const char kSessionManager[] = "System\\CurrentControlSet\\Control\\Session Manager";
// A long folder name, so that wininit.ini's short names differ from these.
const char kInstallFolder[] = "C:\\plugins\\Velmo Dvi";
const char kInstalled[] = "C:\\plugins\\Velmo Dvi\\viewer.dll";
const char kInstallCopy[] = "C:\\plugins\\Velmo Dvi\\0a1b2c3d.dll";
const char kOtherOld[] = "C:\\other\\x.dll";
const char kOtherNew[] = "C:\\other\\1f2e3d4c.dll";
// Thai, which no code page of this machine holds.
const wchar_t kForeignOld[] = L"C:\\other\\\x0e01\x0e02.dll";
const wchar_t kForeignNew[] = L"C:\\other\\\x0e01\x0e02.new";

// The delayed moves as one wide text, NULs shown as "|"; empty when there is
// no list.
std::wstring DelayedMoves()
{
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return L"";
    wchar_t szData[4096] = L"";
    DWORD dwSize = sizeof szData;
    DWORD dwType = 0;
    const LONG lError = RegQueryValueExW(hKey, L"PendingFileRenameOperations", nullptr, &dwType,
                                         reinterpret_cast<BYTE*>(szData), &dwSize);
    RegCloseKey(hKey);
    if (lError != ERROR_SUCCESS || dwType != REG_MULTI_SZ)
        return L"";
    std::wstring strMoves(szData, dwSize / sizeof(wchar_t));
    for (wchar_t& ch : strMoves)
        ch = ch == L'\0' ? L'|' : ch;
    return strMoves;
}

std::wstring Wide(const char* psz)
{
    return std::wstring(psz, psz + strlen(psz));
}

void WriteWideText(const wchar_t* pszPath, const char* pszText)
{
    HANDLE hFile = CreateFileW(pszPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    DWORD dwWritten = 0;
    WriteFile(hFile, pszText, static_cast<DWORD>(strlen(pszText)), &dwWritten, nullptr);
    CloseHandle(hFile);
}

std::string ReadWideText(const wchar_t* pszPath)
{
    HANDLE hFile = CreateFileW(pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return "";
    char szText[64] = "";
    DWORD dwRead = 0;
    ReadFile(hFile, szText, sizeof szText - 1, &dwRead, nullptr);
    CloseHandle(hFile);
    return std::string(szText, dwRead);
}

CString ShortPath(const char* pszPath)
{
    char szShort[MAX_PATH] = "";
    EXPECT_NE(GetShortPathNameA(pszPath, szShort, MAX_PATH), 0u) << pszPath;
    return szShort;
}

class PendingReplacement : public ::testing::TestWithParam<bool>
{
protected:
    // The install found viewer.dll in use and scheduled its copy; other
    // programs scheduled replacements of their own.
    void SetUp() override
    {
        for (const char* pszDirectory : {"C:\\plugins", kInstallFolder, "C:\\other"})
            ASSERT_TRUE(CreateDirectoryA(pszDirectory, nullptr));
        WriteText(kInstalled, "old");
        WriteText(kInstallCopy, "new");
        WriteText(kOtherOld, "other old");
        WriteText(kOtherNew, "other new");
        WriteText("C:\\windows\\Velmopi.log", "[destinations]\r\n0=Velmopi|-1|C:\\plugins\\Velmo Dvi\\\r\n"
                                            "[groups]\r\nProgram=Program files||1|1|1\r\n"
                                            "[Program]\r\nviewer.dll=0|0|1\r\n");
        if (UsesWininit())
        {
            const CScopedValue<PFNMOVEFILEEX> windows95(g_pfnMoveFileEx, MoveFileExNotImplemented);
            ReplaceAtRestart(kOtherNew, kOtherOld);
            ReplaceAtRestart(kInstallCopy, kInstalled);
            return;
        }
        WriteWideText(kForeignOld, "foreign old");
        WriteWideText(kForeignNew, "foreign new");
        ASSERT_TRUE(MoveFileExW(kForeignNew, kForeignOld, MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING));
        ReplaceAtRestart(kOtherNew, kOtherOld);
        ReplaceAtRestart(kInstallCopy, kInstalled);
    }
    static bool UsesWininit() { return GetParam(); }
};

TEST_P(PendingReplacement, IsDroppedWithItsCopyAndTheRestartBringsNothingBack)
{
    // In short names, as wininit.ini holds them; taken while the files are there.
    const std::string strOtherLine = std::string(ShortPath(kOtherOld)) + "=" + std::string(ShortPath(kOtherNew));
    CRecordingContext context(CFilePath("C:\\windows\\Velmopi.log"), CFilePath("C:\\medium\\setup.exe"));
    CRecordingPage page(context);
    CUninstallEngine(context, page).RemoveAll();

    EXPECT_FALSE(Exists(kInstalled));
    EXPECT_FALSE(Exists(kInstallCopy));
    EXPECT_TRUE(Exists(kOtherNew));
    if (UsesWininit())
    {
        EXPECT_EQ(ReadText("C:\\windows\\wininit.ini"), "[rename]\r\n" + strOtherLine + "\r\n");
    }
    else
    {
        EXPECT_EQ(DelayedMoves(), L"\\??\\" + std::wstring(kForeignNew) + L"|!\\??\\" + kForeignOld + L"|\\??\\"
                                      + Wide(kOtherNew) + L"|!\\??\\" + Wide(kOtherOld) + L"||");
    }

    SimulateRestart();
    EXPECT_FALSE(Exists(kInstalled));
    EXPECT_FALSE(Exists(kInstallFolder));
    EXPECT_EQ(ReadText(kOtherOld), "other new");
    if (!UsesWininit())
    {
        EXPECT_EQ(ReadWideText(kForeignOld), "foreign new");
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, PendingReplacement, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "WininitIni" : "DelayedMove";
                         });

} // namespace
