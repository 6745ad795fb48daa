// The copy of one source file: the part of CSourceFile that installs files
// and talks to the user.
#include "CSourceFile.h"

#include "CCopyProgress.h"
#include "CInstallFile.h"
#include "CInstallSite.h"
#include "CScopedValue.h"
#include "ErrorReport.h"
#include "resource.h"

void CSourceFile::Process(CCopyProgress& page)
{
    CInstallSite* pSite = GetInstallSite();
    m_nTick = TICK_SIZE;
    try {
        page.ShowProgress();
        if (!pSite->LocateSourceFile(m_strSourceName, m_nDisk)) {
            pSite->ClearSuccess();
            AfxThrowUserException();
        }
        const CString strPath = pSite->GetSourceDirectory().GetPath() + m_strSourceName;
        switch (m_nType) {
        case TYPE_PLAIN:
            if (m_nDestination == -1) {
                page.AddDoneBytes(*this);
                break;
            }
            OpenForRead(strPath, TRUE);
            CopyPlainFile(page);
            break;
        case TYPE_ARCHIVE:
            OpenArchive(strPath);
            ExtractAll(page);
            break;
        }
    } catch (CException* e) {
        CExceptionGuard guard(e);
        page.ShowProgress();
        if (e->IsKindOf(RUNTIME_CLASS(CUserException))) {
            pSite->ClearSuccess();
            page.FailInstall();
        } else if (!QuerySetupError(IDS_MSG_CANNOT_INSTALL_FROM, e,
                                    static_cast<LPCTSTR>(CMultiFileEntry::FinalComponent(m_strSourceName)))) {
            pSite->ClearSuccess();
        }
    }
    // Closed without a word: the source was only read. (This class's own
    // Abort would cancel a decode instead.)
    if (IsOpen())
        CStdioFile::Abort();
}

void CSourceFile::CopyPlainFile(CCopyProgress& page)
{
    CInstallFile file(this);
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
    const CScopedValue<CInstallFile*> current(page.m_pCurrentFile, &file);
    file.Install();
    page.AddDoneBytes(file);
}

void CSourceFile::ExtractAll(CCopyProgress& page)
{
    CInstallFile file(this);
    while (ReadEntryHeader(&file, FALSE)) {
        PumpWaitingMessages();
        if (!GetInstallSite()->IsSuccess())
            break;
        file.m_bInstalled = FALSE;
        file.m_bReplaced = FALSE;
        const CScopedValue<CInstallFile*> current(page.m_pCurrentFile, &file);
        file.Install();
        page.AddDoneBytes(file);
    }
}
