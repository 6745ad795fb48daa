/*
 * Hides a Win32 HANDLE or a POSIX descriptor behind one file interface. m_hFile, m_nOpenFlags and
 * m_strFilePath are set together only at the end of a successful Open. Every later call checks the
 * state with CheckOpen or CheckAccess, calls the system, and sends failures through ThrowLastError
 * into a CFileException that carries the cause, the code and the path. Open is the one call that
 * does not throw: it reports through FailOpen, and the throwing constructor uses OpenOrThrow to
 * turn that report into a thrown exception. In the native build, loops retry EINTR and partial
 * transfers so that Read and Write behave like the Win32 disk calls. Every position and length
 * passes through CheckedPosition.
 */
#include "CFile.h"

#include <initializer_list>
#include <limits>
#include <utility>

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace
{
#ifdef _WIN32
// Codes for errors the class finds itself, a closed handle or the wrong direction. They give
// OsErrorOf a system code for those cases too.
const LONG g_lErrorClosed = ERROR_INVALID_HANDLE;
const LONG g_lErrorDenied = ERROR_ACCESS_DENIED;
#else
const LONG g_lErrorClosed = EBADF;
const LONG g_lErrorDenied = EACCES;
#endif
}

#ifdef _WIN32
CFile::CFile() : m_hFile(INVALID_HANDLE_VALUE), m_nOpenFlags(0) {}
#else
CFile::CFile() : m_hFile(-1), m_nOpenFlags(0) {}
#endif

// The delegated constructor leaves the handle closed first. If OpenOrThrow throws, the object
// already counts as constructed, so the destructor runs, and Abort finds nothing to close.
CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : CFile()
{
    OpenOrThrow(lpszFileName, nOpenFlags);
}

CFile::~CFile()
{
    // A destructor must not throw, so it uses Abort, which ignores close errors.
    Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Keeps the stored path and the reported file name from ever being null.
    if (lpszFileName == nullptr)
        lpszFileName = "";
    // Access bits 0x3 (both set) are rejected, and so are share values above shareDenyNone (0x50,
    // 0x60, 0x70). For example, flags 0x3 fail with genericException.
    BOOL bValidFlags = (nOpenFlags & accessMask) != accessMask && (nOpenFlags & shareMask) <= shareDenyNone;
    if (IsOpen() || !bValidFlags)
        return FailOpen(pError, CFileException::genericException, -1, lpszFileName);
    // Taken before the file is opened, so that no failure can leak it.
    CString strFilePath(lpszFileName);

#ifdef _WIN32
    DWORD dwAccess = GENERIC_READ;
    if ((nOpenFlags & accessMask) == modeWrite)
        dwAccess = GENERIC_WRITE;
    else if ((nOpenFlags & accessMask) == modeReadWrite)
        dwAccess = GENERIC_READ | GENERIC_WRITE;

    // shareCompat and shareExclusive both fall to the default case and keep 0, which means no
    // sharing.
    DWORD dwShare = 0;
    switch (nOpenFlags & shareMask)
    {
    case shareDenyWrite: dwShare = FILE_SHARE_READ; break;
    case shareDenyRead: dwShare = FILE_SHARE_WRITE; break;
    case shareDenyNone: dwShare = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default: break;
    }

    DWORD dwCreation = OPEN_EXISTING;
    // modeNoReplace takes priority over modeNoTruncate. For example, modeCreate|modeNoTruncate
    // gives OPEN_ALWAYS, and modeCreate alone gives CREATE_ALWAYS, which truncates.
    if (nOpenFlags & modeCreate)
        dwCreation = (nOpenFlags & modeNoReplace) ? CREATE_NEW : (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;

    // The handle is inheritable by child processes unless modeNoInherit is set.
    SECURITY_ATTRIBUTES sa = { sizeof(sa), nullptr, (nOpenFlags & modeNoInherit) ? FALSE : TRUE };
    HANDLE hFile = CreateFileA(lpszFileName, dwAccess, dwShare, &sa, dwCreation, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
    {
        LONG lError = static_cast<LONG>(GetLastError());
        return FailOpen(pError, CFileException::OsErrorToException(lError), lError, lpszFileName);
    }
#else
    int nFlags = O_RDONLY;
    if ((nOpenFlags & accessMask) == modeWrite)
        nFlags = O_WRONLY;
    else if ((nOpenFlags & accessMask) == modeReadWrite)
        nFlags = O_RDWR;
    if (nOpenFlags & modeCreate)
        nFlags |= (nOpenFlags & modeNoReplace) ? O_CREAT | O_EXCL : (nOpenFlags & modeNoTruncate) ? O_CREAT : O_CREAT | O_TRUNC;
    if (nOpenFlags & modeNoInherit)
        nFlags |= O_CLOEXEC;

    int hFile;
    // Retried while a signal interrupts the call. The 0666 mode is still reduced by the process
    // umask.
    do
        hFile = open(lpszFileName, nFlags, 0666);
    while (hFile < 0 && errno == EINTR);
    // A directory opens for reading here; Win32 refuses it, and so do we.
    struct stat st;
    if (hFile >= 0 && fstat(hFile, &st) == 0 && S_ISDIR(st.st_mode))
    {
        close(hFile);
        hFile = -1;
        errno = EISDIR;
    }
    if (hFile < 0)
    {
        int nError = errno;
        return FailOpen(pError, CFileException::ErrnoToException(nError), nError, lpszFileName);
    }
#endif

    // Assigned only after success, so a failed Open leaves the object closed with its old path.
    m_hFile = hFile;
    m_nOpenFlags = nOpenFlags;
    m_strFilePath = std::move(strFilePath);
    return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    // Checked before the zero-length shortcut, so even a zero-byte read on a closed or write-only
    // file throws.
    CheckAccess(FALSE);
    if (nCount == 0)
        return 0;
#ifdef _WIN32
    DWORD dwRead = 0;
    if (!ReadFile(m_hFile, lpBuf, nCount, &dwRead, nullptr))
        ThrowLastError();
    return dwRead;
#else
    // Like ReadFile on a disk file: short only at the end of the file.
    UINT nTotal = 0;
    // Loops until nCount bytes arrive or the end of the file. For example, reads of 60 then 40
    // return 100, and 60 then 0 return 60.
    while (nTotal < nCount)
    {
        ssize_t nRead = read(m_hFile, static_cast<char*>(lpBuf) + nTotal, nCount - nTotal);
        if (nRead < 0 && errno == EINTR)
            continue;
        if (nRead < 0)
            ThrowLastError();
        if (nRead == 0)
            break;
        nTotal += static_cast<UINT>(nRead);
    }
    return nTotal;
#endif
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    CheckAccess(TRUE);
    if (nCount == 0)
        return;
#ifdef _WIN32
    DWORD dwWritten = 0;
    if (!WriteFile(m_hFile, lpBuf, nCount, &dwWritten, nullptr))
        ThrowLastError();
    // A reported success with fewer bytes written is treated as a full disk, with m_lOsError -1.
    if (dwWritten < nCount)
        AfxThrowFileException(CFileException::diskFull, -1, m_strFilePath);
#else
    UINT nTotal = 0;
    while (nTotal < nCount)
    {
        ssize_t nWritten = write(m_hFile, static_cast<const char*>(lpBuf) + nTotal, nCount - nTotal);
        if (nWritten < 0 && errno == EINTR)
            continue;
        if (nWritten < 0)
            ThrowLastError();
        // A write that returns 0 would loop forever, so it is treated as a full disk.
        if (nWritten == 0)
            AfxThrowFileException(CFileException::diskFull, -1, m_strFilePath);
        nTotal += static_cast<UINT>(nWritten);
    }
#endif
}

LONG CFile::Seek(LONG lOff, UINT nFrom)
{
    CheckOpen();
    // Values 0 to 2 match FILE_BEGIN, FILE_CURRENT and FILE_END and index s_nWhence. Anything
    // above is refused before it is used.
    if (nFrom > end)
        AfxThrowFileException(CFileException::badSeek, -1, m_strFilePath);
#ifdef _WIN32
    // Sign-extends into the high part so a negative offset moves backward. For example, lOff -10
    // gives lHigh -1 and a 64-bit distance of -10.
    LONG lHigh = lOff < 0 ? -1 : 0;
    // INVALID_SET_FILE_POINTER can also be a real low part, so only a changed last error marks a
    // failure.
    SetLastError(NO_ERROR);
    DWORD dwLow = SetFilePointer(m_hFile, lOff, &lHigh, nFrom);
    if (dwLow == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR)
        ThrowLastError();
    // Joins the two halves. For example, high 0 and low 4096 give 4096; any nonzero high part
    // exceeds LONG and becomes badSeek.
    return CheckedPosition((static_cast<LONGLONG>(lHigh) << 32) | dwLow);
#else
    static const int s_nWhence[] = { SEEK_SET, SEEK_CUR, SEEK_END };
    off_t nPosition = lseek(m_hFile, lOff, s_nWhence[nFrom]);
    if (nPosition < 0 && errno == EINVAL)  // before the start, as ERROR_NEGATIVE_SEEK
        AfxThrowFileException(CFileException::badSeek, errno, m_strFilePath);
    if (nPosition < 0)
        ThrowLastError();
    return CheckedPosition(nPosition);
#endif
}

void CFile::SeekToBegin()
{
    Seek(0, begin);
}

DWORD CFile::SeekToEnd()
{
    return static_cast<DWORD>(Seek(0, end));
}

DWORD CFile::GetLength() const
{
    CheckOpen();
#ifdef _WIN32
    DWORD dwHigh = 0;
    SetLastError(NO_ERROR);
    // Same ambiguity as with SetFilePointer: INVALID_FILE_SIZE is an error only when the last
    // error changed.
    DWORD dwLow = GetFileSize(m_hFile, &dwHigh);
    if (dwLow == INVALID_FILE_SIZE && GetLastError() != NO_ERROR)
        ThrowLastError();
    return static_cast<DWORD>(CheckedPosition((static_cast<LONGLONG>(dwHigh) << 32) | dwLow));
#else
    struct stat st;
    if (fstat(m_hFile, &st) != 0)
        ThrowLastError();
    return static_cast<DWORD>(CheckedPosition(st.st_size));
#endif
}

DWORD CFile::GetPosition() const
{
    CheckOpen();
#ifdef _WIN32
    LONG lHigh = 0;
    SetLastError(NO_ERROR);
    DWORD dwLow = SetFilePointer(m_hFile, 0, &lHigh, FILE_CURRENT);
    if (dwLow == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR)
        ThrowLastError();
    return static_cast<DWORD>(CheckedPosition((static_cast<LONGLONG>(lHigh) << 32) | dwLow));
#else
    off_t nPosition = lseek(m_hFile, 0, SEEK_CUR);
    if (nPosition < 0)
        ThrowLastError();
    return static_cast<DWORD>(CheckedPosition(nPosition));
#endif
}

void CFile::SetLength(DWORD dwNewLen)
{
    CheckAccess(TRUE);
    // A length above 2147483647 fails with badSeek before the file is touched.
    LONG lNewLen = CheckedPosition(dwNewLen);
#ifdef _WIN32
    // SetEndOfFile cuts at the current position, so the seek comes first. The native build
    // truncates by length and then seeks. Either way the position ends at the new end. The
    // qualified call skips any derived Seek.
    CFile::Seek(lNewLen, begin);
    if (!SetEndOfFile(m_hFile))
        ThrowLastError();
#else
    if (ftruncate(m_hFile, lNewLen) != 0)
        ThrowLastError();
    CFile::Seek(lNewLen, begin);
#endif
}

void CFile::Flush()
{
    CheckOpen();
    // A read-only file has nothing to flush, so no system call is made.
    if ((m_nOpenFlags & accessMask) == modeRead)
        return;
#ifdef _WIN32
    if (!FlushFileBuffers(m_hFile))
        ThrowLastError();
#else
    if (fsync(m_hFile) != 0)
        ThrowLastError();
#endif
}

void CFile::Close()
{
    if (!IsOpen())
        return;
    // The handle is forgotten before closing, so even when the close fails and throws, the object
    // is closed and Abort in the destructor will not close it again.
    auto hFile = m_hFile;
    ForgetHandle();
#ifdef _WIN32
    if (!CloseHandle(hFile))
        ThrowLastError();
#else
    // Even after EINTR the descriptor is gone on Linux: never close twice.
    if (close(hFile) != 0 && errno != EINTR)
        ThrowLastError();
#endif
}

void CFile::Abort()
{
    if (!IsOpen())
        return;
#ifdef _WIN32
    // The result is ignored; Abort never throws.
    CloseHandle(m_hFile);
#else
    close(m_hFile);
#endif
    ForgetHandle();
}

BOOL CFile::IsOpen() const
{
#ifdef _WIN32
    return m_hFile != INVALID_HANDLE_VALUE;
#else
    return m_hFile >= 0;
#endif
}

CString CFile::GetFileName() const
{
    // The name starts after the last '\\', '/' or ':'. For example, "C:\dir/a.txt" and "C:a.txt"
    // both give "a.txt", and with no separator the index is -1, which gives the whole path.
    int nSeparator = m_strFilePath.ReverseFind('\\');
    for (char ch : { '/', ':' })
    {
        int nFound = m_strFilePath.ReverseFind(ch);
        if (nFound > nSeparator)
            nSeparator = nFound;
    }
    return m_strFilePath.Mid(nSeparator + 1);
}

CString CFile::GetFilePath() const
{
    return m_strFilePath;
}

void CFile::OpenOrThrow(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    // A stack exception collects FailOpen's report and is then thrown again as a heap object, the
    // framework's convention.
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

BOOL CFile::FailOpen(CFileException* pError, int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    if (pError != nullptr)
    {
        pError->m_cause = cause;
        pError->m_lOsError = lOsError;
        pError->m_strFileName = lpszFileName;
    }
    return FALSE;
}

void CFile::CheckOpen() const
{
    if (!IsOpen())
        AfxThrowFileException(CFileException::invalidFile, g_lErrorClosed, m_strFilePath);
}

void CFile::CheckAccess(BOOL bWrite) const
{
    CheckOpen();
    // Writing to a modeRead file or reading from a modeWrite file is denied. modeReadWrite passes
    // both checks.
    if ((m_nOpenFlags & accessMask) == (bWrite ? modeRead : modeWrite))
        AfxThrowFileException(CFileException::accessDenied, g_lErrorDenied, m_strFilePath);
}

void CFile::ForgetHandle()
{
#ifdef _WIN32
    m_hFile = INVALID_HANDLE_VALUE;
#else
    m_hFile = -1;
#endif
}

void CFile::ThrowErrno(int nErrno) const
{
    CFileException::ThrowErrno(nErrno, m_strFilePath);
}

void CFile::ThrowLastError() const
{
#ifdef _WIN32
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFilePath);
#else
    // errno is read at once, before any other call can change it.
    ThrowErrno(errno);
#endif
}

LONG CFile::CheckedPosition(LONGLONG llPosition) const
{
    // Accepts 0 to 2147483647. For example, 2147483648 fails with badSeek instead of wrapping
    // negative in the cast.
    if (llPosition < 0 || llPosition > std::numeric_limits<LONG>::max())
        AfxThrowFileException(CFileException::badSeek, -1, m_strFilePath);
    return static_cast<LONG>(llPosition);
}
