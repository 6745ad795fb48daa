#include "RemovalDestinations.h"

#include "CDestinationMap.h"
#include "CInstallProfileException.h"
#include "SameFile.h"

#include <cctype>

namespace
{
// The special folders of CFilePath behind the fixed ids.
int FolderOfFixedId(short nId)
{
    switch (nId)
    {
    case CDestinationMap::WINDOWS_DIRECTORY:
        return 1;
    case CDestinationMap::SYSTEM_DIRECTORY:
        return 2;
    case CDestinationMap::TEMP_DIRECTORY:
        return 4;
    }
    return -1;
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
        const int nFolder = FolderOfFixedId(destination.m_nId);
        return nFolder >= 0 && destination.m_path.GetPath() == CFilePath(nFolder).GetPath();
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
