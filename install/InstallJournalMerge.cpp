#include "InstallJournalMerge.h"

#include "CException.h"
#include "CInstallJournal.h"
#include "CJournalMerge.h"
#include "FaultPoint.h"

EJournalMerge MergeInstallJournal(CInstallJournal& journal, const CFilePath& installLog,
                                  const CDestinationMap* pRunDestinations)
{
    try
    {
        CJournalMerge merge(&journal, installLog, pRunDestinations);
        const std::vector<CJournalRecord> records = journal.ReadRecords();
        if (!merge.Prepare(records))
            return JOURNAL_KEPT;
        merge.Replay(records);
        if (!merge.Apply())
            return JOURNAL_KEPT;
    }
    catch (CException* e)
    {
        // The journal could not be read or written: it stays, whole, for a
        // later run to merge.
        CExceptionGuard guard(e);
        return JOURNAL_KEPT;
    }
    FaultPoint("merge.done");
    journal.Discard();
    return JOURNAL_MERGED;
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
