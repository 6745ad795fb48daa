/*
 * Checks CFile and CStdioFile against real files, each test in a temporary directory that FileTest
 * creates in SetUp and removes in TearDown. The tests cover exact byte round trips, the cause,
 * system error and file name reported by each failed open or transfer, seeking, length changes,
 * truncation, share modes, text against binary line ends and line reading. Most tests bind one
 * CFile reference to either class in turn, so each rule is checked once per class. FileErrorOf
 * turns whatever a call throws into a plain CFileError record, so the reporting Open and the
 * throwing constructors can be compared field by field.
 */
#include "CFile.h"
#include "CStdioFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace
{
#ifdef _WIN32
// Used by PathOf, so the joined path matches the spelling that GetFilePath and m_strFileName are
// compared with.
const char g_chSeparator = '\\';
// The system error expected for opening a missing file: the Win32 code on Windows, errno
// elsewhere.
const LONG g_lNotFound = ERROR_FILE_NOT_FOUND;
#else
const char g_chSeparator = '/';
const LONG g_lNotFound = ENOENT;
#endif

// Plain copy of what a call threw, made inside the catch block so nothing refers to the exception
// afterwards.
struct CFileError
{
    int nCause;  // -1: nothing thrown, -2: not a CFileException
    LONG lOsError;
    std::string strFileName;
};

// Runs f and sorts the outcome: a CFileException gives its cause, system error and file name, any
// other CException gives -2, and no throw gives -1. Exceptions that are not CException* pass
// through.
CFileError FileErrorOf(const std::function<void()>& f)
{
    try
    {
        f();
    }
    catch (CException* e)
    {
        CExceptionGuard guard(e);
        if (!e->IsKindOf(RUNTIME_CLASS(CFileException)))
            return { -2, 0, "" };
        CFileException* pFile = static_cast<CFileException*>(e);
        return { pFile->m_cause, pFile->m_lOsError, static_cast<const char*>(pFile->m_strFileName) };
    }
    return { -1, 0, "" };
}

std::string Bytes(const CString& str)
{
    // Takes the length from GetLength, so embedded NUL bytes are kept; the const char* conversion
    // alone would stop at the first NUL.
    return std::string(static_cast<const char*>(str), static_cast<size_t>(str.GetLength()));
}

// Each test in a fresh directory of its own, removed afterwards.
class FileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
#ifdef _WIN32
        unsigned long nProcess = GetCurrentProcessId();
#else
        unsigned long nProcess = static_cast<unsigned long>(getpid());
#endif
        std::filesystem::path pathBase = std::filesystem::temp_directory_path();
        // create_directory returns false when the name already exists, so a folder left by an
        // earlier process with the same id is skipped instead of reused; the next suffix is tried.
        for (int i = 0;; i++)
        {
            m_pathDir = pathBase / ("framework-file-" + std::to_string(nProcess) + "-" + std::to_string(i));
            if (std::filesystem::create_directory(m_pathDir))
                break;
        }
    }

    void TearDown() override
    {
        std::error_code error;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::filesystem::remove_all(m_pathDir, error);
    }

    std::string PathOf(const char* pszName) const { return m_pathDir.string() + g_chSeparator + pszName; }

    std::string ReadDisk(const char* pszName) const
    {
        // Binary, so the bytes on disk are read without line-end translation; a missing file reads
        // as an empty string.
        std::ifstream stream(PathOf(pszName), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }

    void WriteDisk(const char* pszName, const std::string& strBytes) const
    {
        std::ofstream stream(PathOf(pszName), std::ios::binary);
        stream << strBytes;
    }

    std::filesystem::path m_pathDir;
};

// The length is given explicitly because of the embedded NUL; the NUL, CR LF and 0xFF are bytes
// that a text-mode or C-string path would cut or alter.
const std::string g_strBinary("abc\0\r\n\xff", 7);
}

TEST_F(FileTest, WritesAndReadsBackExactBytes)
{
    const std::string strPath = PathOf("data.bin");
    {
        CFile file(strPath.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write(g_strBinary.data(), static_cast<UINT>(g_strBinary.size()));
        EXPECT_EQ(7u, file.GetLength());
        EXPECT_EQ(7u, file.GetPosition());
        // Closed before ReadDisk looks at the file, so every written byte is on disk.
        file.Close();
    }
    EXPECT_EQ(g_strBinary, ReadDisk("data.bin"));

    CFile file;
    ASSERT_TRUE(file.Open(strPath.c_str(), CFile::modeRead));
    char buffer[100];
    // A 4-byte read, then a large buffer that gets only the remaining 3; at the end a read returns
    // 0 each time instead of throwing.
    ASSERT_EQ(4u, file.Read(buffer, 4));
    EXPECT_EQ(g_strBinary.substr(0, 4), std::string(buffer, 4));
    ASSERT_EQ(3u, file.Read(buffer, sizeof(buffer)));
    EXPECT_EQ(g_strBinary.substr(4), std::string(buffer, 3));
    EXPECT_EQ(0u, file.Read(buffer, sizeof(buffer)));
    EXPECT_EQ(0u, file.Read(buffer, sizeof(buffer)));
    // GetFileName is the last part of the path, and GetFilePath is the path exactly as it was
    // opened.
    EXPECT_STREQ("data.bin", file.GetFileName());
    EXPECT_STREQ(strPath.c_str(), file.GetFilePath());
}

TEST_F(FileTest, OpenReportsCauseSystemErrorAndName)
{
    // A directory opened as a file is expected to give accessDenied, for reading and for creating
    // alike.
    std::filesystem::create_directory(m_pathDir / "folder");
    const struct
    {
        std::string strPath;
        UINT nOpenFlags;
        int nCause;
    } cases[] = {
        { PathOf("missing.txt"), CFile::modeRead, CFileException::fileNotFound },
        { PathOf("folder"), CFile::modeRead, CFileException::accessDenied },
        { PathOf("folder"), CFile::modeCreate | CFile::modeWrite, CFileException::accessDenied },
#ifdef _WIN32
        { PathOf("no-such-dir\\file.txt"), CFile::modeCreate | CFile::modeWrite, CFileException::badPath },
#endif
        { PathOf("any.txt"), CFile::modeWrite | CFile::modeReadWrite | CFile::modeCreate,
          CFileException::genericException },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.strPath);
        CFileException error;
        CFile file;
        // With an exception object given, Open reports failure through it and returns FALSE
        // instead of throwing.
        EXPECT_FALSE(file.Open(c.strPath.c_str(), c.nOpenFlags, &error));
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(c.nCause, error.m_cause);
        EXPECT_STREQ(c.strPath.c_str(), error.m_strFileName);

        // The throwing constructors report the same, for both classes.
        for (BOOL bStdio : { FALSE, TRUE })
        {
            // The constructors open at once and throw on failure; the object is discarded right
            // away, because only the throw matters.
            CFileError thrown = FileErrorOf([&] {
                if (bStdio)
                    CStdioFile stdioFile(c.strPath.c_str(), c.nOpenFlags);
                else
                    CFile plainFile(c.strPath.c_str(), c.nOpenFlags);
            });
            EXPECT_EQ(c.nCause, thrown.nCause);
            // Compared with whatever system error Open reported, so the check holds on each
            // platform.
            EXPECT_EQ(error.m_lOsError, thrown.lOsError);
            EXPECT_EQ(c.strPath, thrown.strFileName);
        }
    }

    CFileException error;
    CFile file;
    // Only the missing-file case has a system error fixed in advance.
    file.Open(PathOf("missing.txt").c_str(), CFile::modeRead, &error);
    EXPECT_EQ(g_lNotFound, error.m_lOsError);
    // The conflicting modeWrite and modeReadWrite flags must be rejected before any file is
    // created.
    EXPECT_FALSE(std::filesystem::exists(PathOf("any.txt")));
}

TEST_F(FileTest, TransfersAgainstTheOpenModeAreAccessDenied)
{
    WriteDisk("data.bin", "original");
    const std::string strPath = PathOf("data.bin");
    char buffer[8];
    for (BOOL bStdio : { FALSE, TRUE })
    {
        SCOPED_TRACE(bStdio ? "CStdioFile" : "CFile");
        CStdioFile stdioFile;
        CFile plainFile;
        // CStdioFile derives from CFile, so one reference runs the same checks on both classes.
        CFile& file = bStdio ? static_cast<CFile&>(stdioFile) : plainFile;

        ASSERT_TRUE(file.Open(strPath.c_str(), CFile::modeRead | CFile::shareDenyNone));
        // A write on a file opened read-only is refused as accessDenied and carries the file name.
        CFileError error = FileErrorOf([&] { file.Write("x", 1); });
        EXPECT_EQ(CFileException::accessDenied, error.nCause);
        EXPECT_EQ(strPath, error.strFileName);
        EXPECT_EQ(CFileException::accessDenied, FileErrorOf([&] { file.SetLength(0); }).nCause);
        file.Close();

        // modeNoTruncate keeps "original", so the final check can show that no refused write
        // changed the file.
        ASSERT_TRUE(file.Open(strPath.c_str(), CFile::modeWrite | CFile::modeCreate | CFile::modeNoTruncate));
        EXPECT_EQ(CFileException::accessDenied, FileErrorOf([&] { file.Read(buffer, 1); }).nCause);
        file.Close();
    }
    EXPECT_EQ(CFileException::accessDenied,
              FileErrorOf([&] {
                  CStdioFile file(strPath.c_str(), CFile::modeRead);
                  file.WriteString("x");
              }).nCause);
    // None of the refused transfers reached the disk.
    EXPECT_EQ("original", ReadDisk("data.bin"));
}

// A name claimed and created in one open: a second claim of the same name
// fails with the system's "exists" error and leaves the first file alone.
TEST_F(FileTest, NoReplaceCreatesOnlyAFileThatIsNotThereYet)
{
#ifdef _WIN32
    const LONG lExists = ERROR_FILE_EXISTS;
#else
    const LONG lExists = EEXIST;
#endif
    const std::string strPath = PathOf("claimed.bin");
    const UINT nFlags = CFile::modeCreate | CFile::modeNoReplace | CFile::modeReadWrite | CFile::typeBinary;
    for (BOOL bStdio : { FALSE, TRUE })
    {
        SCOPED_TRACE(bStdio ? "CStdioFile" : "CFile");
        // The first round leaves the file behind; remove only returns false when the file is
        // already missing.
        std::filesystem::remove(strPath);
        CStdioFile stdioFile;
        CFile plainFile;
        CFile& file = bStdio ? static_cast<CFile&>(stdioFile) : plainFile;
        ASSERT_TRUE(file.Open(strPath.c_str(), nFlags));
        file.Write("first", 5);
        file.Close();

        CFileException error;
        // The same flags fail on the existing file, and the object stays closed.
        EXPECT_FALSE(file.Open(strPath.c_str(), nFlags, &error));
        EXPECT_EQ(lExists, error.m_lOsError);
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ("first", ReadDisk("claimed.bin"));
    }
}

TEST_F(FileTest, ClosedFilesRefuseWorkAndCloseQuietly)
{
    WriteDisk("data.bin", "abc");
    CStdioFile stdioFile;
    CFile plainFile;
    for (CFile* pFile : { static_cast<CFile*>(&plainFile), static_cast<CFile*>(&stdioFile) })
    {
        CFile& file = *pFile;
        char buffer[4];
        // Before any Open the object holds no file, so the read reports invalidFile.
        EXPECT_EQ(CFileException::invalidFile, FileErrorOf([&] { file.Read(buffer, 1); }).nCause);
        ASSERT_TRUE(file.Open(PathOf("data.bin").c_str(), CFile::modeReadWrite));
        file.Close();
        EXPECT_FALSE(file.IsOpen());
        // After Close every operation is refused as invalidFile, and the exception still names the
        // file that was last open.
        for (auto& operation : std::vector<std::function<void()>>{
                 [&] { file.Read(buffer, 1); },
                 [&] { file.Write("x", 1); },
                 [&] { file.Seek(0, CFile::begin); },
                 [&] { file.GetLength(); },
                 [&] { file.GetPosition(); },
                 [&] { file.Flush(); },
             })
        {
            CFileError error = FileErrorOf(operation);
            EXPECT_EQ(CFileException::invalidFile, error.nCause);
            EXPECT_EQ(PathOf("data.bin"), error.strFileName);
        }
        // -1 means nothing was thrown: Close and Abort on a closed file do nothing.
        EXPECT_EQ(-1, FileErrorOf([&] { file.Close(); }).nCause);
        EXPECT_EQ(-1, FileErrorOf([&] { file.Abort(); }).nCause);
    }
    // The same rule holds for the stdio-only line read.
    EXPECT_EQ(CFileException::invalidFile,
              FileErrorOf([&] {
                  CString strLine;
                  stdioFile.ReadString(strLine);
              }).nCause);
}

TEST_F(FileTest, AnOpenFileIsNotOpenedAgain)
{
    WriteDisk("first.txt", "first");
    WriteDisk("second.txt", "second");
    for (BOOL bStdio : { FALSE, TRUE })
    {
        CStdioFile stdioFile;
        CFile plainFile;
        CFile& file = bStdio ? static_cast<CFile&>(stdioFile) : plainFile;
        ASSERT_TRUE(file.Open(PathOf("first.txt").c_str(), CFile::modeRead));
        CFileException error;
        // A second Open on an open object fails with genericException and leaves the first file
        // open at its position.
        EXPECT_FALSE(file.Open(PathOf("second.txt").c_str(), CFile::modeRead, &error));
        EXPECT_EQ(CFileException::genericException, error.m_cause);
        char buffer[5];
        ASSERT_EQ(5u, file.Read(buffer, 5));
        EXPECT_EQ("first", std::string(buffer, 5));
        EXPECT_STREQ("first.txt", file.GetFileName());
    }
}

TEST_F(FileTest, SeeksFromEveryOriginAndRefusesBadSeeks)
{
    WriteDisk("digits.txt", "0123456789");
    for (BOOL bStdio : { FALSE, TRUE })
    {
        SCOPED_TRACE(bStdio ? "CStdioFile" : "CFile");
        CStdioFile stdioFile;
        CFile plainFile;
        CFile& file = bStdio ? static_cast<CFile&>(stdioFile) : plainFile;
        ASSERT_TRUE(file.Open(PathOf("digits.txt").c_str(), CFile::modeReadWrite | CFile::typeBinary));
        // Positions on the 10-byte file: 3 from the start, 3+2=5 from current, 10-1=9 from the
        // end.
        EXPECT_EQ(3, file.Seek(3, CFile::begin));
        EXPECT_EQ(5, file.Seek(2, CFile::current));
        EXPECT_EQ(9, file.Seek(-1, CFile::end));
        char ch = 0;
        ASSERT_EQ(1u, file.Read(&ch, 1));
        EXPECT_EQ('9', ch);

        // The seek lands before the start and is refused as badSeek, with the file name.
        CFileError error = FileErrorOf([&] { file.Seek(-1, CFile::begin); });
        EXPECT_EQ(CFileException::badSeek, error.nCause);
        EXPECT_EQ(PathOf("digits.txt"), error.strFileName);
        // 3 is none of the origins begin, current or end, so it is refused too.
        EXPECT_EQ(CFileException::badSeek, FileErrorOf([&] { file.Seek(0, 3); }).nCause);
        // Neither failed seek moved the position, which is still 10, after reading '9'.
        EXPECT_EQ(10u, file.GetPosition());

        EXPECT_EQ(10u, file.SeekToEnd());
        file.SeekToBegin();
        ASSERT_EQ(1u, file.Read(&ch, 1));
        EXPECT_EQ('0', ch);

        // Past the end: writing there fills the gap with zeros.
        EXPECT_EQ(12, file.Seek(12, CFile::begin));
        file.Write("!", 1);
        EXPECT_EQ(13u, file.GetLength());
        file.Close();
        EXPECT_EQ(std::string("0123456789\0\0!", 13), ReadDisk("digits.txt"));
        // Restores the file for the next class.
        WriteDisk("digits.txt", "0123456789");
    }
}

TEST_F(FileTest, SetLengthCutsOrExtendsAndMovesToTheNewEnd)
{
    for (BOOL bStdio : { FALSE, TRUE })
    {
        SCOPED_TRACE(bStdio ? "CStdioFile" : "CFile");
        CStdioFile stdioFile;
        CFile plainFile;
        CFile& file = bStdio ? static_cast<CFile&>(stdioFile) : plainFile;
        ASSERT_TRUE(file.Open(PathOf("sized.bin").c_str(),
                              CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary));
        file.Write("abcdef", 6);  // still buffered in the stream
        // The cut must also drop the buffered bytes past 3 and move the position to the new end,
        // 3.
        file.SetLength(3);
        EXPECT_EQ(3u, file.GetLength());
        EXPECT_EQ(3u, file.GetPosition());
        // 'Z' lands at offset 3; extending to 6 then adds two zero bytes and moves the position to
        // 6.
        file.Write("Z", 1);
        file.SetLength(6);
        EXPECT_EQ(6u, file.GetPosition());
        file.Close();
        EXPECT_EQ(std::string("abcZ\0\0", 6), ReadDisk("sized.bin"));
    }
}

TEST_F(FileTest, CreateTruncatesUnlessNoTruncateIsGiven)
{
    WriteDisk("kept.txt", "old content");
    {
        // modeNoTruncate keeps all 11 bytes, and writing from offset 0 overwrites only "old".
        CFile file(PathOf("kept.txt").c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        EXPECT_EQ(11u, file.GetLength());
        file.Write("NEW", 3);
    }
    EXPECT_EQ("NEW content", ReadDisk("kept.txt"));
    {
        // modeCreate without modeNoTruncate empties the existing file.
        CFile file(PathOf("kept.txt").c_str(), CFile::modeCreate | CFile::modeWrite);
        EXPECT_EQ(0u, file.GetLength());
    }
    EXPECT_EQ("", ReadDisk("kept.txt"));
    {
        // modeNoTruncate still creates a file that is missing.
        CFile file(PathOf("new.txt").c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(0u, file.GetLength());
    }
    EXPECT_TRUE(std::filesystem::exists(PathOf("new.txt")));
}

#ifdef _WIN32
TEST_F(FileTest, ShareModesKeepOtherOpenersOut)
{
    WriteDisk("shared.txt", "shared");
    const std::string strPath = PathOf("shared.txt");
    {
        // The reader denies write: a writer is refused with sharingViolation even though it denies
        // nothing itself, while a second reader gets in.
        CFile reader(strPath.c_str(), CFile::modeRead | CFile::shareDenyWrite);
        CFileException error;
        CFile writer;
        EXPECT_FALSE(writer.Open(strPath.c_str(), CFile::modeWrite | CFile::shareDenyNone, &error));
        EXPECT_EQ(CFileException::sharingViolation, error.m_cause);
        EXPECT_EQ(ERROR_SHARING_VIOLATION, error.m_lOsError);
        EXPECT_STREQ(strPath.c_str(), error.m_strFileName);
        EXPECT_EQ(CFileException::sharingViolation,
                  FileErrorOf([&] { CStdioFile stdioWriter(strPath.c_str(), CFile::modeWrite | CFile::shareDenyNone); })
                      .nCause);

        CFile secondReader;
        EXPECT_TRUE(secondReader.Open(strPath.c_str(), CFile::modeRead | CFile::shareDenyNone));
    }
    {
        // An exclusive opener keeps even a reader that denies nothing out.
        CFile exclusive(strPath.c_str(), CFile::modeRead | CFile::shareExclusive);
        CFile reader;
        EXPECT_FALSE(reader.Open(strPath.c_str(), CFile::modeRead | CFile::shareDenyNone));
    }
    // Both closed by their destructors: an exclusive writer gets in now.
    CFile writer;
    EXPECT_TRUE(writer.Open(strPath.c_str(), CFile::modeWrite | CFile::shareExclusive));
}
#endif

#ifdef __linux__
TEST_F(FileTest, AFullDiskIsDiskFullAtWriteOrClose)
{
    // Every write to /dev/full fails with ENOSPC; a CFile write reaches the system at once, so
    // Write itself reports diskFull.
    CFile file("/dev/full", CFile::modeWrite);
    CFileError error = FileErrorOf([&] { file.Write("x", 1); });
    EXPECT_EQ(CFileException::diskFull, error.nCause);
    EXPECT_EQ(ENOSPC, error.lOsError);
    EXPECT_EQ("/dev/full", error.strFileName);

    // The stream holds the text back (in a buffer of its own here): the
    // failure shows at Close.
    CStdioFile stdioFile("/dev/full", CFile::modeWrite);
    // With its own 64 KiB buffer the short text stays unwritten until Close, which reports
    // diskFull and still leaves the stream closed.
    ASSERT_TRUE(stdioFile.SetBufferSize(65536));
    stdioFile.WriteString("buffered");
    EXPECT_EQ(CFileException::diskFull, FileErrorOf([&] { stdioFile.Close(); }).nCause);
    EXPECT_FALSE(stdioFile.IsOpen());
}
#endif

TEST_F(FileTest, StdioTextModeWritesCrLfOnWin32Only)
{
#ifdef _WIN32
    const std::string strText = "one\r\ntwo\r\n";
#else
    const std::string strText = "one\ntwo\n";
#endif
    const struct
    {
        UINT nType;
        std::string strOnDisk;
    } cases[] = {
        { CFile::typeText, strText },
        { 0, strText },
        { CFile::typeBinary, "one\ntwo\n" },
    };
    for (const auto& c : cases)
    {
        {
            CStdioFile file(PathOf("text.txt").c_str(), CFile::modeCreate | CFile::modeWrite | c.nType);
            file.WriteString("one\n");
            // An empty string and nullptr are expected to write nothing.
            file.WriteString("");
            file.WriteString(nullptr);
            // Write on a stdio file goes through the same translation as WriteString.
            file.Write("two\n", 4);
        }
        EXPECT_EQ(c.strOnDisk, ReadDisk("text.txt")) << c.nType;
    }
}

TEST_F(FileTest, ReadStringReturnsEachLineWithoutItsLineEnd)
{
    // 23 bytes: "one\r\n" is 5, "two\n" 4, "\n" 1, "nul\0byte\n" 9 and "last" 4.
    WriteDisk("lines.txt", std::string("one\r\ntwo\n\nnul\0byte\nlast", 23));
    for (UINT nType : { CFile::typeText, CFile::typeBinary })
    {
        SCOPED_TRACE(nType);
        CStdioFile file(PathOf("lines.txt").c_str(), CFile::modeRead | nType);
        std::vector<std::string> lines;
        // Starts non-empty, so the check after the loop shows that the failed read at end of file
        // clears the string.
        CString strLine("stale");
        while (file.ReadString(strLine))
            lines.push_back(Bytes(strLine));
        // The CR is dropped in binary mode too, the empty line and the NUL are kept, and the last
        // line is returned without a line end.
        EXPECT_EQ((std::vector<std::string>{ "one", "two", "", std::string("nul\0byte", 8), "last" }), lines);
        EXPECT_TRUE(strLine.IsEmpty());
        // Reading again at the end still returns FALSE.
        EXPECT_FALSE(file.ReadString(strLine));
    }
}

TEST_F(FileTest, ReadStringReadsLinesOfAnyLength)
{
    // Far longer than one read buffer, once with a line end and once at the end of the file
    // without one.
    const std::string strLong(300000, 'L');
    WriteDisk("long.txt", strLong + "\nshort\n" + strLong);
    CStdioFile file(PathOf("long.txt").c_str(), CFile::modeRead);
    CString strLine;
    ASSERT_TRUE(file.ReadString(strLine));
    EXPECT_EQ(strLong, Bytes(strLine));
    ASSERT_TRUE(file.ReadString(strLine));
    EXPECT_EQ("short", Bytes(strLine));
    ASSERT_TRUE(file.ReadString(strLine));
    EXPECT_EQ(strLong, Bytes(strLine));
    EXPECT_FALSE(file.ReadString(strLine));
}

TEST_F(FileTest, AStreamWithABufferOfItsOwnKeepsEveryByte)
{
    CStdioFile closed;
    // A stream that is not open refuses a buffer.
    EXPECT_FALSE(closed.SetBufferSize(65536));

    std::string strData;
    // Numbers with a NUL after each, until there are at least 200000 bytes, so embedded NULs cross
    // buffer boundaries.
    for (int i = 0; strData.size() < 200000; ++i)
        strData += std::to_string(i) + '\0';
    const std::string strPath = PathOf("big.bin");
    {
        CStdioFile file(strPath.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        ASSERT_TRUE(file.SetBufferSize(65536));
        for (size_t nDone = 0; nDone < strData.size(); nDone += 3000)
            file.Write(strData.data() + nDone, static_cast<UINT>(std::min<size_t>(3000, strData.size() - nDone)));
        file.Close();
    }
    EXPECT_EQ(strData, ReadDisk("big.bin"));

    // Left open: the destructor closes the stream before the buffer goes.
    CStdioFile file(strPath.c_str(), CFile::modeRead | CFile::typeBinary);
    ASSERT_TRUE(file.SetBufferSize(65536));
    // 7000 spare bytes, so a 7000-byte Read near the end never writes past the string.
    std::string strRead(strData.size() + 7000, '\0');
    UINT nGot = 0;
    // Reads until Read returns 0 and adds up the counts.
    for (UINT n; (n = file.Read(&strRead[nGot], 7000)) != 0;)
        nGot += n;
    EXPECT_EQ(strData, strRead.substr(0, nGot));
}

TEST_F(FileTest, StdioStreamSwitchesBetweenReadingAndWriting)
{
    WriteDisk("mixed.bin", "abcdef");
    {
        CStdioFile file(PathOf("mixed.bin").c_str(), CFile::modeReadWrite | CFile::typeBinary);
        char buffer[2];
        ASSERT_EQ(2u, file.Read(buffer, 2));
        // A C stream needs a seek or flush between reading and writing, and these calls alternate
        // without either: the class must switch itself. "XY" replaces bytes 2 and 3, "ef" is read
        // from 4, and "gh" is added at 6, giving 8 bytes.
        file.Write("XY", 2);
        ASSERT_EQ(2u, file.Read(buffer, 2));
        EXPECT_EQ("ef", std::string(buffer, 2));
        file.WriteString("gh");
        EXPECT_EQ(8u, file.GetLength());
        EXPECT_EQ(8u, file.GetPosition());
        file.SeekToBegin();
        CString strLine;
        ASSERT_TRUE(file.ReadString(strLine));
        EXPECT_EQ("abXYefgh", Bytes(strLine));
    }
    EXPECT_EQ("abXYefgh", ReadDisk("mixed.bin"));
}
