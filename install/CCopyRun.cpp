#include "CCopyRun.h"

#include "CCopyDisplay.h"
#include "CDestinationMap.h"
#include "CGroup.h"
#include "CGroupMap.h"
#include "CInstallFile.h"
#include "CInstallProfileException.h"
#include "CInstallSite.h"
#include "CSourceFile.h"
#include "CSourceFileList.h"
#include "CTargetMap.h"
#include "ErrorReport.h"
#include "FaultPoint.h"
#include "InstallJournalMerge.h"
#include "PendingReplacements.h"
#include "ProfileKey.h"

#include <cstring>

CCopyRun::CCopyRun(CInstallSite& site, CCopyDisplay& display)
    : m_site(site), m_display(display), m_journal(site.GetInstallLog())
{
}

BOOL CCopyRun::Run(const CSourceFileList& files, const CGroupMap& groups, LPCTSTR lpszProgramGroup,
                   BOOL bWriteLog)
{
    m_display.SetTotal(static_cast<DWORD>(files.GetTotalSize()));
    POSITION position = files.GetHeadPosition();
    while (position != nullptr)
    {
        const CSourceFile& record = *static_cast<const CSourceFile*>(files.GetNext(position));
        if (record.IsSelected() && record.m_nType == CSourceFile::TYPE_PLAIN && record.m_nDestination != CDestinationMap::NO_DIRECTORY)
            ClaimFileName(*record.m_pGroup, CMultiFileEntry::FinalComponent(record.m_strSourceName),
                          static_cast<short>(record.m_nDestination));
    }

    StartJournal();
    m_bRestartMovesKept = AreRestartMovesKept();
    if (bWriteLog)
        WriteSectionRecords(groups);
    FaultPoint("run.journal-started");

    position = files.GetHeadPosition();
    while (position != nullptr && m_site.IsSuccess())
    {
        CSourceFile& record = *static_cast<CSourceFile*>(files.GetNext(position));
        if (!record.IsSelected())
            continue;
        m_display.ShowSourceFile(record.m_strSourceName);
        record.Process(*this);
    }
    // The gauge as far as the copy got, full when it ran to its end.
    ShowProgressNow();

    const BOOL bCopied = m_site.IsSuccess();
    if (bCopied)
    {
        m_site.GetTargets().CreateProgramItems(lpszProgramGroup, CFilePath(m_site.GetDestinations().GetPath(0)));
        // The final sections, now with the installed paths of the targets.
        if (bWriteLog)
            WriteSectionRecords(groups);
        m_journal.Append(JOURNAL_FINISHED, {});
    }
    m_lLogError = MergeInstallJournal(m_journal, m_site.GetInstallLog(), &m_site.GetDestinations());
    return bCopied;
}

void CCopyRun::StartJournal()
{
    m_journal.Open(TRUE);
    // What an earlier run ended from outside left goes into the log first,
    // its temporary files with it. A log that cannot take it stops the run:
    // its journal would mix two runs.
    if (!m_journal.ReadRecords().empty())
    {
        if (MergeInstallJournal(m_journal, m_site.GetInstallLog(), nullptr) != 0)
            AfxThrowFileException(CFileException::accessDenied, -1, m_site.GetInstallLog().GetPath());
        m_journal.Open(TRUE);
    }
    // Lines that held no record: a new record must not join one of them.
    m_journal.Empty();

    // The journal names its directories itself: whoever merges it later
    // needs nothing else to find the run's files.
    const CDestinationMap& destinations = m_site.GetDestinations();
    POSITION position = destinations.GetStartPosition();
    while (position != nullptr)
    {
        WORD wId = 0;
        void* pDestination = nullptr;
        destinations.GetNextAssoc(position, wId, pDestination);
        const CDestination& destination = *static_cast<const CDestination*>(pDestination);
        if (!destination.HasPath())
            continue;
        CString strId;
        strId.Format("%d", destination.m_nId);
        m_journal.Append(JOURNAL_DIRECTORY, {strId, destination.m_path.GetPath()});
    }
}

void CCopyRun::WriteSectionRecords(const CGroupMap& groups)
{
    const FnSaveRecord fnJournal = [this](LPCTSTR lpszSection, const CString& strKey, const CString& strValue) {
        m_journal.Append(JOURNAL_SECTION_RECORD, {lpszSection, strKey, strValue});
    };
    m_site.GetDestinations().Save(fnJournal);
    groups.Save(fnJournal);
    m_site.GetTargets().Save(fnJournal);
}

CFilePath CCopyRun::PrepareDirectory(short nDestination)
{
    const CFilePath directory(m_site.GetDestinations().GetPath(nDestination));
    // A destination the profile does not define names no directory.
    if (directory.GetPath().IsEmpty())
        throw new CInstallProfileException(PROFILE_UNRESOLVED_DESTINATIONS);
    if (m_preparedDestinations.count(nDestination) != 0)
        return directory;
    // One look at the directory for the whole run: a file or a directory
    // in it beside "." and ".." means that it held something.
    WIN32_FIND_DATAA found;
    const HANDLE hFind = ::FindFirstFileA(directory.GetPath() + "*", &found);
    BOOL bFresh = TRUE;
    if (hFind == INVALID_HANDLE_VALUE)
    {
        directory.CreateDirectoriesOrThrow(TRUE);
    }
    else
    {
        do
            bFresh = std::strcmp(found.cFileName, ".") == 0 || std::strcmp(found.cFileName, "..") == 0;
        while (bFresh && ::FindNextFileA(hFind, &found));
        ::FindClose(hFind);
    }
    m_preparedDestinations.insert(nDestination);
    if (bFresh)
        m_freshDestinations.insert(nDestination);
    return directory;
}

void CCopyRun::ClaimFileName(const CGroup& group, const CString& strName, short nDestination)
{
    const auto claimed = m_claimedNames.emplace(ProfileKey(group.m_strName) + L'\n' + ProfileKey(strName), nDestination);
    if (!claimed.second && claimed.first->second != nDestination)
        throw new CInstallProfileException(PROFILE_NAME_IN_TWO_DESTINATIONS);
}

void CCopyRun::HandleUserInputIfDue()
{
    const DWORD dwNow = ::GetTickCount();
    if (!m_display.IsCancelRequested() && dwNow - m_dwLastRefresh < REFRESH_INTERVAL)
        return;
    m_dwLastRefresh = dwNow;
    PumpWaitingMessages();
    if (m_display.IsCancelRequested())
    {
        // The question shows what it would stop.
        ShowProgressNow();
        if (m_display.AskToCancel())
        {
            m_site.ClearSuccess();
            if (m_pCurrentFile != nullptr)
                m_pCurrentFile->m_pSource->Abort();
            return;
        }
    }
    ShowProgressNow();
}

void CCopyRun::ShowProgressNow()
{
    m_dwLastRefresh = ::GetTickCount();
    if (m_pCurrentFile == nullptr)
    {
        m_display.ShowProgress(m_dwDoneBytes, nullptr, 0);
        return;
    }
    const DWORD dwWritten = static_cast<DWORD>(m_pCurrentFile->m_nWritten);
    const DWORD dwSize = m_pCurrentFile->m_header.dwExpandedSize;
    // In 64 bits: a large file's byte count times 100 would wrap in 32.
    DWORD dwPercent = 100;
    if (dwSize != 0)
        dwPercent = static_cast<DWORD>(static_cast<unsigned long long>(dwWritten) * 100 / dwSize);
    m_display.ShowProgress(m_dwDoneBytes + dwWritten, m_pCurrentFile->m_target.GetPath(),
                           static_cast<int>(dwPercent > 100 ? 100 : dwPercent));
}

BOOL CCopyRun::ContinueAfterFailure(CException* e, LPCTSTR lpszSourceFile)
{
    ShowProgressNow();
    return m_display.ContinueAfterFailure(e, lpszSourceFile);
}
