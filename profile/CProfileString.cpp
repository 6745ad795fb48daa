/*
 * An INI text value tied to a section, key and file. Read stores the text it read as the baseline
 * that IsModified compares against, and the destructor writes only when the item was made to do so
 * and the value has changed since.
 */
#include "CProfileString.h"


CProfileString::CProfileString() : CProfileItem("", "", CFilePath(), FALSE, FALSE) {}

CProfileString::CProfileString(LPCTSTR lpszValue, LPCTSTR lpszSection, LPCTSTR lpszKey,
                               const CFilePath& file, BOOL bWriteOnDestroy, BOOL bReadOnCreate)
    : CProfileItem(lpszSection, lpszKey, file, bWriteOnDestroy, bReadOnCreate), m_strValue(lpszValue)
{
    // Without a section or key there is nothing to look up, so the value given stays.
    if (m_bReadOnCreate && !m_strSection.IsEmpty() && !m_strKey.IsEmpty())
        Read();
}

CProfileString::~CProfileString()
{
    if (m_bWriteOnDestroy && IsModified())
        Write();
}

BOOL CProfileString::IsModified() const
{
    return m_strValue != m_strValueRead;
}

BOOL CProfileString::Read()
{
    m_strValue = GetWholeProfileString(m_strSection, m_strKey, m_strValue, m_file);
    m_strValueRead = m_strValue;
    return !m_strValue.IsEmpty();
}

BOOL CProfileString::Write()
{
    return WritePrivateProfileStringA(m_strSection, m_strKey, m_strValue, GetProfileFileText(m_file));
}
