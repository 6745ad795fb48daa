// CFilePath against the real file system: special folders, files and
// directories, all made in a directory of the test's own under the temporary
// directory and removed afterwards.
#include "CException.h"
#include "CFilePath.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace
{

bool IsDirectory(const CString& strPath)
{
    // INVALID_FILE_ATTRIBUTES (a missing path) must be ruled out first, since it has every bit
    // set, the directory bit included.
    DWORD dwAttributes = GetFileAttributesA(strPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

CString GetCurrentDirectoryText()
{
    char szDirectory[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, szDirectory);
    return szDirectory;
}

class FilePathWin32 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_strStartDirectory = GetCurrentDirectoryText();
        char szTemp[MAX_PATH];
        ASSERT_NE(0u, GetTempPathA(MAX_PATH, szTemp));
        // The process id and tick count make the directory name unlikely to clash with another
        // run; the format ends it with a backslash.
        m_strTemp.Format("%sfilepath-%lu-%lu\\", szTemp, GetCurrentProcessId(), GetTickCount());
        ASSERT_TRUE(CreateDirectoryA(m_strTemp, nullptr));
    }

    void TearDown() override
    {
        // A process's current directory cannot be removed.
        SetCurrentDirectoryA(m_strStartDirectory);
        RemoveTree(m_strTemp);
        EXPECT_FALSE(IsDirectory(m_strTemp));
    }

    CString InTemp(const char* pszName) const { return m_strTemp + pszName; }

    void MakeFile(const char* pszName) const
    {
        HANDLE hFile = CreateFileA(InTemp(pszName), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, hFile) << pszName;
        CloseHandle(hFile);
    }

    CString m_strStartDirectory;
    CString m_strTemp;  // ends with a backslash
};

TEST_F(FilePathWin32, SpecialFoldersAreDirectoryPaths)
{
    char szBuffer[MAX_PATH];
    GetWindowsDirectoryA(szBuffer, MAX_PATH);
    // The Windows and system directory calls return no trailing backslash, so one is added here;
    // GetTempPathA's answer already ends with one.
    EXPECT_STREQ(CString(szBuffer) + "\\", CFilePath(CFilePath::WINDOWS_FOLDER).GetPath());
    GetSystemDirectoryA(szBuffer, MAX_PATH);
    EXPECT_STREQ(CString(szBuffer) + "\\", CFilePath(CFilePath::SYSTEM_FOLDER).GetPath());
    GetTempPathA(MAX_PATH, szBuffer);
    EXPECT_STREQ(szBuffer, CFilePath(CFilePath::TEMP_FOLDER).GetPath());

    GetModuleFileNameA(nullptr, szBuffer, MAX_PATH);
    const CString strModule(szBuffer);
    // The program folder is the module path up to and including its last backslash.
    EXPECT_STREQ(strModule.Left(strModule.ReverseFind('\\') + 1), CFilePath(CFilePath::PROGRAM_FOLDER).GetPath());
    CFilePath pathModule;
    pathModule.SetToModulePath();
    EXPECT_STREQ(strModule, pathModule.GetPath());

    ASSERT_TRUE(SetCurrentDirectoryA(m_strTemp));
    // Inside the temporary directory, the current folder reads as m_strTemp, trailing backslash
    // included.
    EXPECT_STREQ(m_strTemp, CFilePath(CFilePath::CURRENT_FOLDER).GetPath());

    // Values outside the enumeration give an empty path.
    EXPECT_STREQ("", CFilePath(static_cast<CFilePath::SpecialFolder>(9)).GetPath());
    EXPECT_STREQ("", CFilePath(static_cast<CFilePath::SpecialFolder>(-1)).GetPath());
}

TEST_F(FilePathWin32, AnswerLongerThanTheBufferGivesAnEmptyPath)
{
    char szSaved[MAX_PATH];
    const DWORD nSaved = GetEnvironmentVariableA("TMP", szSaved, MAX_PATH);
    // The saved value must fit in the buffer, or it could not be put back.
    ASSERT_LT(nSaved, static_cast<DWORD>(MAX_PATH));
    // A 303-character TMP makes GetTempPath's answer longer than a MAX_PATH buffer.
    ASSERT_TRUE(SetEnvironmentVariableA("TMP", "C:\\" + CString('t', 300)));

    EXPECT_STREQ("", CFilePath(CFilePath::TEMP_FOLDER).GetPath());

    // If TMP was unset (length 0), passing nullptr deletes it again instead of leaving it empty.
    SetEnvironmentVariableA("TMP", nSaved != 0 ? szSaved : nullptr);
}

struct ExistsCase
{
    const char* pszName;
    BOOL bExists;
    BOOL bDirectoryExists;
};

TEST_F(FilePathWin32, ExistsListsThePathAndDirectoryExistsItsDirectory)
{
    MakeFile("F.TXT");
    // "F.TXT\\G.TXT" has a file, not a directory, as its directory, so DirectoryExists is FALSE
    // there as well.
    const ExistsCase aCases[] = {
        {"F.TXT", TRUE, TRUE},
        {"NONE.TXT", FALSE, TRUE},
        {"NODIR\\F.TXT", FALSE, FALSE},
        {"F.TXT\\G.TXT", FALSE, FALSE},
    };
    for (const ExistsCase& existsCase : aCases)
    {
        const CFilePath path(InTemp(existsCase.pszName));
        EXPECT_EQ(existsCase.bExists, path.Exists()) << existsCase.pszName;
        EXPECT_EQ(existsCase.bDirectoryExists, path.DirectoryExists()) << existsCase.pszName;
    }

    // An empty path names nothing, not the current directory.
    ASSERT_TRUE(SetCurrentDirectoryA(m_strTemp));
    // The current directory exists, so this would pass if an empty path were read as ".".
    EXPECT_FALSE(CFilePath().Exists());
    EXPECT_FALSE(CFilePath().DirectoryExists());
}

TEST_F(FilePathWin32, DeleteClearsReadOnlyOnlyWhenForced)
{
    MakeFile("RO.TXT");
    ASSERT_TRUE(SetFileAttributesA(InTemp("RO.TXT"), FILE_ATTRIBUTE_READONLY));
    const CFilePath path(InTemp("RO.TXT"));

    // Without force the read-only file stays; with it the attribute is cleared and the file goes.
    // A third call fails because nothing is left to delete.
    EXPECT_FALSE(path.Delete(FALSE));
    EXPECT_TRUE(path.Exists());
    EXPECT_TRUE(path.Delete(TRUE));
    EXPECT_FALSE(path.Exists());
    EXPECT_FALSE(path.Delete(TRUE));
}

TEST_F(FilePathWin32, RenameRefusesAnExistingTarget)
{
    MakeFile("A.TXT");
    MakeFile("C.TXT");
    const CFilePath path(InTemp("A.TXT"));

    EXPECT_TRUE(path.Rename(InTemp("B.TXT")));
    EXPECT_FALSE(CFilePath(InTemp("A.TXT")).Exists());

    const CFilePath pathMoved(InTemp("B.TXT"));
    // The target already exists, so the rename fails and both files stay.
    EXPECT_FALSE(pathMoved.Rename(InTemp("C.TXT")));
    EXPECT_TRUE(pathMoved.Exists());
    EXPECT_TRUE(CFilePath(InTemp("C.TXT")).Exists());
}

TEST_F(FilePathWin32, ModificationTimeInSecondsOrZero)
{
    MakeFile("T.TXT");
    // 2001-02-03 04:05:06 UTC.
    SYSTEMTIME systemTime = {2001, 2, 0, 3, 4, 5, 6, 0};
    FILETIME fileTime;
    ASSERT_TRUE(SystemTimeToFileTime(&systemTime, &fileTime));
    HANDLE hFile = CreateFileA(InTemp("T.TXT"), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
    ASSERT_TRUE(SetFileTime(hFile, nullptr, nullptr, &fileTime));
    CloseHandle(hFile);

    LONGLONG nTime = 0;
    CFilePath(InTemp("T.TXT")).GetModificationTime(nTime);
    // The expected value is that moment as seconds since the Unix epoch.
    EXPECT_EQ(981173106, nTime);
    // A missing file sets the value to 0, not leaving the previous result.
    CFilePath(InTemp("NONE.TXT")).GetModificationTime(nTime);
    EXPECT_EQ(0, nTime);
}

TEST_F(FilePathWin32, MakeUniqueFileTitleSkipsExistingNames)
{
    // Restarting the name sequence makes the run give the same titles every time. The first title
    // is taken when it is free; once a file holds it, the second title is given.
    RestartRandomNamesForTesting();
    CFilePath path(InTemp("F.TMP"));
    EXPECT_TRUE(path.MakeUniqueFileTitle(TRUE, 1000));
    EXPECT_STREQ(InTemp("4ae16784.TMP"), path.GetPath());

    MakeFile("4ae16784.TMP");
    RestartRandomNamesForTesting();
    path = InTemp("F.TMP");
    EXPECT_TRUE(path.MakeUniqueFileTitle(TRUE, 1000));
    EXPECT_STREQ(InTemp("5f906952.TMP"), path.GetPath());

    // Out of attempts: the path keeps the last title tried.
    RestartRandomNamesForTesting();
    path = InTemp("F.TMP");
    // With one attempt and the first title taken, the call fails but the path keeps that title.
    EXPECT_FALSE(path.MakeUniqueFileTitle(TRUE, 1));
    EXPECT_STREQ(InTemp("4ae16784.TMP"), path.GetPath());

    RestartRandomNamesForTesting();
    path = InTemp("F.TMP");
    // With FALSE, the existing file is not treated as a clash: one attempt succeeds and returns
    // the taken title.
    EXPECT_TRUE(path.MakeUniqueFileTitle(FALSE, 1));
    EXPECT_STREQ(InTemp("4ae16784.TMP"), path.GetPath());

    path = InTemp("F.TMP");
    // Zero attempts fail without touching the path.
    EXPECT_FALSE(path.MakeUniqueFileTitle(TRUE, 0));
    EXPECT_STREQ(InTemp("F.TMP"), path.GetPath());
}

TEST_F(FilePathWin32, MakeUniqueFileTitleFailsWhenTheTitleDoesNotFit)
{
    CFilePath path("C:\\" + CString('d', 250) + "\\F.TMP");
    // "C:\\" (3) + 250 + "\\F.TMP" (6) = 259. Swapping the one-letter title for an eight-character
    // one, as in the names above, would pass the limit.
    ASSERT_EQ(CFilePath::MAX_PATH_TEXT, path.GetPath().GetLength());
    EXPECT_FALSE(path.MakeUniqueFileTitle(TRUE, 1000));
    EXPECT_STREQ("", path.GetPath());
}

TEST_F(FilePathWin32, CreateDirectoriesMakesEveryLevel)
{
    const CFilePath path(InTemp("A\\B\\C\\"));
    // Not recursive, so with A missing nothing is made at any level.
    EXPECT_FALSE(path.CreateDirectories(FALSE));
    EXPECT_FALSE(IsDirectory(InTemp("A")));

    EXPECT_TRUE(path.CreateDirectories(TRUE));
    EXPECT_TRUE(IsDirectory(InTemp("A\\B\\C")));
    // Calling again on a tree that already exists succeeds in both modes.
    EXPECT_TRUE(path.CreateDirectories(TRUE));
    EXPECT_TRUE(path.CreateDirectories(FALSE));
    // Finding them there moved nobody: relative paths still name what they
    // named before.
    EXPECT_STREQ(m_strStartDirectory, GetCurrentDirectoryText());
}

// Folders without a drive letter: on a server (\\SERVER\share, which Wine
// keeps in a folder of its prefix) and in the long form (\\?\C:\...). Each
// is made, then found there.
TEST_F(FilePathWin32, CreateDirectoriesWithoutADriveLetter)
{
    CString strServer;
    // The process id keeps the server name apart from other runs.
    strServer.Format("velmo%lu", GetCurrentProcessId());
    const CString strShare = MakeNetworkShare(strServer);
    ASSERT_FALSE(strShare.IsEmpty());
    // The share path ends in a backslash, as appending "A\\B\\" needs.
    for (const CString& strFolder : {strShare + "A\\B\\", "\\\\?\\" + InTemp("L\\M\\")})
    {
        SCOPED_TRACE(static_cast<LPCTSTR>(strFolder));
        const CFilePath path(strFolder);
        EXPECT_TRUE(path.CreateDirectories(TRUE));
        EXPECT_TRUE(IsDirectory(strFolder));
        EXPECT_TRUE(path.DirectoryExists());
        EXPECT_TRUE(path.CreateDirectories(TRUE));
        // Not recursive, yet it succeeds because every level now exists.
        EXPECT_NO_THROW(path.CreateDirectoriesOrThrow(FALSE));
    }
    RemoveNetworkShare(strServer);
}

// On a Japanese system (code page 932) the trail byte of a double-byte
// character can be '\\', as in \x95\x5C: a directory level of such
// characters is taken off and made whole, never cut after its lead byte.
// Run by foundation_japanese_system_tests; skipped on other code pages.
TEST_F(FilePathWin32, DoubleByteNamesAreNeverCutAtATrailByte)
{
    // The case tables only mean a single character under code page 932.
    if (GetACP() != 932)
        GTEST_SKIP() << "not code page 932";
    const CString strHyou("\x95\x5C");  // one character, its trail byte '\\'
    const struct {
        CString strPath;
        const char* pszParent;
        CString strName;
    } kCases[] = {
        {"C:\\A\\" + strHyou + "\\", "C:\\A\\", strHyou},
        {"C:\\A\\" + strHyou + "\\B\\", "C:\\A\\\x95\x5C\\", "B"},
        {"C:\\" + strHyou + strHyou + "\\", "C:\\", strHyou + strHyou},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<const char*>(c.strPath));
        CFilePath path(c.strPath);
        CString strName;
        path.RemoveLastDirectory(&strName);
        EXPECT_STREQ(c.pszParent, path.GetPath());
        EXPECT_STREQ(c.strName, strName);
    }

    // Three levels, two of them named by this one character, all made in one recursive call.
    const CFilePath path(InTemp(strHyou + "\\B\\" + strHyou + "\\"));
    EXPECT_TRUE(path.CreateDirectories(TRUE));
    EXPECT_TRUE(IsDirectory(InTemp(strHyou)));
    EXPECT_TRUE(IsDirectory(InTemp(strHyou + "\\B\\" + strHyou)));
}

TEST_F(FilePathWin32, CreateDirectoriesFailsWhereAFileIsInTheWay)
{
    MakeFile("F.TXT");
    // The file stands where the first directory level should be, so nothing can be made beneath
    // it.
    EXPECT_FALSE(CFilePath(InTemp("F.TXT\\SUB\\")).CreateDirectories(TRUE));
    // Named without its final backslash, the file is still no directory.
    EXPECT_FALSE(CFilePath(InTemp("F.TXT")).CreateDirectories(TRUE));
    EXPECT_FALSE(IsDirectory(InTemp("F.TXT")));
}

struct ThrowCase
{
    const char* pszName;
    BOOL bRecursive;
    int nErrno;  // of the last directory the run-time library was asked to make
};

TEST_F(FilePathWin32, CreateDirectoriesOrThrowRaisesAFileException)
{
    MakeFile("F.TXT");
    // A recursive call on missing levels raises nothing.
    EXPECT_NO_THROW(CFilePath(InTemp("D\\E\\")).CreateDirectoriesOrThrow(TRUE));

    // X is missing and the call is not recursive, so making X\\Y fails with ENOENT.
    const ThrowCase aCases[] = {
        {"X\\Y\\", FALSE, ENOENT},
        {"F.TXT\\SUB\\", TRUE, EEXIST},  // the file where a directory should be
    };
    for (const ThrowCase& throwCase : aCases)
    {
        SCOPED_TRACE(throwCase.pszName);
        bool bThrown = false;
        try
        {
            CFilePath(InTemp(throwCase.pszName)).CreateDirectoriesOrThrow(throwCase.bRecursive);
        }
        catch (CException* pException)
        {
            CExceptionGuard guard(pException);
            bThrown = true;
            // Any CException is caught so that a wrong kind shows up as a failed check rather than
            // an escaped exception.
            ASSERT_TRUE(pException->IsKindOf(RUNTIME_CLASS(CFileException)));
            const CFileException* pFileException = static_cast<CFileException*>(pException);
            EXPECT_EQ(throwCase.nErrno, pFileException->m_lOsError);
            EXPECT_EQ(CFileException::ErrnoToException(throwCase.nErrno), pFileException->m_cause);
            // The exception names no file.
            EXPECT_STREQ("", pFileException->m_strFileName);
        }
        EXPECT_TRUE(bThrown);
    }
}

TEST_F(FilePathWin32, ChangeToAndRemoveTheDirectoryOfAPath)
{
    ASSERT_TRUE(CreateDirectoryA(InTemp("D"), nullptr));
    MakeFile("D\\F.TXT");
    const CFilePath path(InTemp("D\\F.TXT"));

    // The change goes to the directory holding the file, not to the file's path.
    EXPECT_TRUE(path.ChangeToDirectory());
    EXPECT_STREQ(InTemp("D"), GetCurrentDirectoryText());
    // The current directory is now D, and this relative name, having no drive letter, cannot be
    // changed to.
    EXPECT_FALSE(CFilePath("D\\F.TXT").ChangeToDirectory());

    ASSERT_TRUE(SetCurrentDirectoryA(m_strTemp));
    // D still holds F.TXT, so removal fails until the file is deleted.
    EXPECT_FALSE(path.RemoveDirectory());
    ASSERT_TRUE(DeleteFileA(InTemp("D\\F.TXT")));
    EXPECT_TRUE(path.RemoveDirectory());
    EXPECT_FALSE(IsDirectory(InTemp("D")));

    // Without a drive letter there is no directory to name.
    ASSERT_TRUE(CreateDirectoryA(InTemp("D"), nullptr));
    EXPECT_FALSE(CFilePath("D\\").RemoveDirectory());
    EXPECT_TRUE(IsDirectory(InTemp("D")));
}

TEST_F(FilePathWin32, DriveTypeOfThePathsDrive)
{
    // The expectation takes C: to be a fixed drive. A path without a drive gives
    // DRIVE_NO_ROOT_DIR.
    EXPECT_EQ(static_cast<UINT>(DRIVE_FIXED), CFilePath("C:\\WINDOWS\\").GetDriveType());
    EXPECT_FALSE(CFilePath("C:\\WINDOWS\\").IsOnRemovableDrive());
    EXPECT_EQ(static_cast<UINT>(DRIVE_NO_ROOT_DIR), CFilePath("\\WINDOWS\\").GetDriveType());
}

}
