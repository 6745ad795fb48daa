#include "RemovalDestinations.h"

#include "CDestinationMap.h"
#include "CInstallProfileException.h"
#include "SameFile.h"

#include <cctype>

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

// "C:\..." or "\\server\share\...".
BOOL IsAbsolute(const CString& strPath)
{
    if (strPath.GetLength() >= 3 && std::isalpha(static_cast<unsigned char>(strPath[0])) && strPath[1] == ':'
        && strPath[2] == '\\')
        return TRUE;
    return strPath.Left(2) == "\\\\" && strPath.GetLength() > 2;
}

// "C:\", or "\\server\share" with or without its backslash, in full spelling.
BOOL IsRoot(const CString& strFullPath)
{
    if (strFullPath.GetLength() == 3 && strFullPath[1] == ':')
        return TRUE;
    if (strFullPath.Left(2) != "\\\\")
        return FALSE;
    const int nServerEnd = strFullPath.Find('\\', 2);
    if (nServerEnd < 0)
        return TRUE;
    const int nShareEnd = strFullPath.Find('\\', nServerEnd + 1);
    return nShareEnd < 0 || nShareEnd == strFullPath.GetLength() - 1;
}

BOOL IsSafe(const CDestination& destination)
{
    if (destination.m_nId < 0)
    {
        CFilePath::SpecialFolder folder = CFilePath::CURRENT_FOLDER;
        return FolderOfFixedId(destination.m_nId, folder) && destination.m_path.GetPath() == CFilePath(folder).GetPath();
    }
    if (!destination.HasPath())
        return TRUE;
    const CString& strPath = destination.m_path.GetPath();
    if (!IsAbsolute(strPath))
        return FALSE;
    const CString strFullPath = GetFullPath(strPath);
    if (strFullPath.IsEmpty() || IsRoot(strFullPath))
        return FALSE;
    // Not a root: the final backslash can go.
    return !IsSystemDirectory(strFullPath.Left(strFullPath.GetLength() - 1));
}
}

void CheckRemovalDestinations(const CDestinationMap& destinations)
{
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
