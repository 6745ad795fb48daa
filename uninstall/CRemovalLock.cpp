#include "CRemovalLock.h"

#include "CDestinationMap.h"
#include "CException.h"
#include "CInstallProfileException.h"
#include "InstallJournalMerge.h"
#include "JournalRecord.h"
#include "RemovalDestinations.h"

namespace
{
// The destinations a removal is about to act on, before it changes anything:
// those the log names, and those that the journal of an install ended from
// outside would bring into it when it is merged (its directories and its
// "destinations" records). A refused removal then leaves the log, the
// journal and the files they name as they were.
void CheckDestinationsToRecover(const CFilePath& installLog, const std::vector<CJournalRecord>& journal)
{
    CDestinationMap logged;
    try
    {
        logged.Load(installLog);
    }
    catch (CInstallProfileException* e)
    {
        // A log without destinations has none to check; reading it later
        // says what is wrong with it.
        const BOOL bNone = e->m_nCode == PROFILE_NO_DESTINATIONS;
        if (!bNone)
            throw;
        e->Delete();
    }
    CheckRemovalDestinations(logged);

    CDestinationMap directories;
    CDestinationMap records;
    for (const CJournalRecord& record : journal)
    {
        if (record.chKind == JOURNAL_DIRECTORY)
            directories.SetPath(static_cast<short>(ParseDecimal(record.Field(0))), record.Field(1));
        else if (record.chKind == JOURNAL_SECTION_RECORD && record.Field(0).CompareNoCase(CDestinationMap::kSectionName) == 0)
            records.LoadRecord(record.Field(1), record.Field(2));
    }
    CheckRemovalDestinations(directories);
    CheckRemovalDestinations(records);
}
} // namespace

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
    MergeInstallJournal(m_journal, m_installLog, nullptr);
    m_bRecovered = TRUE;
    if (!m_journal.IsOpen())
        m_journal.Open(TRUE);
}
