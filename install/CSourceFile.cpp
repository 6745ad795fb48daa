/*
 * Builds a source-file record from its profile fields and answers whether its group is selected
 * and where it falls in install order. Reads go through CMultiFileArchive, but a closed volume
 * yields no bytes.
 */
#include "CSourceFile.h"

#include "CGroup.h"

IMPLEMENT_DYNAMIC(CSourceFile, CMultiFileArchive)

CSourceFile::CSourceFile(const CString& strSourceName, int nType, int nSize, int nFileCount,
                         int nDisk, BOOL bLastOnDisk, int nDestination, const CString& strExtra,
                         CGroup* pGroup)
    : m_strSourceName(strSourceName),
      m_nType(nType),
      m_nSize(nSize),
      m_nFileCount(nFileCount),
      m_nDisk(nDisk),
      m_bLastOnDisk(bLastOnDisk),
      m_strExtra(strExtra),
      m_nDestination(nDestination),
      m_pGroup(pGroup)
{
}

CSourceFile::~CSourceFile() = default;

BOOL CSourceFile::IsSelected() const
{
    // A record without a group counts as not selected.
    return m_pGroup != nullptr && m_pGroup->m_bSelected;
}

BOOL CSourceFile::ComesAfter(const CSourceFile& other) const
{
    if (m_nDisk != other.m_nDisk)
        return m_nDisk > other.m_nDisk;
    // Example: both records are on diskette 2, this one marked last and the other not, which gives
    // TRUE. If both are marked last the result is FALSE, so InsertSorted keeps them in the order
    // given.
    return m_bLastOnDisk && !other.m_bLastOnDisk;
}

UINT CSourceFile::ReadRaw(void* pBuffer, UINT nCount)
{
    if (!IsOpen())
        return 0;
    return CMultiFileArchive::ReadRaw(pBuffer, nCount);
}
