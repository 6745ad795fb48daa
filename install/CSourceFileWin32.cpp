// The copy of one source file: the part of CSourceFile that installs files
// and reaches the user, through the copy run.
#include "CSourceFile.h"

#include "CCopyRun.h"
#include "CDestinationMap.h"
#include "CInstallFile.h"
#include "CInstallSite.h"
#include "CScopedValue.h"
#include "FaultPoint.h"
#include "VolumeName.h"

void CSourceFile::OnTick()
{
    FaultPoint("file.decoding");
    if (m_pRun != nullptr && m_pRun->GetSite().IsSuccess())
        m_pRun->HandleUserInputIfDue();
}

BOOL CSourceFile::OnVolumeEnd()
{
    CString strName = CMultiFileEntry::FinalComponent(GetPathName());
    Close();
    if (m_pEntry == nullptr || m_pEntry->m_header.wContinued == 0)
        return TRUE;
    CInstallSite& site = m_pRun->GetSite();
    // Data that runs on past the medium's last diskette is damage, as a last
    // volume cut short is: the archive ends here and the decode reports the
    // missing data, rather than a diskette that never existed being asked for.
    if (m_nDisk >= site.GetLastDiskette())
        return TRUE;
    if (!MakeNextVolumeName(strName))
        AfxThrowFileException(CFileException::fileNotFound, -1, strName);
    ++m_nDisk;
    m_pRun->ShowProgressNow();
    if (!site.LocateSourceFile(strName, m_nDisk))
        AfxThrowUserException();
    // The counts go on: the member's data simply continues.
    OpenVolume(site.GetSourceDirectory().GetPath() + strName);
    ReadArchiveHeader();
    return FALSE;
}

void CSourceFile::Process(CCopyRun& run)
{
    const CScopedValue<CCopyRun*> running(m_pRun, &run);
    CInstallSite& site = run.GetSite();
    m_nTick = TICK_SIZE;
    try
    {
        run.ShowProgressNow();
        if (!site.LocateSourceFile(m_strSourceName, m_nDisk))
            AfxThrowUserException();
        const CString strPath = site.GetSourceDirectory().GetPath() + m_strSourceName;
        switch (m_nType)
        {
        case TYPE_PLAIN:
            if (m_nDestination == CDestinationMap::NO_DIRECTORY)
            {
                run.AddDoneBytes(static_cast<DWORD>(m_nSize));
                break;
            }
            OpenForRead(strPath, TRUE);
            CopyPlainFile();
            break;
        case TYPE_ARCHIVE:
            OpenArchive(strPath);
            ExtractAll();
            break;
        }
    }
    catch (CException* e)
    {
        CExceptionGuard guard(e);
        if (e->IsKindOf(RUNTIME_CLASS(CUserException)) ||
            !run.ContinueAfterFailure(e, CMultiFileEntry::FinalComponent(m_strSourceName)))
            site.ClearSuccess();
    }
    // Closed without a word: the source was only read. (This class's own
    // Abort would cancel a decode instead.)
    if (IsOpen())
        CStdioFile::Abort();
}

void CSourceFile::CopyPlainFile()
{
    CInstallFile file(this, *m_pRun);
    file.m_strName = GetPathName();
    MultiFileEntryHeader& header = file.m_header;
    header.nDestination = static_cast<short>(m_nDestination);
    header.nMethodParam = 0;
    header.dwExpandedSize = static_cast<DWORD>(m_nSize);
    header.dwStoredSize = static_cast<DWORD>(m_nSize);
    header.dwCrc = 0;
    header.nMethod = METHOD_STORED;
    file.FillFromFile();
    // The whole file is installed, also when it has grown beyond the size
    // the profile gives (which only feeds the progress); a file shorter
    // than that size still ends in end-of-file.
    if (header.dwExpandedSize > header.dwStoredSize)
        header.dwStoredSize = header.dwExpandedSize;

    // The page shows the file while it is written, and never a file that is
    // gone, however the install of the file ends.
    const CScopedValue<CInstallFile*> current(m_pRun->m_pCurrentFile, &file);
    file.Install();
    m_pRun->AddDoneBytes(header.dwExpandedSize);
}

void CSourceFile::ExtractAll()
{
    CInstallFile file(this, *m_pRun);
    while (ReadEntryHeader(&file, FALSE))
    {
        // The page's buttons work between members too, a few times a second.
        m_pRun->HandleUserInputIfDue();
        if (!m_pRun->GetSite().IsSuccess())
            break;
        const CScopedValue<CInstallFile*> current(m_pRun->m_pCurrentFile, &file);
        file.Install();
        m_pRun->AddDoneBytes(file.m_header.dwExpandedSize);
    }
}
