// The application's registry entries under HKEY_LOCAL_MACHINE, read back
// through the registry calls and through reg.exe, as a user would see them.
#include "ApplicationEntries.h"
#include "CRegistryKey.h"
#include "RegQuery.h"

#include <gtest/gtest.h>

namespace
{

// The App Paths and Uninstall parent keys are shared by every program on the machine, so each test
// works only in a subkey with a velmo-test or Velmo Test name under them.
const char s_szAppPaths[] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths";
const char s_szUninstall[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// The REG_SZ value, or "<missing>".
CString ReadString(const CString& strKey, const char* pszName)
{
    CRegistryKey key;
    // The marker is set before the key is opened, so a key that cannot be opened for reading
    // returns "<missing>" unchanged.
    CString strValue("<missing>");
    if (key.Open(HKEY_LOCAL_MACHINE, strKey, KEY_READ))
        key.QueryString(pszName, strValue);
    return strValue;
}

bool KeyExists(const CString& strKey)
{
    // Existence is judged by whether the key opens for reading under HKEY_LOCAL_MACHINE.
    return CRegistryKey().Open(HKEY_LOCAL_MACHINE, strKey, KEY_READ);
}

// The full path handed to RegisterAppPath, the subkey name it is expected under, and the directory
// expected in its Path value.
struct CAppPathCase
{
    const char* pszProgram;
    const char* pszFileName;
    const char* pszDirectory;
};

TEST(ApplicationEntries, AppPathHoldsTheProgramAndItsDirectory)
{
    const CAppPathCase cases[] = {
        { "C:\\Tools\\velmo-test-tools.exe", "velmo-test-tools.exe", "C:\\Tools" },
        { "C:\\velmo-test-root.exe", "velmo-test-root.exe", "C:\\" },  // a drive root keeps its backslash
        // Without a drive letter the folders are the directory.
        { "\\\\server\\share\\Tools\\velmo-test-unc.exe", "velmo-test-unc.exe", "\\\\server\\share\\Tools" },
        { "\\\\server\\share\\velmo-test-share.exe", "velmo-test-share.exe", "\\\\server\\share" },
    };
    // Each case registers, reads back, and then unregisters, so no case's key is left behind when
    // the next one starts.
    for (const CAppPathCase& appPathCase : cases)
    {
        const CString strKey = CString(s_szAppPaths) + "\\" + appPathCase.pszFileName;
        RegisterAppPath(appPathCase.pszProgram);

        EXPECT_EQ(CString(appPathCase.pszProgram), ReadString(strKey, ""));
        EXPECT_EQ(CString(appPathCase.pszDirectory), ReadString(strKey, "Path"));
        // The output is matched against reg.exe's listing: four spaces, the value name, four
        // spaces, REG_SZ, four spaces, the data, then CRLF; the default value is listed as
        // (Default).
        const std::string strShown = RegQuery("\"HKLM\\" + std::string(strKey) + "\"");
        EXPECT_NE(std::string::npos,
                  strShown.find("    (Default)    REG_SZ    " + std::string(appPathCase.pszProgram) + "\r\n"))
            << strShown;
        EXPECT_NE(std::string::npos,
                  strShown.find("    Path    REG_SZ    " + std::string(appPathCase.pszDirectory) + "\r\n"))
            << strShown;

        UnregisterAppPath(appPathCase.pszProgram);
        EXPECT_FALSE(KeyExists(strKey));
        // For a key that no longer exists, RegQuery yields an empty string rather than an error
        // text.
        EXPECT_EQ("", RegQuery("\"HKLM\\" + std::string(strKey) + "\""));
    }
}

TEST(ApplicationEntries, RegisteringAgainReplacesTheValuesInTheSameKey)
{
    const CString strKey = CString(s_szAppPaths) + "\\velmo-test-again.exe";
    CRegistryKey key;
    // Seeds the key as an earlier install under D:\Old would have left it, plus an Other value
    // that RegisterAppPath does not write.
    ASSERT_TRUE(key.Create(HKEY_LOCAL_MACHINE, strKey, nullptr, KEY_ALL_ACCESS));
    key.SetString("", "D:\\Old\\velmo-test-again.exe");
    key.SetString("Path", "D:\\Old");
    key.SetString("Other", "kept");
    key.Close();

    RegisterAppPath("C:\\New\\velmo-test-again.exe");
    EXPECT_EQ(CString("C:\\New\\velmo-test-again.exe"), ReadString(strKey, ""));
    EXPECT_EQ(CString("C:\\New"), ReadString(strKey, "Path"));
    // Other surviving shows registering overwrites the two values in place instead of recreating
    // the key, yet UnregisterAppPath still removes the whole key.
    EXPECT_EQ(CString("kept"), ReadString(strKey, "Other"));
    UnregisterAppPath("C:\\New\\velmo-test-again.exe");
    EXPECT_FALSE(KeyExists(strKey));
}

TEST(ApplicationEntries, UninstallEntryIsWrittenReplacedAndRemoved)
{
    const char szEntry[] = "Velmo Test Entry";
    const CString strKey = CString(s_szUninstall) + "\\" + szEntry;
    RegisterUninstall("C:\\Old\\setup.exe /U", szEntry, "Old name");
    // Same entry name twice: the second call's command and display name must replace the first's.
    RegisterUninstall("C:\\Velmo\\setup.exe /U", szEntry, "Velmo Test Entry");

    EXPECT_EQ(CString("Velmo Test Entry"), ReadString(strKey, "DisplayName"));
    EXPECT_EQ(CString("C:\\Velmo\\setup.exe /U"), ReadString(strKey, "UninstallString"));
    const std::string strShown = RegQuery("\"HKLM\\" + std::string(strKey) + "\"");
    EXPECT_NE(std::string::npos, strShown.find("    DisplayName    REG_SZ    Velmo Test Entry\r\n")) << strShown;
    EXPECT_NE(std::string::npos, strShown.find("    UninstallString    REG_SZ    C:\\Velmo\\setup.exe /U\r\n"))
        << strShown;

    UnregisterUninstall(szEntry);
    EXPECT_FALSE(KeyExists(strKey));
}

// The product defines no program file name: the App Paths operations get a
// path without one, and must leave the shared App Paths key alone. The same
// holds for an empty entry name and the shared Uninstall key.
TEST(ApplicationEntries, EmptyNamesLeaveTheSharedKeysAlone)
{
    // These empty subkeys must still exist afterwards, which shows neither shared parent key nor
    // its subtree was deleted.
    const CString strCanary = CString(s_szAppPaths) + "\\velmo-test-canary.exe";
    const CString strUninstallCanary = CString(s_szUninstall) + "\\Velmo Test Canary";
    CRegistryKey key;
    ASSERT_TRUE(key.Create(HKEY_LOCAL_MACHINE, strCanary, nullptr, KEY_ALL_ACCESS));
    ASSERT_TRUE(key.Create(HKEY_LOCAL_MACHINE, strUninstallCanary, nullptr, KEY_ALL_ACCESS));
    key.Close();

    // "C:\Tools\" has a directory but nothing after its last backslash; "" has neither.
    for (const char* pszProgram : { "C:\\Tools\\", "" })
    {
        RegisterAppPath(pszProgram);
        UnregisterAppPath(pszProgram);
    }
    RegisterUninstall("C:\\Velmo\\setup.exe /U", "", "Velmo Dvi Plug-in");
    UnregisterUninstall("");

    // The shared keys' own values must stay unset, not just their subkeys survive.
    EXPECT_EQ(CString("<missing>"), ReadString(s_szAppPaths, ""));
    EXPECT_EQ(CString("<missing>"), ReadString(s_szAppPaths, "Path"));
    EXPECT_TRUE(KeyExists(strCanary));
    EXPECT_EQ(CString("<missing>"), ReadString(s_szUninstall, "DisplayName"));
    EXPECT_EQ(CString("<missing>"), ReadString(s_szUninstall, "UninstallString"));
    EXPECT_TRUE(KeyExists(strUninstallCanary));

    // RegDeleteKeyA removes only keys without subkeys; both canaries were created empty.
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, strCanary);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, strUninstallCanary);
}

}
