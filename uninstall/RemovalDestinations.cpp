#include "RemovalDestinations.h"

#include "CDestinationMap.h"
#include "CInstallProfileException.h"
#include "JournalRecord.h"
#include "SameFile.h"

namespace
{
// The special folder behind a fixed id; FALSE for any other negative id.
BOOL FolderOfFixedId(short nId, CFilePath::SpecialFolder& folder)
{
    switch (nId)
    {
    case CDestinationMap::WINDOWS_DIRECTORY:
        folder = CFilePath::WINDOWS_FOLDER;
        return TRUE;
    case CDestinationMap::SYSTEM_DIRECTORY:
        folder = CFilePath::SYSTEM_FOLDER;
        return TRUE;
    case CDestinationMap::TEMP_DIRECTORY:
        folder = CFilePath::TEMP_FOLDER;
        return TRUE;
    }
    return FALSE;
}

BOOL IsSafe(const CDestination& destination)
{
    if (destination.m_nId < 0)
    {
        CFilePath::SpecialFolder folder = CFilePath::CURRENT_FOLDER;
        return FolderOfFixedId(destination.m_nId, folder) && destination.m_path.GetPath() == CFilePath(folder).GetPath();
    }
    return !destination.HasPath() || CanBeProductFolder(destination.m_path.GetPath());
}
}

void CheckRemovalDestinations(const CDestinationMap& destinations)
{
    // Each destination as the log holds it: one derived from a parent has
    // no path of its own, and the removal takes none from it.
    POSITION position = destinations.GetStartPosition();
    while (position != nullptr)
    {
        WORD nKey = 0;
        void* pDestination = nullptr;
        destinations.GetNextAssoc(position, nKey, pDestination);
        if (!IsSafe(*static_cast<const CDestination*>(pDestination)))
            throw new CInstallProfileException(PROFILE_UNSAFE_DESTINATIONS);
    }
}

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
