// The install log's record of one installed file: in its group's section,
// keyed by the file's name, the value "destination|installed|replaced".
//   installed: the new file took its place;
//   replaced:  the new file waits for the restart to take its place;
//   neither:   the copy that was there stayed, as the replace rule decided.
// A later record of the same file takes the place of an earlier one.
#pragma once

#include "CString.h"
#include "Platform.h"

struct CInstalledFileRecord
{
    short m_nDestination = 0;
    BOOL m_bInstalled = FALSE;
    BOOL m_bReplaced = FALSE;

    // A field the value does not reach reads as 0.
    static CInstalledFileRecord Parse(const CString& strValue);
    CString Format() const;
    // Neither installed nor replaced: the copy there is not this product's.
    BOOL IsKeptCopy() const { return !m_bInstalled && !m_bReplaced; }
};
