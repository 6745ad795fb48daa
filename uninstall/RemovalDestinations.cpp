/*
 * Checks every set of destinations a removal could act on, the log's own first and then those the
 * journal carries; any failed check throws.
 */
#include "RemovalDestinations.h"

#include "CDestinationMap.h"
#include "CInstallProfileException.h"
#include "JournalRecord.h"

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
        // Any other load failure propagates; the recognised one is freed here because it is not
        // rethrown.
        if (!bNone)
            throw;
        e->Delete();
    }
    CheckRemovalDestinations(logged);

    CDestinationMap directories;
    CDestinationMap records;
    for (const CJournalRecord& record : journal)
    {
        // Directory records give a decimal destination number and its path; directories and
        // "destinations" records fill separate maps, each checked on its own.
        if (record.chKind == JOURNAL_DIRECTORY)
            directories.SetPath(static_cast<short>(ParseDecimal(record.Field(0))), record.Field(1));
        else if (record.chKind == JOURNAL_SECTION_RECORD && record.Field(0).CompareNoCase(CDestinationMap::kSectionName) == 0)
            records.LoadRecord(record.Field(1), record.Field(2));
    }
    CheckRemovalDestinations(directories);
    CheckRemovalDestinations(records);
}
