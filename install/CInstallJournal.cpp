/*
 * Keeps the journal file beside the install log through one Win32 handle opened with no sharing,
 * so only this process reads or writes it. Open must succeed before ReadRecords, Append, Empty or
 * Discard, which all use that handle. ReadRecords leaves the pointer at the end, so later appends
 * follow the records read. Failures are thrown through CFileException::ThrowOsError with the
 * journal's path.
 */
#include "CInstallJournal.h"

#include "CException.h"

CInstallJournal::CInstallJournal(const CFilePath& installLog) : m_path(installLog)
{
    m_path.SetExtension("jnl");
}

CInstallJournal::~CInstallJournal()
{
    Close();
}

CInstallJournal::EOpened CInstallJournal::Open(BOOL bCreate)
{
    // Share mode 0 keeps any other handle out while this one is open; OPEN_ALWAYS creates an empty
    // file when none exists.
    m_hFile = CreateFileA(m_path.GetPath(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                          bCreate ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_hFile != INVALID_HANDLE_VALUE)
        return OPENED;
    const DWORD dwError = GetLastError();
    // Only a missing journal that was not to be created is ABSENT; every other failure, a sharing
    // violation included, throws.
    if (!bCreate && dwError == ERROR_FILE_NOT_FOUND)
        return ABSENT;
    CFileException::ThrowOsError(static_cast<LONG>(dwError), m_path.GetPath());
}

BOOL CInstallJournal::IsOpen() const
{
    return m_hFile != INVALID_HANDLE_VALUE;
}

std::vector<CJournalRecord> CInstallJournal::ReadRecords()
{
    const DWORD dwSize = GetFileSize(m_hFile, nullptr);
    CString strText;
    DWORD dwRead = 0;
    // The pointer goes back to the start before the single read, because earlier appends leave it
    // at the end.
    if (dwSize == INVALID_FILE_SIZE || SetFilePointer(m_hFile, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER
        || !ReadFile(m_hFile, strText.GetBufferSetLength(static_cast<int>(dwSize)), dwSize, &dwRead, nullptr))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_path.GetPath());
    // The count actually read bounds the text, so a short read leaves no unfilled bytes in it.
    strText.ReleaseBuffer(static_cast<int>(dwRead));
    // Moving to the end lets Append add after the records just read instead of writing over them.
    SetFilePointer(m_hFile, 0, nullptr, FILE_END);
    return DecodeJournal(strText, static_cast<size_t>(strText.GetLength()));
}

void CInstallJournal::Append(EJournalKind kind, std::initializer_list<CString> fields)
{
    const CString strLine = EncodeJournalRecord(kind, fields);
    DWORD dwWritten = 0;
    if (WriteFile(m_hFile, strLine, static_cast<DWORD>(strLine.GetLength()), &dwWritten, nullptr)
        && dwWritten == static_cast<DWORD>(strLine.GetLength()))
        return;
    // A partial write is reported as ERROR_DISK_FULL; a write of nothing passes on the system's
    // own error.
    const LONG lError = dwWritten != 0 ? ERROR_DISK_FULL : static_cast<LONG>(GetLastError());
    // A piece of the line would join the next record into one damaged line.
    if (dwWritten != 0)
    {
        // Stepping back by the bytes written and cutting the file there leaves it ending on the
        // last whole record.
        SetFilePointer(m_hFile, -static_cast<LONG>(dwWritten), nullptr, FILE_CURRENT);
        SetEndOfFile(m_hFile);
    }
    CFileException::ThrowOsError(lError, m_path.GetPath());
}

void CInstallJournal::Empty()
{
    // The pointer stays at 0, so the next Append writes the first record.
    if (SetFilePointer(m_hFile, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER || !SetEndOfFile(m_hFile))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_path.GetPath());
}

void CInstallJournal::Discard()
{
    // Emptied while still held: a journal that stays because the deletion
    // did not follow holds nothing to merge again.
    SetFilePointer(m_hFile, 0, nullptr, FILE_BEGIN);
    SetEndOfFile(m_hFile);
    Close();
    // Close comes first, since the file was opened with no sharing.
    DeleteFileA(m_path.GetPath());
}

void CInstallJournal::Close()
{
    if (m_hFile != INVALID_HANDLE_VALUE)
        CloseHandle(m_hFile);
    // Resetting the handle makes a second Close, such as the destructor's after Discard, do
    // nothing.
    m_hFile = INVALID_HANDLE_VALUE;
}
