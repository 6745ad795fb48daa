/*
 * Reads one section of the install log into records at construction, marks records dropped in
 * memory only, and writes the records left back in a single call when Save finds a change.
 * m_bChanged links Drop to Save.
 */
#include "CLoggedFileSection.h"

#include "CProfileItem.h"
#include "CProfileSection.h"
#include "ProfileKey.h"

#include <string>

CLoggedFileSection::CLoggedFileSection(const CFilePath& logPath, LPCTSTR lpszSection)
    : m_logPath(logPath), m_strSection(lpszSection)
{
    ReadProfileSection(logPath, lpszSection, [this](const CString& strKey, const CString& strValue) {
        m_records.push_back(CRecord{strKey, strValue, FALSE});
    });
}

void CLoggedFileSection::Drop(int nRecord)
{
    // Keys are compared by ProfileKey, so each record whose key reads as the same one is dropped
    // together with it.
    const std::wstring strKey = ProfileKey(m_records[nRecord].strKey);
    for (CRecord& record : m_records)
    {
        if (!record.bDropped && ProfileKey(record.strKey) == strKey)
        {
            record.bDropped = TRUE;
            m_bChanged = TRUE;
        }
    }
}

BOOL CLoggedFileSection::Save()
{
    if (!m_bChanged)
        return TRUE;
    // The records left, each "key=value" ended by a NUL, the whole ended by
    // one more.
    std::string strRecords;
    for (const CRecord& record : m_records)
    {
        if (record.bDropped)
            continue;
        const CString strLine = record.strKey + "=" + record.strValue;
        strRecords.append(static_cast<const char*>(strLine), static_cast<size_t>(strLine.GetLength())).push_back('\0');
    }
    const CString strFile = GetProfileFileText(m_logPath);
    BOOL bWritten = FALSE;
    // With no record left, a null key removes the whole section.
    if (strRecords.empty())
    {
        bWritten = WritePrivateProfileStringA(m_strSection, nullptr, nullptr, strFile);
    }
    else
    {
        // The extra NUL ends the list of NUL-ended lines that WritePrivateProfileSectionA takes.
        strRecords.push_back('\0');
        bWritten = WritePrivateProfileSectionA(m_strSection, strRecords.data(), strFile);
    }
    // After a failed write m_bChanged stays set, so a later Save tries again.
    if (bWritten)
        m_bChanged = FALSE;
    return bWritten;
}
