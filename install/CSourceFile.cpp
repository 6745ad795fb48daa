#include "CSourceFile.h"

#include "CCopyProgress.h"
#include "CGroup.h"
#include "CInstallSite.h"
#include "VolumeName.h"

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
    return m_pGroup != nullptr && m_pGroup->m_bSelected;
}

BOOL CSourceFile::ComesAfter(const CSourceFile& other) const
{
    if (m_nDisk != other.m_nDisk)
        return m_nDisk > other.m_nDisk;
    return m_bLastOnDisk && !other.m_bLastOnDisk;
}

void CSourceFile::OnTick()
{
    const CInstallSite* pSite = GetInstallSite();
    if (pSite != nullptr && pSite->IsSuccess() && g_pCopyPage != nullptr)
        g_pCopyPage->UpdateProgress();
}

BOOL CSourceFile::OnVolumeEnd()
{
    CString strName = CMultiFileEntry::FinalComponent(GetPathName());
    Close();
    if (m_pEntry == nullptr || m_pEntry->m_header.wContinued == 0)
        return TRUE;
    if (!MakeNextVolumeName(strName))
        AfxThrowFileException(CFileException::fileNotFound, -1, strName);
    ++m_nDisk;
    if (g_pCopyPage != nullptr)
        g_pCopyPage->ShowProgress();
    CInstallSite* pSite = GetInstallSite();
    if (pSite == nullptr || !pSite->LocateSourceFile(strName, m_nDisk))
        AfxThrowUserException();
    // The counts go on: the member's data simply continues.
    OpenVolume(pSite->GetSourceDirectory().GetPath() + strName);
    ReadArchiveHeader();
    return FALSE;
}

UINT CSourceFile::ReadRaw(void* pBuffer, UINT nCount)
{
    if (!IsOpen())
        return 0;
    return CMultiFileArchive::ReadRaw(pBuffer, nCount);
}
