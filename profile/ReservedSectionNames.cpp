/*
 * Checks a name against the fixed section names and joins those names for a message.
 */
#include "ReservedSectionNames.h"

#include "ProfileKey.h"

namespace {

const char* const kReservedSectionNames[] = {"destinations", "diskettes", "groups",         "targets",
                                             "license",      "Events",    "temporary files"};

} // namespace

BOOL IsReservedSectionName(const CString& strName)
{
    for (const char* pszSection : kReservedSectionNames)
    {
        // Compared through ProfileKey, so "TARGETS" or "events" also match, just as the platform
        // would find those sections.
        if (ProfileKey(strName) == ProfileKey(pszSection))
            return TRUE;
    }
    return FALSE;
}

CString ListReservedSectionNames()
{
    CString strList;
    for (const char* pszSection : kReservedSectionNames)
    {
        if (!strList.IsEmpty())
            strList += ", ";
        strList += pszSection;
    }
    return strList;
}
