#include "ReservedSectionNames.h"

#include <initializer_list>

BOOL IsReservedSectionName(const CString& strName)
{
    for (const char* pszSection :
         {"destinations", "diskettes", "groups", "targets", "license", "Events", "temporary files"})
    {
        if (strName.CompareNoCase(pszSection) == 0)
            return TRUE;
    }
    return FALSE;
}
