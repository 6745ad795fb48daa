// CNamedFile: a binary stdio file that remembers the path it was opened with,
// reports open failures as exceptions, and handles a full disk on write,
// also when the stream writes the bytes it held back (Flush, Close).
#pragma once

#include "CFilePath.h"
#include "CStdioFile.h"

class CNamedFile : public CStdioFile
{
    DECLARE_DYNAMIC(CNamedFile)
public:
    // Write failures other than a full disk are tried this many times in all.
    enum { WRITE_ATTEMPTS = 3 };
    // The stream buffer of a binary file (a text file keeps the library's).
    enum { TRANSFER_BUFFER_SIZE = 64 * 1024 };

    CNamedFile();
    ~CNamedFile() override;

    // Read-only, share-deny-none; raises the open's CFileException.
    void OpenForRead(LPCTSTR pszPath, BOOL bBinary);
    // Created (truncated when it exists), read-write.
    void OpenForWrite(LPCTSTR pszPath, BOOL bBinary);
    // Created binary and read-write only when no file of that name exists:
    // FALSE, and the other file untouched, when one does. Every other
    // failure raises the open's CFileException.
    BOOL OpenNewForWrite(LPCTSTR pszPath);

    virtual CString GetPathName() const;
    // Exactly nCount bytes, or CFileException endOfFile (OS error -1).
    virtual void ReadExact(void* pBuffer, UINT nCount);
    // TRUE: the disk has room again, write once more. FALSE: give up.
    virtual BOOL OnDiskFull(CFileException* pException);

    void Write(const void* pBuffer, UINT nCount) override;
    void Flush() override;
    // Flushes, then closes; the file counts as closed either way.
    void Close() override;

private:
    // FALSE only for a file that exists where bExistingIsAnswer asks so.
    BOOL OpenOrRaise(LPCTSTR pszPath, UINT nFlags, BOOL bExistingIsAnswer = FALSE);
    // Runs a transfer of bytes to the disk. A full disk goes to OnDiskFull
    // (TRUE: run it again; FALSE: the disk-full exception, OS error -1);
    // other failures are tried WRITE_ATTEMPTS times in all.
    template <class TTransfer>
    void WithDiskFullHandling(TTransfer fnTransfer);

    CFilePath m_path;
};
