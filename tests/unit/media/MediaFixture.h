// Shared by the source-media tests: the state the source locator and the
// diskette prompt work on (a source directory and the diskette labels), and
// small helpers that lay out a distribution on disk.
#pragma once

#include "CDisketteArray.h"
#include "CFilePath.h"
#include "LocateSourceFile.h"

#include <gtest/gtest.h>

class MediaFixture : public ::testing::Test
{
protected:
    void SetSourceDirectory(LPCTSTR lpszDirectory) { m_sourceDir.SetFullDirectory(lpszDirectory); }
    CString SourceDirectory() const { return m_sourceDir.GetPath(); }
    BOOL Locate(LPCTSTR lpszFileName, int nDiskette)
    {
        return LocateSourceFile(m_sourceDir, m_diskettes, lpszFileName, nDiskette);
    }

    // A file (and the directories above it) with a little content.
    static void MakeFile(LPCTSTR lpszPath)
    {
        CFilePath directory(lpszPath);
        directory.SetFileName("");
        ASSERT_TRUE(directory.CreateDirectories(TRUE)) << lpszPath;
        HANDLE hFile = ::CreateFileA(lpszPath, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(hFile, INVALID_HANDLE_VALUE) << lpszPath;
        DWORD dwWritten = 0;
        ::WriteFile(hFile, "data", 4, &dwWritten, nullptr);
        ::CloseHandle(hFile);
    }
    static void MakeDirectory(LPCTSTR lpszPath)
    {
        CFilePath directory;
        directory.SetFullDirectory(lpszPath);
        ASSERT_TRUE(directory.CreateDirectories(TRUE)) << lpszPath;
    }

    CFilePath m_sourceDir;
    CDisketteArray m_diskettes;
};
