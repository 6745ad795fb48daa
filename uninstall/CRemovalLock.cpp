#include "CRemovalLock.h"

#include "CException.h"
#include "InstallJournalMerge.h"
#include "RemovalDestinations.h"

CRemovalLock::CRemovalLock(const CFilePath& installLog) : m_installLog(installLog), m_journal(installLog) {}

CRemovalLock::~CRemovalLock()
{
    // Refused before the merge, the journal is left as it was found.
    if (!m_bRecovered || !m_journal.IsOpen())
        return;
    try
    {
        if (m_journal.ReadRecords().empty())
            m_journal.Discard();
    }
    catch (CException* e)
    {
        // Unreadable: kept, as it is, for the next run.
        CExceptionGuard guard(e);
    }
}

void CRemovalLock::TakeAndRecover()
{
    const BOOL bFound = m_journal.Open(FALSE) == CInstallJournal::OPENED;
    if (!bFound)
        m_journal.Open(TRUE);
    try
    {
        CheckDestinationsToRecover(m_installLog, m_journal.ReadRecords());
    }
    catch (CException*)
    {
        // Refused: a journal that was there stays as it was, one made here goes.
        if (!bFound)
            m_journal.Discard();
        throw;
    }
    const LONG lMergeError = MergeInstallJournal(m_journal, m_installLog, nullptr);
    m_bRecovered = TRUE;
    // Merged, the journal is gone: a new, empty one keeps holding the log.
    if (lMergeError == 0)
        m_journal.Open(TRUE);
}
