// CInstallJournal: the record of an install while it copies, kept beside the
// install log (Velmopi.jnl beside Velmopi.log). Every step of a file that
// the log must know of is appended as one record, in one write, before the
// step is taken; nothing else is rewritten while the copy runs. When the
// copy ends the journal is merged into the log (MergeInstallJournal) and
// deleted; a journal that a run ended from outside left behind is merged by
// the next run, install or removal, before it reads the log.
//
// The journal is held by one setup program at a time: it is opened for this
// process alone, so a second setup program neither writes into it nor merges
// what the first one is still writing.
#pragma once

#include "CFilePath.h"
#include "JournalRecord.h"

class CInstallJournal
{
public:
    explicit CInstallJournal(const CFilePath& installLog);
    ~CInstallJournal();
    CInstallJournal(const CInstallJournal&) = delete;
    CInstallJournal& operator=(const CInstallJournal&) = delete;

    enum EOpened
    {
        OPENED,
        ABSENT  // there is none, and none was to be created
    };
    // Opens the journal for this process alone, creating an empty one when
    // bCreate is set. Another setup program holding it throws
    // CFileException* (sharingViolation), as do other failures.
    EOpened Open(BOOL bCreate);
    BOOL IsOpen() const;
    const CFilePath& GetPath() const { return m_path; }

    // Every whole and intact record, in order.
    std::vector<CJournalRecord> ReadRecords();
    // One record at the end, in one write. A failure throws CFileException*:
    // the step it was to announce must not be taken.
    void Append(EJournalKind kind, std::initializer_list<CString> fields);
    // No records any more; the journal stays open.
    void Empty();
    // Empties, closes and deletes the journal: its records are in the log.
    void Discard();

private:
    void Close();

    CFilePath m_path;
    HANDLE m_hFile = INVALID_HANDLE_VALUE;
};
