#include "CInstallFile.h"

#include "CCopyRun.h"
#include "CDestinationMap.h"
#include "CGroup.h"
#include "CInstallSite.h"
#include "CScopedValue.h"
#include "CSharedDllCount.h"
#include "CSourceFile.h"
#include "CTargetMap.h"
#include "FaultPoint.h"
#include "InstalledFileRecord.h"
#include "PendingReplacements.h"
#include "ReplaceAtRestart.h"
#include "ReplacingMove.h"
#include "SameFile.h"
#include "ShouldReplace.h"
#include "TemporaryFileName.h"

IMPLEMENT_DYNAMIC(CInstallFile, CMultiFileEntry)

namespace
{
CString FileNameOf(const CFilePath& path)
{
    CString strName;
    path.GetFileName(strName);
    return strName;
}

// The attributes of a file, not a directory, of that path. A directory of
// the target's name is no copy of the file: it is not replaced, and the
// install of the file fails instead.
BOOL GetFileAttributesOf(const CFilePath& path, DWORD& dwAttributes)
{
    dwAttributes = ::GetFileAttributesA(path.GetPath());
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

BOOL IsNameTaken(DWORD dwError)
{
    return dwError == ERROR_ALREADY_EXISTS || dwError == ERROR_FILE_EXISTS;
}
}

CInstallFile::CInstallFile(CSourceFile* pSource, CCopyRun& run) : m_pSource(pSource), m_run(run) {}

CInstallFile::~CInstallFile() = default;

void CInstallFile::Install()
{
    m_target.Clear();
    m_temp.Clear();
    m_bInstalled = FALSE;
    m_bReplaced = FALSE;
    m_bOwnName = FALSE;
    m_bTemporaryThere = FALSE;
    m_bRecorded = FALSE;
    if (m_header.nDestination == CDestinationMap::NO_DIRECTORY)
    {
        SkipData();
        return;
    }
    PrepareTarget();
    try
    {
        m_pSource->Extract(this);
        FaultPoint("file.extracted");
        PlaceFile();
    }
    catch (CException*)
    {
        DiscardTemporaryFile();
        throw;
    }
    UpdateTarget();
}

void CInstallFile::SkipData()
{
    // The source follows a member's data into the next volume only while
    // that member is its current entry.
    const CScopedValue<CMultiFileEntry*> current(m_pSource->m_pEntry, this);
    BYTE abBuffer[16384];
    for (DWORD dwLeft = m_header.dwStoredSize; dwLeft != 0;)
    {
        const UINT nRead = m_pSource->Read(abBuffer, dwLeft < sizeof abBuffer ? dwLeft : sizeof abBuffer);
        if (nRead == 0)
            AfxThrowFileException(CFileException::endOfFile, -1, m_pSource->m_strSourceName);
        dwLeft -= nRead;
    }
}

void CInstallFile::PrepareTarget()
{
    // Only the member's own name: "..\..\x.dll" must not leave the directory.
    const CString strName = GetFinalName();
    if (strName.IsEmpty())
        AfxThrowFileException(CFileException::badPath, -1, m_strName);
    m_run.ClaimFileName(*m_pSource->m_pGroup, strName, m_header.nDestination);
    m_target = m_run.PrepareDirectory(m_header.nDestination);
    m_target.SetFileName(strName);
    if (m_target.GetPath().IsEmpty())
        AfxThrowFileException(CFileException::badPath, -1, m_strName);
}

void CInstallFile::CreateOutputFile()
{
    CInstallJournal& journal = m_run.GetJournal();
    CString strDestination;
    strDestination.Format("%d", m_header.nDestination);
    // A file of -2 or -3 may have a copy in the other special folder to judge.
    if (m_run.IsFreshDirectory(m_header.nDestination) && !IsWindowsOrShared())
    {
        m_temp = m_target;
        journal.Append(JOURNAL_NEW_UNDER_OWN_NAME, {strDestination, GetTemporaryName()});
        FaultPoint("file.own-name-announced");
        SetOutputPath(m_target.GetPath());
        if (OpenNewForWrite(m_target.GetPath()))
        {
            m_bOwnName = TRUE;
            m_bTemporaryThere = TRUE;
            FaultPoint("file.created");
            return;
        }
        // A file of this run has the name already: the rule decides.
        journal.Append(JOURNAL_NAME_TAKEN, {GetTemporaryName()});
    }
    for (int nAttempt = 0; nAttempt < TEMPORARY_NAME_ATTEMPTS; nAttempt++)
    {
        m_temp = MakeTemporaryPath(m_target);
        if (m_temp.GetPath().IsEmpty())
            break;
        // Announced before it exists: however this program ends, the file
        // is never there without its record.
        journal.Append(JOURNAL_TEMPORARY, {strDestination, GetTemporaryName()});
        FaultPoint("file.temporary-announced");
        SetOutputPath(m_temp.GetPath());
        if (OpenNewForWrite(m_temp.GetPath()))
        {
            m_bTemporaryThere = TRUE;
            FaultPoint("file.created");
            return;
        }
        journal.Append(JOURNAL_NAME_TAKEN, {GetTemporaryName()});
    }
    m_temp.Clear();
    CString strDirectory;
    m_target.GetDriveAndDirectory(strDirectory);
    AfxThrowFileException(CFileException::directoryFull, -1, strDirectory);
}

BOOL CInstallFile::IsWindowsOrShared() const
{
    return m_header.nDestination == CDestinationMap::WINDOWS_DIRECTORY
           || m_header.nDestination == CDestinationMap::SYSTEM_DIRECTORY;
}

std::vector<CInstallFile::CExistingCopy> CInstallFile::FindExisting() const
{
    std::vector<CExistingCopy> copies;
    CExistingCopy copy;
    if (!IsWindowsOrShared())
    {
        copy.path = m_target;
        copy.bOwnPlace = TRUE;
        if (GetFileAttributesOf(copy.path, copy.dwAttributes))
            copies.push_back(copy);
        return copies;
    }
    const CDestinationMap& destinations = m_run.GetSite().GetDestinations();
    for (short nDirectory : {CDestinationMap::WINDOWS_DIRECTORY, CDestinationMap::SYSTEM_DIRECTORY})
    {
        copy.path = CFilePath(destinations.GetPath(nDirectory));
        copy.path.SetFileName(FileNameOf(m_target));
        copy.bOwnPlace = nDirectory == m_header.nDestination;
        if (copy.path.GetPath().IsEmpty() || !GetFileAttributesOf(copy.path, copy.dwAttributes))
            continue;
        // Both folders one: the one copy is the target's, never removed as
        // the other folder's once the new one is in its place.
        if (!copies.empty() && IsSameFile(copies.front().path.GetPath(), copy.path.GetPath()))
        {
            copies.front().bOwnPlace = TRUE;
            continue;
        }
        copies.push_back(copy);
    }
    return copies;
}

BOOL CInstallFile::ShouldReplace(const CFilePath& existing) const
{
    return ::ShouldReplace(m_temp, existing);
}

void CInstallFile::PlaceFile()
{
    // In place already: its record, which follows its last byte, is all
    // that the merge needs.
    if (m_bOwnName)
    {
        m_bInstalled = TRUE;
        WriteFileRecord();
        m_bTemporaryThere = FALSE;
        return;
    }
    const BOOL bWindowsOrShared = IsWindowsOrShared();
    CString strShortTarget;
    const std::vector<CFilePath> pending = FindPendingCopies(strShortTarget);
    std::vector<CExistingCopy> copies;
    if (bWindowsOrShared || !pending.empty())
        copies = FindExisting();
    if (copies.empty() && pending.empty())
    {
        // The common case, a file new to its directory: one move that does
        // not replace finds out whether a copy is there after all.
        m_bInstalled = TRUE;
        WriteFileRecord();
        FaultPoint("file.recorded");
        if (m_temp.Rename(m_target.GetPath()))
        {
            Settle();
            return;
        }
        const DWORD dwError = ::GetLastError();
        m_bInstalled = FALSE;
        if (bWindowsOrShared || !IsNameTaken(dwError))
            CFileException::ThrowOsError(static_cast<LONG>(dwError), m_target.GetPath());
        copies = FindExisting();
        if (copies.empty())
            CFileException::ThrowOsError(static_cast<LONG>(dwError), m_target.GetPath());
    }
    // Every copy that the new one would overwrite or remove, and every copy
    // that an earlier install left waiting for the restart to take the
    // target's place, is judged while the new one is still beside them: one
    // that the rule keeps is never touched, and the new file stays out. A
    // waiting copy counts only while it would still replace the copy in
    // place (another program may have put a newer one there since).
    std::vector<CString> olderPending;
    BOOL bPendingKept = FALSE;
    for (const CFilePath& waiting : pending)
    {
        BOOL bOlder = ShouldReplace(waiting);
        for (const CExistingCopy& copy : copies)
            bOlder = bOlder || (copy.bOwnPlace && !::ShouldReplace(waiting, copy.path));
        if (bOlder)
            olderPending.push_back(waiting.GetPath());
        else
            bPendingKept = TRUE;
    }
    BOOL bKept = bPendingKept;
    for (const CExistingCopy& copy : copies)
        bKept = bKept || !ShouldReplace(copy.path);
    if (bKept)
    {
        KeepExisting(bPendingKept);
    }
    else
    {
        m_bReplaced = TRUE;
        ReplaceExisting(copies);
    }
    // Whatever the target now holds, or takes at the restart, is newer than
    // those: moved onto it at the restart, they would undo this judgement.
    if (!olderPending.empty())
        DropPendingReplacements(m_target, strShortTarget, [&olderPending](const CString& strSource) {
            for (const CString& strOlder : olderPending)
            {
                if (strOlder.CompareNoCase(strSource) == 0)
                    return TRUE;
            }
            return FALSE;
        });
    // A removal that met the file in use left it to be deleted at the
    // restart: that would take away what the target now holds.
    if (m_run.MayHavePendingReplacements())
        DropPendingDeletion(m_target, strShortTarget);
}

std::vector<CFilePath> CInstallFile::FindPendingCopies(CString& strShortTarget) const
{
    std::vector<CFilePath> pending;
    if (!m_run.MayHavePendingReplacements())
        return pending;
    // Taken while the copy there has it: wininit.ini names it so.
    strShortTarget = GetShortPath(m_target.GetPath());
    for (const CString& strSource : FindPendingReplacements(m_target, strShortTarget))
    {
        const CFilePath copy(strSource);
        if (copy.Exists())
            pending.push_back(copy);
    }
    return pending;
}

void CInstallFile::KeepExisting(BOOL bPendingKept)
{
    // A copy of an earlier install that waits for the restart to replace
    // the target stays what the log says of the file. The new copy goes
    // first then: beside such a record, the journal's merge would hand it
    // to the restart in its turn.
    if (bPendingKept)
        m_temp.Delete(TRUE);
    m_bReplaced = bPendingKept && !m_temp.Exists();
    WriteFileRecord();
    FaultPoint("file.recorded");
    m_temp.Delete(TRUE);
    // One that cannot be deleted now is left to the journal's merge.
    if (!m_temp.Exists())
        Settle();
    if (m_bReplaced)
        m_run.GetSite().SetRestartNeeded();
}

void CInstallFile::ReplaceExisting(const std::vector<CExistingCopy>& copies)
{
    m_bInstalled = TRUE;
    WriteFileRecord();
    FaultPoint("file.recorded");
    // A read-only copy is replaced as any other (the rule has judged it).
    for (const CExistingCopy& copy : copies)
    {
        if (copy.bOwnPlace && (copy.dwAttributes & FILE_ATTRIBUTE_READONLY) != 0)
            ::SetFileAttributesA(m_target.GetPath(), copy.dwAttributes & ~FILE_ATTRIBUTE_READONLY);
    }
    // Without a replacing move the old file goes first: should the rename
    // not follow, the journal's merge finds the new file without a target
    // and moves it into place.
    if (ReplaceByMove(m_temp.GetPath(), m_target.GetPath()) != MOVE_DONE)
    {
        HandOverToRestart();
        return;
    }
    Settle();
    // A copy found first in the other special folder would be found before
    // the new one: it goes once the new one is in its place.
    if (!copies.empty() && !copies.front().bOwnPlace)
        RemoveOtherCopy(copies.front());
}

void CInstallFile::RemoveOtherCopy(const CExistingCopy& copy)
{
    // Another product counts its uses of that copy: it stays where that
    // product expects it, older or not. One in use stays as well.
    if (CSharedDllCount(copy.path.GetPath()).IsUsed())
        return;
    copy.path.Delete(TRUE);
}

void CInstallFile::HandOverToRestart()
{
    m_bInstalled = FALSE;
    WriteFileRecord();
    FaultPoint("file.recorded-for-restart");
    // A failure here is this file's: the new copy replaced nothing and goes.
    ReplaceAtRestart(m_temp.GetPath(), m_target.GetPath());
    // The restart owns the file now: nothing may delete it.
    m_bTemporaryThere = FALSE;
    m_run.NoteRestartMove();
    FaultPoint("file.handed-over");
    m_run.GetJournal().Append(JOURNAL_HANDED_OVER, {GetTemporaryName()});
    m_run.GetSite().SetRestartNeeded();
}

void CInstallFile::WriteFileRecord()
{
    CInstalledFileRecord record;
    record.m_nDestination = m_header.nDestination;
    record.m_bInstalled = m_bInstalled;
    record.m_bReplaced = m_bReplaced;
    m_run.GetJournal().Append(JOURNAL_FILE_RECORD, {m_pSource->m_pGroup->m_strName, FileNameOf(m_target),
                                                    record.Format(), GetTemporaryName()});
    m_bRecorded = TRUE;
}

void CInstallFile::Settle()
{
    m_bTemporaryThere = FALSE;
    FaultPoint("file.settling");
    m_run.GetJournal().Append(JOURNAL_SETTLED, {GetTemporaryName()});
}

void CInstallFile::DiscardTemporaryFile()
{
    if (!m_bTemporaryThere)
        return;
    try
    {
        if (m_bRecorded)
            m_run.GetJournal().Append(JOURNAL_WITHDRAWN, {GetTemporaryName()});
    }
    catch (CException* e)
    {
        // The record stands: its merge settles the file the way the record
        // says, so the file stays for it.
        CExceptionGuard guard(e);
        return;
    }
    // One that cannot be deleted now is left to the journal's merge.
    m_temp.Delete(TRUE);
}

CString CInstallFile::GetTemporaryName() const
{
    return FileNameOf(m_temp);
}

void CInstallFile::UpdateTarget() const
{
    CTarget* pTarget = m_run.GetSite().GetTargets().Lookup(GetFinalName());
    if (pTarget != nullptr)
        pTarget->m_installedPath = m_target;
}
