/*
 * Puts a C stdio stream over the file CFile opens, and does every later transfer through that
 * stream. Open lets CFile create or open the file, then passes its handle to the stream (on Win32
 * through a C runtime descriptor); from then on the stream owns it, and Close and Abort close it
 * with fclose. Each read and write starts with BeginTransfer, which checks access and repositions
 * when the direction changes; m_nLastOperation records that direction. Stream failures become file
 * exceptions through ThrowStreamError, using errno or a fallback cause.
 */
#include "CStdioFile.h"

#include <cerrno>
#include <new>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile() : m_pStream(nullptr), m_nLastOperation(opNone) {}

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) : CStdioFile()
{
    OpenOrThrow(lpszFileName, nOpenFlags);
}

CStdioFile::~CStdioFile()
{
    // Abort ignores the result of fclose, so a write that fails only at close goes unreported
    // here.
    Abort();
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // The file itself is opened (created, shared) exactly as CFile does;
    // the stream then takes over its handle.
    if (!CFile::Open(lpszFileName, nOpenFlags, pError))
        return FALSE;

    UINT nAccess = nOpenFlags & accessMask;
#ifdef _WIN32
    BOOL bBinary = (nOpenFlags & typeBinary) != 0;
    // Example: modeWrite with typeBinary gives "wb" and _O_WRONLY | _O_BINARY; any access that is
    // not read-only or write-only takes the "r+" form.
    const char* pszMode = nAccess == modeRead ? (bBinary ? "rb" : "rt")
                        : nAccess == modeWrite ? (bBinary ? "wb" : "wt")
                                               : (bBinary ? "r+b" : "r+t");
    int nFlags = nAccess == modeRead ? _O_RDONLY : nAccess == modeWrite ? _O_WRONLY : _O_RDWR;
    nFlags |= bBinary ? _O_BINARY : _O_TEXT;
    errno = 0;
    int nDescriptor = _open_osfhandle(reinterpret_cast<intptr_t>(m_hFile), nFlags);
    if (nDescriptor < 0)
    {
        // The runtime may leave errno unset here; EMFILE is reported in that case.
        int nError = errno != 0 ? errno : EMFILE;
        CFile::Abort();
        return FailOpen(pError, CFileException::ErrnoToException(nError), nError, lpszFileName);
    }
    m_pStream = _fdopen(nDescriptor, pszMode);
    if (m_pStream == nullptr)
    {
        int nError = errno != 0 ? errno : EMFILE;
        _close(nDescriptor);  // closes the handle with it
        // _close has already closed the handle, so CFile is made to drop it rather than use it
        // again.
        ForgetHandle();
        return FailOpen(pError, CFileException::ErrnoToException(nError), nError, lpszFileName);
    }
#else
    const char* pszMode = nAccess == modeRead ? "r" : nAccess == modeWrite ? "w" : "r+";
    m_pStream = fdopen(m_hFile, pszMode);
    if (m_pStream == nullptr)
    {
        int nError = errno;
        CFile::Abort();
        return FailOpen(pError, CFileException::ErrnoToException(nError), nError, lpszFileName);
    }
#endif
    // A new stream has no pending direction, so the first transfer needs no repositioning.
    m_nLastOperation = opNone;
    return TRUE;
}

BOOL CStdioFile::ReadString(CString& rString)
{
    BeginTransfer(opRead);
    CString strLine;
    BOOL bLineEnd = FALSE;
    BOOL bAny = FALSE;
    errno = 0;
    for (int ch = getc(m_pStream); ch != EOF; ch = getc(m_pStream))
    {
        // Any byte sets this. A last line with no '\n' still returns TRUE, and an empty line
        // returns TRUE with an empty string.
        bAny = TRUE;
        if (ch == '\n')
        {
            bLineEnd = TRUE;
            break;
        }
        strLine += static_cast<char>(ch);
    }
    if (ferror(m_pStream))
        ThrowStreamError(CFileException::genericException);

    // Only a line that ended in '\n' loses a trailing '\r'. "ab\r\n" gives "ab", while "ab\r" at
    // the end of the file keeps its '\r'.
    if (bLineEnd && !strLine.IsEmpty() && strLine[strLine.GetLength() - 1] == '\r')
        strLine = strLine.Left(strLine.GetLength() - 1);
    rString = std::move(strLine);
    return bAny;
}

void CStdioFile::WriteString(LPCTSTR lpsz)
{
    BeginTransfer(opWrite);
    if (lpsz == nullptr || *lpsz == '\0')
        return;
    errno = 0;
    if (fputs(lpsz, m_pStream) == EOF)
        ThrowStreamError(CFileException::diskFull);
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    BeginTransfer(opRead);
    if (nCount == 0)
        return 0;
    errno = 0;
    size_t nRead = fread(lpBuf, 1, nCount, m_pStream);
    // A short count with no stream error means the end of the file, and the count is returned as
    // it is.
    if (nRead < nCount && ferror(m_pStream))
        ThrowStreamError(CFileException::genericException);
    return static_cast<UINT>(nRead);
}

void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    BeginTransfer(opWrite);
    if (nCount == 0)
        return;
    errno = 0;
    if (fwrite(lpBuf, 1, nCount, m_pStream) < nCount)
        ThrowStreamError(CFileException::diskFull);
}

LONG CStdioFile::Seek(LONG lOff, UINT nFrom)
{
    CheckOpen();
    // nFrom indexes s_nOrigin below, so begin, current and end must be 0, 1 and 2; any larger
    // value is refused.
    if (nFrom > end)
        AfxThrowFileException(CFileException::badSeek, -1, m_strFilePath);
    static const int s_nOrigin[] = { SEEK_SET, SEEK_CUR, SEEK_END };
    errno = 0;
    if (fseek(m_pStream, lOff, s_nOrigin[nFrom]) != 0)
        ThrowStreamError(CFileException::badSeek);
    m_nLastOperation = opNone;
    return static_cast<LONG>(GetPosition());
}

DWORD CStdioFile::GetLength() const
{
    CheckOpen();
    // Bytes still in the stream's buffer belong to the file.
    errno = 0;
    if (m_nLastOperation == opWrite && fflush(m_pStream) != 0)
        ThrowStreamError(CFileException::diskFull);
    return CFile::GetLength();
}

DWORD CStdioFile::GetPosition() const
{
    CheckOpen();
    errno = 0;
    long lPosition = ftell(m_pStream);
    if (lPosition < 0)
        ThrowStreamError(CFileException::badSeek);
    return static_cast<DWORD>(CheckedPosition(lPosition));
}

void CStdioFile::SetLength(DWORD dwNewLen)
{
    CheckAccess(TRUE);
    Flush();
    CFile::SetLength(dwNewLen);
    // The seek drops stream data buffered from the old contents and puts the position at the new
    // end. After SetLength(10), the next transfer starts at byte 10.
    Seek(static_cast<LONG>(dwNewLen), begin);
}

void CStdioFile::Flush()
{
    CheckOpen();
    errno = 0;
    if (m_nLastOperation == opWrite && fflush(m_pStream) != 0)
        ThrowStreamError(CFileException::diskFull);
}

void CStdioFile::Close()
{
    if (m_pStream == nullptr)
        return;
    // The object is marked closed before fclose, so a throw below leaves no stream behind to close
    // a second time.
    FILE* pStream = m_pStream;
    m_pStream = nullptr;
    ForgetHandle();
    // Buffered bytes are written now: a full disk may show only here.
    errno = 0;
    const int nResult = fclose(pStream);
    const int nError = errno;
    // The buffer is freed only after fclose, which may still write from it. errno is saved around
    // the free so that ThrowStreamError sees fclose's error.
    m_pBuffer.reset();
    errno = nError;
    if (nResult != 0)
        ThrowStreamError(CFileException::diskFull);
}

void CStdioFile::Abort()
{
    if (m_pStream == nullptr)
        return;
    fclose(m_pStream);
    m_pStream = nullptr;
    m_pBuffer.reset();
    ForgetHandle();
}

BOOL CStdioFile::SetBufferSize(size_t nSize)
{
    if (m_pStream == nullptr || nSize == 0)
        return FALSE;
    std::unique_ptr<char[]> pBuffer(new (std::nothrow) char[nSize]);
    if (pBuffer == nullptr || setvbuf(m_pStream, pBuffer.get(), _IOFBF, nSize) != 0)
        return FALSE;
    // The stream uses this buffer until it is closed, so it is kept until then. On failure,
    // pBuffer frees it when the function returns.
    m_pBuffer = std::move(pBuffer);
    return TRUE;
}

void CStdioFile::BeginTransfer(LastOperation nOperation)
{
    CheckAccess(nOperation == opWrite);
    // C requires a positioning call between output and input on one stream.
    if (m_nLastOperation != opNone && m_nLastOperation != nOperation)
    {
        errno = 0;
        if (fseek(m_pStream, 0, SEEK_CUR) != 0)
            ThrowStreamError(CFileException::badSeek);
    }
    m_nLastOperation = nOperation;
}

void CStdioFile::ThrowStreamError(int fallbackCause) const
{
    int nError = errno;
    // Clearing the error flag keeps a later ferror check from tripping over this old error.
    if (m_pStream != nullptr)
        clearerr(m_pStream);
    if (nError == 0)
        AfxThrowFileException(fallbackCause, -1, m_strFilePath);
    if (nError == EINVAL && fallbackCause == CFileException::badSeek)
        AfxThrowFileException(CFileException::badSeek, nError, m_strFilePath);
    ThrowErrno(nError);
}
