// The folder Select Directory suggests, from the browser's App Paths entry as
// this machine's registry holds it (the entry is removed again afterwards).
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

} // namespace
