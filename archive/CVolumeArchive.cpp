#include "CVolumeArchive.h"

#include "VolumeName.h"

IMPLEMENT_DYNAMIC(CVolumeArchive, CMultiFileArchive)

CVolumeArchive::CVolumeArchive() : m_nVolumes(1), m_bPastLastVolume(FALSE) {}

CVolumeArchive::~CVolumeArchive() = default;

BOOL CVolumeArchive::Skip(CMultiFileEntry* pEntry)
{
    BYTE abBuffer[16384];
    m_pEntry = pEntry;
    DWORD dwLeft = pEntry->m_header.dwStoredSize;
    try {
        while (dwLeft != 0) {
            UINT n = Read(abBuffer, dwLeft < sizeof abBuffer ? dwLeft : static_cast<UINT>(sizeof abBuffer));
            if (n == 0)
                break;
            dwLeft -= n;
        }
    } catch (...) {
        m_pEntry = nullptr;
        throw;
    }
    m_pEntry = nullptr;
    return dwLeft == 0;
}

BOOL CVolumeArchive::OnVolumeEnd()
{
    // Without a member that continues, the archive ends with this volume. It
    // stays open, so later reads deliver no more data and whoever reads
    // finds what is missing.
    if (!IsOpen() || m_pEntry == nullptr || m_pEntry->m_header.wContinued == 0)
        return TRUE;
    CString strDirectory, strName;
    SplitVolumePath(GetPathName(), strDirectory, strName);
    // Every step raises the last character, so a chain of volumes ends at
    // the latest when that character cannot go higher.
    CString strNext;
    if (!MakeNextVolumeName(strName) || !FindVolume(strDirectory, strName, strNext)) {
        // The data runs on past the last volume there is: damage, as a last
        // volume cut short is, and it ends the same way.
        m_bPastLastVolume = TRUE;
        return TRUE;
    }
    Close();
    OpenForRead(strNext, TRUE);
    ++m_nVolumes;
    ReadArchiveHeader();
    return FALSE;
}

BOOL CVolumeArchive::FindVolume(const CString& strDirectory, const CString& strName, CString& strPath)
{
    strPath = strDirectory + strName;
    if (VolumeExists(strPath))
        return TRUE;
    CString strNextDisk = strDirectory;
    if (!MakeNextDisketteDirectory(strNextDisk))
        return FALSE;
    strPath = strNextDisk + strName;
    return VolumeExists(strPath);
}

BOOL CVolumeArchive::VolumeExists(const CString& strPath)
{
    CNamedFile probe;
    try {
        probe.OpenForRead(strPath, TRUE);
    } catch (CFileException* e) {
        CExceptionGuard guard(e);
        if (e->m_cause == CFileException::fileNotFound || e->m_cause == CFileException::badPath)
            return FALSE;
        throw static_cast<CFileException*>(guard.Release());
    }
    return TRUE;
}
