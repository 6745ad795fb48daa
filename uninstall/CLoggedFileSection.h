// CLoggedFileSection: the installed-file records (InstalledFileRecord.h) of
// one group's section of the install log, read once. The
// removal drops a record once its work is done, so that a removal run again
// (after a cancel, an error, or a removal ended from outside) never does it
// twice; the records that failed stay for the next one.
//
// Save writes what is left in one rewrite of the section, or removes the
// section once nothing is left: never one write per record, which would
// rewrite the whole log for every file.
#pragma once

#include "CFilePath.h"
#include "CString.h"

#include <vector>

class CLoggedFileSection
{
public:
    CLoggedFileSection(const CFilePath& logPath, LPCTSTR lpszSection);

    int GetSize() const { return static_cast<int>(m_records.size()); }
    const CString& GetFileName(int nRecord) const { return m_records[nRecord].strKey; }
    const CString& GetValue(int nRecord) const { return m_records[nRecord].strValue; }
    BOOL IsDropped(int nRecord) const { return m_records[nRecord].bDropped; }

    // The record and every repetition of its key, which the log reads as one.
    void Drop(int nRecord);
    // Writes the section when records were dropped since the last Save.
    // FALSE when the log could not be written.
    BOOL Save();

private:
    struct CRecord
    {
        CString strKey;
        CString strValue;
        BOOL bDropped;
    };

    CFilePath m_logPath;
    CString m_strSection;
    std::vector<CRecord> m_records;
    BOOL m_bChanged = FALSE;
};
