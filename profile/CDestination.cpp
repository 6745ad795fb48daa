/*
 * Holds one destination record and derives its directory from its parent, found through the owning
 * map. Resolve sets m_path to the parent's path plus m_strName and marks it as derived.
 * ForgetDerivedPath clears only such paths, so the next Resolve follows the parent as it is then.
 */
#include "CDestination.h"

#include "CDestinationMap.h"

IMPLEMENT_DYNAMIC(CDestination, CObject)

CDestination::CDestination(short nId, LPCTSTR lpszName, short nParent, const CFilePath& path)
    : m_nId(nId), m_strName(lpszName), m_nParent(nParent), m_pOwner(nullptr), m_path(path), m_bPathDerived(FALSE)
{
}

BOOL CDestination::Resolve()
{
    if (!HasParent() || HasPath())
        return TRUE;
    // Without an owner, or with a parent that is unknown or has no path yet, the record stays
    // unresolved.
    const CDestination* pParent = m_pOwner != nullptr ? m_pOwner->Lookup(m_nParent) : nullptr;
    if (pParent == nullptr || !pParent->HasPath())
        return FALSE;
    m_path = pParent->m_path;
    m_path.AppendDirectory(m_strName);
    m_bPathDerived = TRUE;
    // A path too long for the platform comes back empty: not resolved.
    return HasPath();
}

void CDestination::ForgetDerivedPath()
{
    if (!m_bPathDerived)
        return;
    // A path of the record's own never reaches this line.
    m_path.Clear();
    m_bPathDerived = FALSE;
}
