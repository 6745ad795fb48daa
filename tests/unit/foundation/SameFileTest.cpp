// Whether two spellings name one file or directory, asked of the file system
// and, where the open that asks it is refused (as Windows 95 refuses it),
// answered from the spellings: the same answers either way.
#include "CFilePath.h"
#include "CScopedValue.h"
#include "SameFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace
{

// Replaces g_pfnOpenForIdentity in the true-parameter run: it ignores every argument and refuses
// each open with ERROR_INVALID_PARAMETER, so IsSameFile must answer from the spellings alone.
HANDLE WINAPI OpenRefusedAsOnWindows95(LPCSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE)
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
}

void WriteFileText(const CString& strPath)
{
    // CREATE_ALWAYS makes an empty file, replacing any file of that name; only the entry has to
    // exist, so the handle is closed at once.
    HANDLE hFile = CreateFileA(strPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // ASSERT_NE returns only from this helper: SetUp goes on running, though the test is already
    // marked failed.
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE) << strPath;
    CloseHandle(hFile);
}

class SameFile : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        char szTemp[MAX_PATH];
        ASSERT_NE(0u, GetTempPathA(MAX_PATH, szTemp));
        // The trailing backslash lets names be appended with +, and the process id keeps
        // concurrent runs apart; CreateDirectoryA fails if the folder is already there.
        m_strDir.Format("%sSame File %lu\\", szTemp, GetCurrentProcessId());
        ASSERT_TRUE(CreateDirectoryA(m_strDir, nullptr));
        // Folder and file names hold spaces, so GetShortPath can give a spelling that differs from
        // the long one.
        ASSERT_TRUE(CreateDirectoryA(m_strDir + "Long Folder", nullptr));
        WriteFileText(m_strDir + "Long Folder\\Program File.exe");
        WriteFileText(m_strDir + "Long Folder\\other.exe");
    }
    void TearDown() override { RemoveTree(m_strDir); }

    CString m_strDir;
};

TEST_P(SameFile, TellsSpellingsOfOneEntryFromOtherEntries)
{
    const bool bWindows95 = GetParam();
    // In the false run the opener is set to its own current value, so the platform opener stays in
    // use for the test.
    const CScopedValue<PFNCREATEFILE> opener(g_pfnOpenForIdentity,
                                             bWindows95 ? OpenRefusedAsOnWindows95 : g_pfnOpenForIdentity);
    const CString strProgram = m_strDir + "Long Folder\\Program File.exe";
    const CString strFolder = m_strDir + "Long Folder";
    CString strLower(strProgram);
    strLower.MakeLower();
    // Equal spelling is not enough: the last row names a missing file twice and still expects
    // FALSE, while case, "..", short names and a trailing backslash must all be seen through.
    const struct
    {
        CString strPath;
        CString strOtherPath;
        BOOL bSame;
    } cases[] = {
        {strProgram, strProgram, TRUE},
        {strProgram, strLower, TRUE},
        {strProgram, GetShortPath(strProgram), TRUE},
        {strProgram, m_strDir + "Long Folder\\..\\Long Folder\\Program File.exe", TRUE},
        {strFolder, GetShortPath(strFolder), TRUE},
        {strFolder, strFolder + "\\", TRUE},
        {strProgram, m_strDir + "Long Folder\\other.exe", FALSE},
        {strProgram, strFolder, FALSE},
        {strProgram, m_strDir + "Long Folder\\missing.exe", FALSE},
        {m_strDir + "missing.exe", m_strDir + "missing.exe", FALSE},
    };
    for (const auto& c : cases)
    {
        // Both spellings in the trace, so a failing row can be told apart from the others.
        SCOPED_TRACE(std::string(c.strPath) + " | " + std::string(c.strOtherPath));
        EXPECT_EQ(IsSameFile(c.strPath, c.strOtherPath), c.bSame);
    }

    CString strSystem;
    // The system folder must be recognised under its long and its short spelling, and a folder
    // outside it must not.
    CFilePath(CFilePath::SYSTEM_FOLDER).GetDriveAndDirectory(strSystem);
    EXPECT_TRUE(IsSystemDirectory(strSystem));
    EXPECT_TRUE(IsSystemDirectory(GetShortPath(strSystem)));
    EXPECT_FALSE(IsSystemDirectory(strFolder));
}

// Runs the whole test once per opener; the lambda gives each run a readable suffix.
INSTANTIATE_TEST_SUITE_P(Openers, SameFile, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "RefusedAsOnWindows95" : "Platform";
                         });

} // namespace
