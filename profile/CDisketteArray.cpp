/*
 * Turns the "diskettes" section into owned CDisketteInfo entries. Load passes each key=value to
 * LoadRecord, which parses the key as a diskette number and stores a new entry through SetAt.
 * Entries stored this way belong to the array, and the destructor deletes every element, including
 * the null ones left by growth.
 */
#include "CDisketteArray.h"

#include "OwnedRecords.h"
#include "ProfileFields.h"

#ifdef _WIN32
#include "CProfileSection.h"
#endif

IMPLEMENT_DYNAMIC(CDisketteArray, CPtrArray)

CDisketteArray::~CDisketteArray()
{
    // Null elements from skipped numbers are passed to delete too, which does nothing for a null
    // pointer.
    for (int nDiskette = 0; nDiskette < GetSize(); nDiskette++)
        delete static_cast<CDisketteInfo*>(GetAt(nDiskette));
}

BOOL CDisketteArray::SetAt(int nDiskette, CDisketteInfo* pEntry)
{
    if (nDiskette < 0 || nDiskette > MAX_DISKETTE)
    {
        delete pEntry;
        return FALSE;
    }
    // Growing to nDiskette + 1 makes nDiskette the last index: storing diskette 5 in an empty
    // array gives size 6.
    if (nDiskette >= GetSize())
        SetSize(nDiskette + 1);
    ReplaceOwnedRecord(ElementAt(nDiskette), pEntry);
    return TRUE;
}

CString CDisketteArray::GetLabel(int nDiskette) const
{
    if (nDiskette < 0 || nDiskette >= GetSize() || GetAt(nDiskette) == nullptr)
        return CString();
    return static_cast<const CDisketteInfo*>(GetAt(nDiskette))->m_strLabel;
}

int CDisketteArray::GetLastDiskette() const
{
    // SetAt grows the array to the entry it stores, so the last element is
    // the highest number given.
    return GetSize() == 0 ? 0 : GetSize() - 1;
}

void CDisketteArray::LoadRecord(const CString& strKey, const CString& strValue)
{
    if (strKey.IsEmpty())
        return;
    int nDiskette = 0;
    // The number is checked against MAX_DISKETTE after every digit, so a long key cannot overflow
    // int: for "999999" the fifth digit gives 99999 and the key is dropped before the sixth is
    // read.
    for (int nIndex = 0; nIndex < strKey.GetLength(); nIndex++)
    {
        const char ch = strKey[nIndex];
        if (ch < '0' || ch > '9')
            return;
        nDiskette = nDiskette * 10 + (ch - '0');
        if (nDiskette > MAX_DISKETTE)
            return;
    }
    // The number is already in range here, so SetAt takes the entry rather than deleting it.
    CDisketteInfo* pEntry = new CDisketteInfo;
    ExtractField(pEntry->m_strLabel, strValue, 0);
    ExtractField(pEntry->m_strSecondText, strValue, 1);
    SetAt(nDiskette, pEntry);
}

#ifdef _WIN32
void CDisketteArray::Load(const CFilePath& file)
{
    ReadProfileSection(file, "diskettes", [this](const CString& strKey, const CString& strValue) {
        LoadRecord(strKey, strValue);
    });
}
#endif
