// CJournalMerge: the steps of MergeInstallJournal (InstallJournalMerge.h),
// which says what each one does with the journal's records and the log.
#pragma once

#include "CDestinationMap.h"
#include "CFilePath.h"
#include "CProfileImage.h"
#include "InstalledFileRecord.h"
#include "JournalRecord.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CInstallJournal;

// An installed-file record as the journal carries it: the group's section,
// the file's name, and the value, which goes into the log as it stands.
struct CFileRecord
{
    CString strSection;
    CString strKey;
    CString strValue;

    CInstalledFileRecord GetFields() const { return CInstalledFileRecord::Parse(strValue); }
    // Section and key, ignoring case.
    std::wstring GetIdentity() const;
};

class CJournalMerge
{
public:
    CJournalMerge(CInstallJournal* pJournal, const CFilePath& installLog, const CDestinationMap* pRunDestinations);

    // Reads the log and brings the run's sections into it; the journal's
    // directories count from here on only where they are the log's or the
    // run's own. FALSE when the log could not be read.
    BOOL Prepare(const std::vector<CJournalRecord>& records);
    // Takes in the journal's records of files and settles every temporary
    // file.
    void Replay(const std::vector<CJournalRecord>& records);
    // FALSE when the log could not be written.
    BOOL Apply();

private:
    // One temporary file of the run, as its records tell it.
    struct CTemporary
    {
        short nDestination = 0;
        CString strName;
        BOOL bHasRecord = FALSE;
        size_t nRecordOrder = 0;
        CFileRecord record;
        BOOL bSettled = FALSE;
        BOOL bHandedOver = FALSE;
        BOOL bOwnName = FALSE;  // written under its target's own name
    };

    // One function per kind of record, in the order the run wrote them.
    void ReplayAnnouncement(const CJournalRecord& record);
    void ReplayNameTaken(const CJournalRecord& record);
    void ReplayFileRecord(const CJournalRecord& record, size_t nOrder);
    void ReplayOutcome(const CJournalRecord& record);
    void ReplayCount(const CJournalRecord& record);
    void Settle(CTemporary& temporary);
    CFilePath RunPath(short nDestination, const CString& strName) const;
    // bOwnName: a new file of the run under its own name, not yet complete.
    void DeleteTemporary(short nDestination, const CString& strName, BOOL bOwnName = FALSE);
    // A file of that name was in the directory at that point of the run:
    // its own or one it found there.
    void NoteNameTaken(short nDestination, const CString& strName);
    BOOL IsNameTaken(short nDestination, const CString& strName) const;
    void ReadLogDestinations();
    // The log's directory of the destination; empty for one it has not, or
    // that a removal would refuse.
    CString GetLoggedPath(short nDestination) const;
    BOOL LogNamesNoOtherInstallFolder() const;
    // The journal names the directory of the destination that the log names.
    BOOL IsSameDirectoryInLog(short nDestination) const;
    // The log may name a file of the destination: one of the machine's own
    // folders (-2, -3, -4) where the journal's directory counts, any other
    // where it is the log's.
    BOOL IsLoggable(short nDestination) const;
    // A directory of the journal that counts: the log's, or the run's own
    // (as its validated "destinations" records give it, or as this process
    // runs it).
    BOOL IsTrustedDirectory(short nDestination, const CString& strDirectory) const;
    void MergeFileRecord(const CFileRecord& record);
    void CleanTemporaryFilesSection();
    void RaiseSharedCounts();

    CInstallJournal* m_pJournal;  // null: only the log's own records are looked at
    CFilePath m_logPath;
    const CDestinationMap* m_pRunDestinations;  // the run's own; null for an earlier run's journal
    CProfileImage m_log;
    std::unique_ptr<CDestinationMap> m_pLogDestinations;
    // GetLoggedPath's answers by destination, for the log read last: the
    // check of a directory against the machine's own folders costs dozens
    // of calls to the system, and the merge asks for every file record.
    mutable std::map<short, CString> m_loggedPaths;
    // The directories the journal names, and those of them that count.
    std::map<short, CString> m_journalDirectories;
    std::map<short, CString> m_runDirectories;
    std::vector<CJournalRecord> m_sectionRecords;
    CDestinationMap m_journalDestinations;  // the run's, from its section records
    std::map<std::wstring, CTemporary> m_temporaries;  // by ProfileKey of the name
    std::map<size_t, CFileRecord> m_records;          // by the order they were written
    std::set<std::wstring> m_takenNames;               // destination and ProfileKey of the name
    std::map<std::wstring, DWORD> m_announcedCounts;   // record identity -> count before
    std::vector<CFileRecord> m_sharedRecords;
    std::vector<std::pair<short, CString>> m_undeletable;
    BOOL m_bFinished = FALSE;
};
