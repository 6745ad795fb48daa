/*
 * Decides whether one journal record (section, key, value) may go into the install log. A
 * throwaway map of the record's section loads it, and nothing loaded stays; only whether the load
 * throws counts.
 */
#include "LoggableSectionRecord.h"

#include "CDestinationMap.h"
#include "CException.h"
#include "CGroupMap.h"
#include "CTargetMap.h"
#include "ProfileKey.h"
#include "ReservedSectionNames.h"
#include "SafeDestinations.h"

const char kDestinationsSection[] = "destinations";
const char kGroupsSection[] = "groups";
const char kTargetsSection[] = "targets";
const char kTemporaryFilesSection[] = "temporary files";

BOOL IsLoggableSectionRecord(const CJournalRecord& record)
{
    // Exactly three fields. A record with more or fewer is refused before any field is read.
    if (record.fields.size() != 3)
        return FALSE;
    const CString& strSection = record.Field(0);
    const CString& strKey = record.Field(1);
    const CString& strValue = record.Field(2);
    try
    {
        if (ProfileKey(strSection) == ProfileKey(kDestinationsSection))
        {
            CDestinationMap destinations;
            destinations.LoadRecord(strKey, strValue);
            CheckRemovalDestinations(destinations);
        }
        else if (ProfileKey(strSection) == ProfileKey(kGroupsSection))
        {
            // A group named like one of the log's own sections is refused before its loader sees
            // it.
            if (IsReservedSectionName(strKey))
                return FALSE;
            CGroupMap().LoadRecord(strKey, strValue);
        }
        else if (ProfileKey(strSection) == ProfileKey(kTargetsSection))
        {
            CTargetMap().LoadRecord(strKey, strValue);
        }
        else
        {
            // Any other section is refused, the temporary files section among them.
            return FALSE;
        }
    }
    catch (CException* e)
    {
        // A loader that throws means the record is refused; the exception ends here and does not
        // reach the caller.
        CExceptionGuard guard(e);
        return FALSE;
    }
    return TRUE;
}
