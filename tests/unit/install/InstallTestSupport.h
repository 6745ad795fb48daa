// What the install tests share: a directory of the test's own under the
// temporary directory, files written and read back byte for byte, file times
// set to the millisecond, and the version fixtures built next to the tests.
#pragma once

#include "CString.h"
#include "Platform.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

// Creates the directory in SetUp and removes it with everything in it.
class CTestDirectoryTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    CString InDir(const char* pszName) const { return m_strDir + pszName; }
    // The names in the directory, sorted.
    std::vector<std::string> ListNames() const;

    CString m_strDir;  // ends with a backslash
};

void WriteBytes(const CString& strPath, const std::string& strBytes);
// Empty when the file cannot be read; bExists tells the two apart.
std::string ReadBytes(const CString& strPath, bool* pbExists = nullptr);
bool FileExists(const CString& strPath);

// The last-write time, in milliseconds since 1970 (UTC).
void SetWriteTime(const CString& strPath, LONGLONG nMilliseconds);

// A fixture DLL of the test build (version_1_2_0_0.dll ...), next to the test.
CString FixturePath(const char* pszName);

// Every file below a directory path ("...\"), by its path from there
// ("sub\name"); directories themselves are not listed.
std::set<std::string> FilesBelow(const CString& strDirectory);

// Bytes that do not deflate, the same for the same seed.
std::string NoiseBytes(size_t nSize, unsigned nSeed);
// Lines of text, as many bytes as asked; they deflate well.
std::string TextBytes(size_t nSize, char chSeed);

// hold_file.exe keeping one file open until it is ended, as a running
// program keeps its DLL. strProgram may name a copy of hold_file.exe made
// elsewhere: that program then runs as long as the holder.
class CFileHolder
{
public:
    explicit CFileHolder(const CString& strPath, const CString& strProgram = FixturePath("hold_file.exe"));
    ~CFileHolder() { End(); }
    CFileHolder(const CFileHolder&) = delete;
    CFileHolder& operator=(const CFileHolder&) = delete;

    bool IsHolding() const { return m_bHolding; }
    // Ends the program (and so the holding); once ended, it stays ended.
    void End();

private:
    HANDLE m_hReady = nullptr;
    HANDLE m_hProcess = nullptr;
    bool m_bHolding = false;
};


// The platform's list of delayed moves, as pairs of source and destination
// texts.
std::vector<std::pair<std::string, std::string>> ReadDelayedMoves();

// The platform's list of delayed moves as a test found it, put back when the
// test ends: a test that hands files to the restart changes it.
class CDelayedMovesRestorer
{
public:
    CDelayedMovesRestorer();
    ~CDelayedMovesRestorer();
    CDelayedMovesRestorer(const CDelayedMovesRestorer&) = delete;
    CDelayedMovesRestorer& operator=(const CDelayedMovesRestorer&) = delete;

    // A plain string in place of the list: Wine then refuses every delayed
    // move.
    void Spoil();

private:
    HKEY m_hKey = nullptr;
    DWORD m_dwType = 0;
    std::vector<BYTE> m_value;
    bool m_bHadValue = false;
};

// A folder that is never a product's own, in one of its spellings, and the
// same folder as a test makes files in it.
struct CForeignFolder
{
    CString strSpelling;  // "...\"
    CString strFolder;    // plain, "...\"
};
// The spellings that the removal and the finishing program refuse: drive
// and share roots, in plain and device forms and through aliases (under
// Wine, Z:\...\drive_c\ is C:\); the Windows, system and temporary
// directories, folders of the shell and the folders above them; device forms
// of strOrdinary, an ordinary folder "C:\...\" (made here). Makes the share
// "\\FOREIGN\share\" with its folder "sub\", and makes the folder
// "C:\userdocs\" the user's documents (in the registry's Shell Folders).
std::vector<CForeignFolder> ForeignFolderSpellings(const CString& strOrdinary);
