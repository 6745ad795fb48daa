/*
 * Enumerates the keys of one INI section. First reads the section's whole key list and hands out
 * its first key; Next hands out each following key; reaching the end releases the list. Both share
 * a cursor into the list, where -1 means no list is held, so Next called before First or after the
 * end returns FALSE. ReadProfileSection drives this loop and passes each key's value to a
 * callback.
 */
#include "CProfileSection.h"

#include <cstring>

CProfileSection::CProfileSection(LPCTSTR lpszSection)
    : m_strSection(lpszSection), m_nCursor(-1)
{
}

BOOL CProfileSection::First(CProfileString& item)
{
    ReadKeyList();
    return HandOut(item);
}

BOOL CProfileSection::Next(CProfileString& item)
{
    if (m_nCursor < 0)
        return FALSE;
    return HandOut(item);
}

void CProfileSection::ReadKeyList()
{
    m_strKeyList = GetWholeProfileString(m_strSection, nullptr, "", m_file);
    m_nCursor = 0;
}

BOOL CProfileSection::HandOut(CProfileString& item)
{
    const char* pszKey = static_cast<const char*>(m_strKeyList) + m_nCursor;
    const int nKeyLength = static_cast<int>(strlen(pszKey));
    if (nKeyLength == 0)
    {
        ReleaseKeyList();
        return FALSE;
    }
    item.SetSection(m_strSection);
    item.SetFile(m_file);
    item.SetKey(pszKey);
    // Steps past the name and its terminating zero: in "a\0bc\0\0" the cursor goes 0, 2, 5, and
    // the empty name at 5 ends the walk.
    m_nCursor += nKeyLength + 1;
    return TRUE;
}

void CProfileSection::ReleaseKeyList()
{
    m_strKeyList.Empty();
    m_nCursor = -1;
}

BOOL ReadProfileSection(const CFilePath& file, LPCTSTR lpszSection,
                        const std::function<void(const CString& strKey, const CString& strValue)>& fnRecord)
{
    CProfileSection section(lpszSection);
    section.SetFile(file);
    CProfileString item;
    if (!section.First(item))
        return FALSE;
    do
    {
        item.Read();
        fnRecord(item.GetKey(), item.GetValue());
    } while (section.Next(item));
    return TRUE;
}
