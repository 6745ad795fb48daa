/*
 * Builds the install-order list from the groups' profile sections. LoadRecord turns each key=value
 * into a CSourceFile, InsertSorted places it by ComesAfter, and GetTotalSize sums the sizes of the
 * selected records for the progress. The entries are CSourceFile pointers, and the destructor
 * deletes each one, so anything added must be a CSourceFile created with new.
 */
#include "CSourceFileList.h"

#include "CGroup.h"
#include "ProfileFields.h"

#ifdef _WIN32
#include "CFilePath.h"
#include "CGroupMap.h"
#include "CProfileSection.h"
#endif

IMPLEMENT_DYNAMIC(CSourceFileList, CPtrList)

CSourceFileList::~CSourceFileList()
{
    POSITION position = GetHeadPosition();
    while (position != nullptr)
        delete static_cast<CSourceFile*>(GetNext(position));
}

void CSourceFileList::LoadRecord(const CString& strKey, const CString& strValue, CGroup* pGroup)
{
    LONG nSize = 0;
    short nType = 0, nFileCount = 0, nDisk = 0, nDestination = -1;
    CString strExtra;
    ExtractLongField(nSize, strValue, 0);
    ExtractShortField(nType, strValue, 1);
    ExtractShortField(nFileCount, strValue, 2);
    ExtractShortField(nDisk, strValue, 3);
    ExtractShortField(nDestination, strValue, 4);
    ExtractField(strExtra, strValue, 5);
    // The sign of the diskette carries the "last" mark and is stripped. Example: -3 becomes
    // diskette 3 with bLastOnDisk TRUE, and 3 stays diskette 3 with it FALSE.
    const BOOL bLastOnDisk = nDisk < 0;
    InsertSorted(new CSourceFile(strKey, nType, nSize, nFileCount, bLastOnDisk ? -nDisk : nDisk, bLastOnDisk,
                                 nDestination, strExtra, pGroup));
}

void CSourceFileList::InsertSorted(CSourceFile* pFile)
{
    POSITION position = GetHeadPosition();
    while (position != nullptr) {
        POSITION current = position;
        const CSourceFile* pRecord = static_cast<const CSourceFile*>(GetNext(position));
        // Only a record that strictly comes after pFile marks its place, so equal records never
        // do. Example: the list holds disk 1 and disk 2 (last); a new disk 2 record not marked
        // last goes before disk 2 (last).
        if (pRecord->ComesAfter(*pFile)) {
            InsertBefore(current, pFile);
            return;
        }
    }
    AddTail(pFile);
}

LONG CSourceFileList::GetTotalSize() const
{
    // Summed as the profile's 32-bit sizes wrap rather than overflow.
    DWORD dwTotal = 0;
    POSITION position = GetHeadPosition();
    while (position != nullptr) {
        const CSourceFile* pRecord = static_cast<const CSourceFile*>(GetNext(position));
        if (pRecord->IsSelected())
            dwTotal += static_cast<DWORD>(pRecord->m_nSize);
    }
    // Example: sizes 0x7FFFFFFF and 2 sum to 0x80000001, which is returned as a negative LONG.
    return static_cast<LONG>(dwTotal);
}

#ifdef _WIN32
void CSourceFileList::LoadAll(const CFilePath& file, const CGroupMap& groups)
{
    POSITION position = groups.GetStartPosition();
    while (position != nullptr) {
        CString strName;
        void* pGroup = nullptr;
        groups.GetNextAssoc(position, strName, pGroup);
        LoadGroup(file, strName, static_cast<CGroup*>(pGroup));
    }
}

void CSourceFileList::LoadGroup(const CFilePath& file, LPCTSTR lpszSection, CGroup* pGroup)
{
    // Each key=value of the section becomes one record tied to this group.
    ReadProfileSection(file, lpszSection, [this, pGroup](const CString& strKey, const CString& strValue) {
        LoadRecord(strKey, strValue, pGroup);
    });
}
#endif
