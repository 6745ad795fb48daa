// What waits for the next restart, for real: files held open by another
// program cannot be deleted; their replacement or deletion is scheduled, and
// after a simulated restart of Windows (wineboot -r, in the prefix this test
// has to itself) it has happened. Both roads: the platform's delayed move,
// and the [rename] lines of wininit.ini where the delayed move is not
// implemented (Windows 95); a delayed move that is refused is no reason for
// wininit.ini and reaches the caller.
#include "CFilePath.h"
#include "CScopedValue.h"
#include "InstallTestSupport.h"
#include "ReplaceAtRestart.h"
#include "ReplacingMove.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{

// Where the platform keeps its list of delayed moves.
const char s_szSessionManager[] = "System\\CurrentControlSet\\Control\\Session Manager";

CString GetWininitPath()
{
    CFilePath path(CFilePath::WINDOWS_FOLDER);
    path.SetFileName("wininit.ini");
    return path.GetPath();
}

bool HasPendingRenames()
{
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, s_szSessionManager, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    const bool bPending = RegQueryValueExA(hKey, "PendingFileRenameOperations", nullptr, nullptr, nullptr, nullptr)
                          == ERROR_SUCCESS;
    RegCloseKey(hKey);
    return bPending;
}

// A REG_SZ in place of the platform's list of delayed moves, which makes Wine
// refuse every delayed move; null removes it.
bool SetPendingRenames(const char* pszText)
{
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, s_szSessionManager, 0, KEY_SET_VALUE, &hKey) != ERROR_SUCCESS)
        return false;
    const LONG lError = pszText == nullptr
                            ? RegDeleteValueA(hKey, "PendingFileRenameOperations")
                            : RegSetValueExA(hKey, "PendingFileRenameOperations", 0, REG_SZ,
                                             reinterpret_cast<const BYTE*>(pszText),
                                             static_cast<DWORD>(strlen(pszText) + 1));
    RegCloseKey(hKey);
    return lError == ERROR_SUCCESS;
}

CString ShortPath(const CString& strPath)
{
    char szShort[MAX_PATH] = "";
    EXPECT_NE(0u, GetShortPathNameA(strPath, szShort, MAX_PATH)) << strPath;
    return szShort;
}

// In a folder with a long name, so that short and long names differ: a copy
// in use with its replacement beside it, a file in use to delete, and an
// empty folder.
class ReplaceAtRestart : public CTestDirectoryTest
{
protected:
    void SetUp() override
    {
        CTestDirectoryTest::SetUp();
        m_strFolder = InDir("Long Folder Name\\");
        ASSERT_TRUE(CreateDirectoryA(m_strFolder, nullptr));
        m_strExisting = m_strFolder + "Shared Library.dll";
        m_strNew = m_strFolder + "0a1b2c3d.dll";
        m_strDoomed = m_strFolder + "Delete Me.dll";
        m_strEmptyFolder = m_strFolder + "Empty Folder";
        WriteBytes(m_strExisting, "old copy");
        WriteBytes(m_strNew, "new copy");
        WriteBytes(m_strDoomed, "in use");
        ASSERT_TRUE(CreateDirectoryA(m_strEmptyFolder, nullptr));
        // A machine of its own: nothing is scheduled yet.
        ASSERT_FALSE(FileExists(GetWininitPath()));
        ASSERT_FALSE(HasPendingRenames());
        m_pExistingHolder.reset(new CFileHolder(m_strExisting));
        m_pDoomedHolder.reset(new CFileHolder(m_strDoomed));
        ASSERT_TRUE(m_pExistingHolder->IsHolding());
        ASSERT_TRUE(m_pDoomedHolder->IsHolding());
        ASSERT_FALSE(CFilePath(m_strExisting).Delete(TRUE));
    }

    void ScheduleAll()
    {
        ::ReplaceAtRestart(m_strNew, m_strExisting);
        DeleteAtRestart(m_strDoomed);
        DeleteAtRestart(m_strEmptyFolder);
        // Nothing happens before the restart.
        EXPECT_EQ("old copy", ReadBytes(m_strExisting));
        EXPECT_TRUE(FileExists(m_strDoomed));
        EXPECT_TRUE(FileExists(m_strEmptyFolder));
    }

    void Restart()
    {
        m_pExistingHolder.reset();
        m_pDoomedHolder.reset();
        SimulateRestart();
        EXPECT_EQ("new copy", ReadBytes(m_strExisting));
        EXPECT_FALSE(FileExists(m_strNew));
        EXPECT_FALSE(FileExists(m_strDoomed));
    }

    CString m_strFolder;
    CString m_strExisting;
    CString m_strNew;
    CString m_strDoomed;
    CString m_strEmptyFolder;
    std::unique_ptr<CFileHolder> m_pExistingHolder;
    std::unique_ptr<CFileHolder> m_pDoomedHolder;
};

TEST_F(ReplaceAtRestart, TheDelayedMoveReplacesAndDeletesFilesAndEmptyFolders)
{
    ScheduleAll();
    EXPECT_TRUE(HasPendingRenames());
    EXPECT_FALSE(FileExists(GetWininitPath()));

    Restart();
    EXPECT_FALSE(FileExists(m_strEmptyFolder));
    EXPECT_FALSE(HasPendingRenames());
}

TEST_F(ReplaceAtRestart, WithoutTheDelayedMoveWininitIniGetsShortNames)
{
    const CScopedValue<PFNMOVEFILEEX> windows95(g_pfnMoveFileEx, MoveFileExNotImplemented);
    const std::string strExpected = "[rename]\r\n" + std::string(ShortPath(m_strExisting)) + "="
                                    + std::string(ShortPath(m_strNew)) + "\r\nNUL="
                                    + std::string(ShortPath(m_strDoomed)) + "\r\n";
    ScheduleAll();
    EXPECT_FALSE(HasPendingRenames());
    // Windows 95 removes no folders at its restart: none is asked of it.
    EXPECT_EQ(strExpected, ReadBytes(GetWininitPath()));

    Restart();
    EXPECT_TRUE(FileExists(m_strEmptyFolder));
}

// NT never reads wininit.ini: a refused delayed move reaches the caller,
// and nothing is written anywhere.
TEST_F(ReplaceAtRestart, ARefusedDelayedMoveThrowsAndWritesNothing)
{
    ASSERT_TRUE(SetPendingRenames("not a list"));

    EXPECT_TRUE(ThrowsKindOf(RUNTIME_CLASS(CFileException), [&] { ::ReplaceAtRestart(m_strNew, m_strExisting); }));
    EXPECT_TRUE(ThrowsKindOf(RUNTIME_CLASS(CFileException), [&] { DeleteAtRestart(m_strDoomed); }));

    EXPECT_FALSE(FileExists(GetWininitPath()));
    EXPECT_EQ("new copy", ReadBytes(m_strNew));
    EXPECT_EQ("old copy", ReadBytes(m_strExisting));
    ASSERT_TRUE(SetPendingRenames(nullptr));
}

}
