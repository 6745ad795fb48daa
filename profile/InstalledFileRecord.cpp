/*
 * Converts one file's log record between its "destination|installed|replaced" text and the struct.
 * Format writes each flag as 1 or 0, for example "2|1|0".
 */
#include "InstalledFileRecord.h"

#include "ProfileFields.h"

CInstalledFileRecord CInstalledFileRecord::Parse(const CString& strValue)
{
    CInstalledFileRecord record;
    ExtractShortField(record.m_nDestination, strValue, 0);
    ExtractBoolField(record.m_bInstalled, strValue, 1);
    ExtractBoolField(record.m_bReplaced, strValue, 2);
    return record;
}

CString CInstalledFileRecord::Format() const
{
    CString strValue;
    strValue.Format("%d|%d|%d", m_nDestination, m_bInstalled ? 1 : 0, m_bReplaced ? 1 : 0);
    return strValue;
}
