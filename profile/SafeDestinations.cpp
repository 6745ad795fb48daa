#include "SafeDestinations.h"

#include "CDestinationMap.h"
#include "CInstallProfileException.h"
#include "ProductFolder.h"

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
}

BOOL IsSafeDestination(const CDestination& destination)
{
    if (destination.m_nId < 0)
    {
        CFilePath::SpecialFolder folder = CFilePath::CURRENT_FOLDER;
        return FolderOfFixedId(destination.m_nId, folder) && destination.m_path.GetPath() == CFilePath(folder).GetPath();
    }
    return !destination.HasPath() || CanBeProductFolder(destination.m_path.GetPath());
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
        if (!IsSafeDestination(*static_cast<const CDestination*>(pDestination)))
            throw new CInstallProfileException(PROFILE_UNSAFE_DESTINATIONS);
    }
}
