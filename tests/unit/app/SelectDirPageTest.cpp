// The folder Select Directory suggests: the earlier install's that the install
// log names, or the browser's plug-in folder from its App Paths entry as this
// machine's registry holds it (the entry is removed again afterwards).
#include "CFilePath.h"
#include "CSelectDirPage.h"

#include <gtest/gtest.h>

namespace {

const char kBrowserKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\netscape.exe";
const char kUsualPlace[] = "C:\\Program Files\\Netscape\\Navigator\\Program\\plugins";

void RegisterBrowser(const char* pszProgram)
{
    ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, kBrowserKey);
    if (pszProgram == nullptr)
        return;
    HKEY hKey = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kBrowserKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExA(hKey, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(pszProgram),
                     static_cast<DWORD>(strlen(pszProgram) + 1));
    ::RegCloseKey(hKey);
}

TEST(SelectDirPage, SuggestsThePluginsFolderBesideTheBrowser)
{
    const struct {
        const char* pszProgram;  // null: no entry
        const char* pszLocation;
    } cases[] = {
        {nullptr, kUsualPlace},  // the first fixed drive
        {"C:\\Programs\\Netscape\\Program\\netscape.exe", "C:\\Programs\\Netscape\\Program\\plugins"},
        {"\\\\server\\share\\Netscape\\netscape.exe", "\\\\server\\share\\Netscape\\plugins"},
        // Not a full path: it names no folder of its own.
        {"netscape.exe", kUsualPlace},
        {"\\Netscape\\netscape.exe", kUsualPlace},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszProgram != nullptr ? c.pszProgram : "no entry");
        RegisterBrowser(c.pszProgram);
        EXPECT_STREQ(CSelectDirPage::SuggestLocation(), c.pszLocation);
    }
    RegisterBrowser(nullptr);
}

// The install folder of an earlier install, as the install log names it:
// taken only while it is there and is a folder of the product's own name.
TEST(SelectDirPage, FindsTheEarlierInstallFolderTheLogNames)
{
    char szTemp[MAX_PATH] = "";
    ASSERT_NE(::GetTempPathA(MAX_PATH, szTemp), 0u);
    const CString strRoot = CString(szTemp) + "earlier-install\\";
    const CString strLog = strRoot + "Velmopi.log";
    for (const char* pszFolder : {"", "plugins\\", "plugins\\Velmopi\\", "plugins\\Other\\"})
        ASSERT_TRUE(::CreateDirectoryA(strRoot + pszFolder, nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS);
    const struct {
        const char* pszLog;  // null: no log
        const char* pszFound;
    } cases[] = {
        {nullptr, ""},
        {"[groups]\r\nProgram=Program files||1|1|1\r\n", ""},
        {"[destinations]\r\n0=Velmopi|-1|%splugins\\Velmopi\\\r\n", "%splugins\\Velmopi\\"},
        {"[destinations]\r\n0=Velmopi|-1|%splugins\\velmopi\r\n", "%splugins\\velmopi\\"},
        {"[destinations]\r\n0=Velmopi|-1|%sgone\\Velmopi\\\r\n", ""},
        {"[destinations]\r\n0=Velmopi|-1|%splugins\\Other\\\r\n", ""},
        {"[destinations]\r\n0=Velmopi|-1|C:\\\r\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszLog != nullptr ? c.pszLog : "no log");
        ::DeleteFileA(strLog);
        if (c.pszLog != nullptr) {
            CString strText;
            strText.Format(c.pszLog, static_cast<LPCTSTR>(strRoot));
            HANDLE hFile = ::CreateFileA(strLog, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
            DWORD dwWritten = 0;
            ::WriteFile(hFile, static_cast<LPCTSTR>(strText), static_cast<DWORD>(strText.GetLength()), &dwWritten,
                        nullptr);
            ::CloseHandle(hFile);
        }
        CString strFound;
        strFound.Format(c.pszFound, static_cast<LPCTSTR>(strRoot));
        EXPECT_STREQ(CSelectDirPage::FindEarlierInstallFolder(CFilePath(strLog)), strFound);
    }
}

} // namespace
