// CSharedDllCount against the real registry: HKLM\...\SharedDLLs, one value
// per file, named by a path of this test's own.
#include "CSharedDllCount.h"

#include <gtest/gtest.h>

namespace
{

// Registry key holding the shared counts, one value per file path.
const char s_szSharedDlls[] = "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// What kind of value sits under the test's path, before or after the change.
enum class Stored
{
    None,
    Dword,
    String,
};

struct CCountCase
{
    const char* pszName;
    Stored nStored;
    DWORD dwStored;
    bool bIncrement;
    Stored nExpected;   // what is there afterwards
    DWORD dwExpected;
    BOOL bUsed;         // IsUsed after the change
};

// Lets gtest print a failing case by its name.
std::ostream& operator<<(std::ostream& os, const CCountCase& countCase)
{
    return os << countCase.pszName;
}

const CCountCase s_countCases[] = {
    { "ThreeBecomesFour", Stored::Dword, 3, true, Stored::Dword, 4, TRUE },
    { "MissingBecomesOne", Stored::None, 0, true, Stored::Dword, 1, TRUE },
    { "LargestCountStays", Stored::Dword, MAXDWORD, true, Stored::Dword, MAXDWORD, TRUE },
    { "TwoBecomesOne", Stored::Dword, 2, false, Stored::Dword, 1, TRUE },
    { "OneBecomesZeroAndIsDeleted", Stored::Dword, 1, false, Stored::None, 0, FALSE },
    { "ZeroStaysZeroAndIsDeleted", Stored::Dword, 0, false, Stored::None, 0, FALSE },
    { "MissingStaysMissing", Stored::None, 0, false, Stored::None, 0, FALSE },
    // Another product's count kept as text: neither overwritten nor deleted.
    { "OtherTypeIsNotOverwritten", Stored::String, 0, true, Stored::String, 0, FALSE },
    { "OtherTypeIsNotDeleted", Stored::String, 0, false, Stored::String, 0, FALSE },
};

class SharedDllCount : public ::testing::TestWithParam<CCountCase>
{
protected:
    void SetUp() override
    {
        // The path is only a value name and no file is created; the case name and process id keep
        // cases and concurrent runs apart.
        m_strPath.Format("C:\\VelmoTests\\%s-%lu.DLL", GetParam().pszName, GetCurrentProcessId());
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, s_szSharedDlls, 0, nullptr, 0, KEY_ALL_ACCESS,
                                                 nullptr, &m_hKey, nullptr));
    }

    void TearDown() override
    {
        // Removes whatever value the case left, whichever kind it is.
        RegDeleteValueA(m_hKey, m_strPath);
        RegCloseKey(m_hKey);
    }

    void Store(const CCountCase& countCase)
    {
        LONG lError = ERROR_SUCCESS;
        // For Stored::None nothing is written, and lError stays ERROR_SUCCESS.
        if (countCase.nStored == Stored::Dword)
            lError = RegSetValueExA(m_hKey, m_strPath, 0, REG_DWORD,
                                    reinterpret_cast<const BYTE*>(&countCase.dwStored), 4);
        if (countCase.nStored == Stored::String)
            lError = RegSetValueExA(m_hKey, m_strPath, 0, REG_SZ, reinterpret_cast<const BYTE*>("7"), 2);
        ASSERT_EQ(ERROR_SUCCESS, lError);
    }

    CString m_strPath;
    HKEY m_hKey = nullptr;
};

TEST_P(SharedDllCount, IsChangedAndWrittenAtOnce)
{
    const CCountCase& countCase = GetParam();
    Store(countCase);
    CSharedDllCount count(m_strPath);
    if (countCase.bIncrement)
        count.IncrementAndSave();
    else
        count.DecrementAndSave();
    EXPECT_EQ(countCase.bUsed, count.IsUsed());

    DWORD dwType = REG_NONE;
    // 16 bytes hold either a 4-byte DWORD or the short string.
    BYTE abValue[16] = {};
    DWORD dwSize = sizeof(abValue);
    const LONG lError = RegQueryValueExA(m_hKey, m_strPath, nullptr, &dwType, abValue, &dwSize);
    switch (countCase.nExpected)
    {
    case Stored::None:
        EXPECT_EQ(ERROR_FILE_NOT_FOUND, lError);
        break;
    case Stored::Dword:
        ASSERT_EQ(ERROR_SUCCESS, lError);
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), dwType);
        EXPECT_EQ(countCase.dwExpected, *reinterpret_cast<const DWORD*>(abValue));
        break;
    case Stored::String:
        ASSERT_EQ(ERROR_SUCCESS, lError);
        EXPECT_EQ(static_cast<DWORD>(REG_SZ), dwType);
        EXPECT_STREQ("7", reinterpret_cast<const char*>(abValue));
        break;
    }
}

// The generator uses pszName, so each case is reported as
// IsChangedAndWrittenAtOnce/ThreeBecomesFour and so on.
INSTANTIATE_TEST_SUITE_P(Counts, SharedDllCount, ::testing::ValuesIn(s_countCases),
                         [](const ::testing::TestParamInfo<CCountCase>& info) { return info.param.pszName; });

TEST(SharedDllCountPath, EmptyPathLeavesTheKeysDefaultValueAlone)
{
    CSharedDllCount("").IncrementAndSave();
    HKEY hKey = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, s_szSharedDlls, 0, nullptr, 0, KEY_READ, nullptr,
                                             &hKey, nullptr));
    // An empty path names the key's default value, which must still be absent after the increment.
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExA(hKey, "", nullptr, nullptr, nullptr, nullptr));
    RegCloseKey(hKey);
}

}
