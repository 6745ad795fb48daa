#include "InstallJournalMerge.h"

#include "CException.h"
#include "CInstallJournal.h"
#include "CJournalMerge.h"
#include "FaultPoint.h"

namespace
{
// The system's error that a failed read or write of the log left.
LONG LastLogError()
{
    const DWORD dwError = GetLastError();
    return dwError != 0 ? static_cast<LONG>(dwError) : ERROR_WRITE_FAULT;
}
}

LONG MergeInstallJournal(CInstallJournal& journal, const CFilePath& installLog,
                         const CDestinationMap* pRunDestinations)
{
    try
    {
        CJournalMerge merge(&journal, installLog, pRunDestinations);
        const std::vector<CJournalRecord> records = journal.ReadRecords();
        if (!merge.Prepare(records))
            return LastLogError();
        merge.Replay(records);
        if (!merge.Apply())
            return LastLogError();
    }
    catch (CException* e)
    {
        // The journal could not be read or written: it stays, whole, for a
        // later run to merge.
        CExceptionGuard guard(e);
        return CFileException::OsErrorOf(e, ERROR_WRITE_FAULT);
    }
    FaultPoint("merge.done");
    journal.Discard();
    return 0;
}

void RecoverInstallJournal(const CFilePath& installLog)
{
    CInstallJournal journal(installLog);
    if (journal.Open(FALSE) == CInstallJournal::OPENED)
    {
        MergeInstallJournal(journal, installLog, nullptr);
        return;
    }
    CJournalMerge merge(nullptr, installLog, nullptr);
    if (merge.Prepare({}))
        merge.Apply();
}
