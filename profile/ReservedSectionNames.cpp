#include "ReservedSectionNames.h"

#include "ProfileKey.h"

#include <initializer_list>

BOOL IsReservedSectionName(const CString& strName)
{
    for (const char* pszSection :
         {"destinations", "diskettes", "groups", "targets", "license", "Events", "temporary files"})
    {
        if (ProfileKey(strName) == ProfileKey(pszSection))
            return TRUE;
    }
    return FALSE;
}
