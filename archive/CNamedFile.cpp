#include "CNamedFile.h"

#ifndef _WIN32
#include <cerrno>
#endif

IMPLEMENT_DYNAMIC(CNamedFile, CStdioFile)

namespace {

BOOL IsExistsError(LONG lOsError)
{
#ifdef _WIN32
    return lOsError == ERROR_FILE_EXISTS || lOsError == ERROR_ALREADY_EXISTS;
#else
    return lOsError == EEXIST;
#endif
}

} // namespace

CNamedFile::CNamedFile() = default;

CNamedFile::~CNamedFile() = default;

BOOL CNamedFile::OpenOrRaise(LPCTSTR pszPath, UINT nFlags, BOOL bExistingIsAnswer)
{
    CFileException error;
    if (!Open(pszPath, nFlags, &error)) {
        if (bExistingIsAnswer && IsExistsError(error.m_lOsError))
            return FALSE;
        throw new CFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
    }
    m_path = pszPath;
    // Archives and the files decoded from them move in large runs: a few
    // big transfers cost far less than the C library's 4 KB pieces, each of
    // which is a system call (and under Wine more than one).
    if ((nFlags & typeBinary) != 0)
        SetBufferSize(TRANSFER_BUFFER_SIZE);
    return TRUE;
}

void CNamedFile::OpenForRead(LPCTSTR pszPath, BOOL bBinary)
{
    OpenOrRaise(pszPath, modeRead | shareDenyNone | (bBinary ? typeBinary : typeText));
}

void CNamedFile::OpenForWrite(LPCTSTR pszPath, BOOL bBinary)
{
    OpenOrRaise(pszPath, modeCreate | modeReadWrite | shareDenyNone | (bBinary ? typeBinary : typeText));
}

BOOL CNamedFile::OpenNewForWrite(LPCTSTR pszPath)
{
    return OpenOrRaise(pszPath, modeCreate | modeNoReplace | modeReadWrite | shareDenyNone | typeBinary, TRUE);
}

CString CNamedFile::GetPathName() const
{
    return m_path.GetPath();
}

void CNamedFile::ReadExact(void* pBuffer, UINT nCount)
{
    if (CStdioFile::Read(pBuffer, nCount) != nCount)
        AfxThrowFileException(CFileException::endOfFile, -1, m_path.GetPath());
}

BOOL CNamedFile::OnDiskFull(CFileException*)
{
    return FALSE;
}

template <class TTransfer>
void CNamedFile::WithDiskFullHandling(TTransfer fnTransfer)
{
    for (int nAttempt = 1;; ++nAttempt) {
        try {
            fnTransfer();
            return;
        } catch (CFileException* e) {
            CExceptionGuard guard(e);
            if (e->m_cause == CFileException::diskFull) {
                if (OnDiskFull(e))
                    continue;
                AfxThrowFileException(CFileException::diskFull, -1, m_path.GetPath());
            }
            if (nAttempt >= WRITE_ATTEMPTS) {
                guard.Release();
                throw;
            }
        }
    }
}

void CNamedFile::Write(const void* pBuffer, UINT nCount)
{
    WithDiskFullHandling([&] { CStdioFile::Write(pBuffer, nCount); });
}

void CNamedFile::Flush()
{
    WithDiskFullHandling([&] { CStdioFile::Flush(); });
}

void CNamedFile::Close()
{
    if (!IsOpen())
        return;
    // The stream may still hold the last bytes: they reach the disk here,
    // where a full disk shows as it does for any write.
    try {
        Flush();
    } catch (CException*) {
        Abort();
        throw;
    }
    CStdioFile::Close();
}
