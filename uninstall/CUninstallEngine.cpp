#include "CUninstallEngine.h"

#include "CDestinationMap.h"
#include "CException.h"
#include "CGroupMap.h"
#include "CLoggedFileSection.h"
#include "CPtrArray.h"
#include "CRemovalDisplay.h"
#include "CSharedDllCount.h"
#include "CTargetMap.h"
#include "CUninstallSite.h"
#include "ErrorReport.h"
#include "Fonts.h"
#include "InstalledFileRecord.h"
#include "PendingReplacements.h"
#include "PlainFileName.h"
#include "RemovalDestinations.h"
#include "ReservedSectionNames.h"
#include "ReplaceAtRestart.h"
#include "SameFile.h"

namespace
{
// The install writes files only: a folder of the logged name is the user's
// or another program's, never one of the product's files.
BOOL IsFolder(const CFilePath& path)
{
    const DWORD dwAttributes = GetFileAttributesA(path.GetPath());
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
}

CUninstallEngine::CUninstallEngine(CUninstallSite& context, CRemovalDisplay& page)
    : m_context(context), m_page(page), m_ownProfile(context.GetProgramPath())
{
    m_ownProfile.SetExtension("ini");
}

int CUninstallEngine::RemoveAll()
{
    CheckRemovalDestinations(m_context.GetDestinations());
    // While the font files are still there to name what to unload.
    if (!IsStopped())
        UnregisterFonts(CFilePath(m_context.GetDestinations().GetPath(0)));
    if (!IsStopped())
        RemoveGroups(m_context.GetGroups(), m_context.GetLogPath());
    if (!IsStopped())
        RemoveDestinationDirs(m_context.GetDestinations());
    if (!IsStopped() && !m_filesLeft.empty())
        m_page.ReportFilesLeft(m_filesLeft);
    if (IsStopped() || !m_filesLeft.empty())
        m_page.FailRemoval();
    return m_page.GetNextPage();
}

void CUninstallEngine::RemoveGroups(const CGroupMap& groups, const CFilePath& logPath)
{
    POSITION position = groups.GetStartPosition();
    while (position != nullptr && !IsStopped())
    {
        CString strName;
        void* pGroup = nullptr;
        groups.GetNextAssoc(position, strName, pGroup);
        RemoveGroupFiles(*static_cast<const CGroup*>(pGroup), logPath);
    }
    if (IsStopped())
        return;
    m_context.GetTargets().RemoveProgramItems(m_context.GetGroupName());
    DeleteProfileUnlessHandedOver();
}

void CUninstallEngine::RemoveGroupFiles(const CGroup& group, const CFilePath& logPath)
{
    if (IsReservedSectionName(group.m_strName))
        return;
    CLoggedFileSection section(logPath, group.m_strName);
    for (int nRecord = 0; nRecord < section.GetSize() && !IsStopped(); nRecord++)
    {
        if (!section.IsDropped(nRecord))
            RemoveLoggedFile(section, nRecord);
    }
    section.Save();
}

void CUninstallEngine::RemoveLoggedFile(CLoggedFileSection& section, int nRecord)
{
    const CInstalledFileRecord record = CInstalledFileRecord::Parse(section.GetValue(nRecord));
    const short nDestination = record.m_nDestination;
    const CFilePath file = LocateLoggedFile(section.GetFileName(nRecord), nDestination);
    if (file.GetPath().IsEmpty() || IsFolder(file))
        return;
    // A copy the rule kept, newer than the install's: another product's or
    // the user's, wherever it lies; only one of the system directory counts
    // this product among its users.
    if (nDestination != CDestinationMap::SYSTEM_DIRECTORY && record.IsKeptCopy())
    {
        section.Drop(nRecord);
        return;
    }

    ShowFileAndHandleUserInput(file.GetPath());
    if (IsStopped())
        return;
    if (nDestination == CDestinationMap::SYSTEM_DIRECTORY)
    {
        // Out of the log before the count goes down: a removal ended in
        // between, run again, must not lower it a second time.
        section.Drop(nRecord);
        if (section.Save() && !WasCountLowered(file.GetPath()))
        {
            CSharedDllCount(file.GetPath()).DecrementAndSave();
            m_loweredCounts.push_back(file.GetPath());
        }
        return;
    }
    // A running program cannot be deleted, and its profile names it to the
    // finishing program: both are left for that program, and their records
    // stay for a removal run again.
    if (IsSameFile(file.GetPath(), m_context.GetProgramPath().GetPath()))
    {
        m_bProgramMet = TRUE;
        m_context.LeaveToFinisher();
        return;
    }
    if (IsSameFile(file.GetPath(), m_ownProfile.GetPath()))
    {
        m_loggedProfile = file;
        return;
    }
    if (DeleteInstalledFile(file))
        section.Drop(nRecord);
    else
        m_filesLeft.push_back(file.GetPath());
}

void CUninstallEngine::ShowFileAndHandleUserInput(const CString& strPath)
{
    PumpWaitingMessages();
    m_page.ShowRemovingFile(strPath);
    if (!m_page.IsCancelRequested())
        return;
    if (m_page.ConfirmCancel())
        m_page.FailRemoval();
    else
        m_page.ClearCancelRequest();
}

void CUninstallEngine::RemoveDestinationDirs(const CDestinationMap& destinations)
{
    // The current directory of a process cannot be removed.
    CFilePath(CFilePath::WINDOWS_FOLDER).ChangeToDirectory();
    CPtrArray directories;
    destinations.GetDeepestFirst(directories);
    for (int nIndex = 0; nIndex < directories.GetSize(); nIndex++)
    {
        const CFilePath& directory = static_cast<const CDestination*>(directories[nIndex])->m_path;
        CString strDirectory;
        directory.GetDriveAndDirectory(strDirectory);
        if (IsSystemDirectory(strDirectory) || directory.RemoveDirectory())
            continue;
        // Held only by what goes at the restart: it goes after that.
        if (HoldsDeletedAtRestart(directory))
            DeleteAtNextRestart(strDirectory);
    }
}

BOOL CUninstallEngine::WasCountLowered(const CString& strPath) const
{
    for (const CString& strLowered : m_loweredCounts)
    {
        if (strLowered.CompareNoCase(strPath) == 0)
            return TRUE;
    }
    return FALSE;
}

BOOL CUninstallEngine::IsStopped() const
{
    return !m_context.IsSuccess();
}

CFilePath CUninstallEngine::LocateLoggedFile(const CString& strFileName, short nDestination) const
{
    if (!IsPlainFileName(strFileName))
        return CFilePath();
    const CDestination* pDestination = m_context.GetDestinations().Lookup(nDestination);
    if (pDestination == nullptr || !pDestination->HasPath())
        return CFilePath();
    // Too long for a path, the name comes back empty: it names nothing the
    // install made.
    CFilePath file(pDestination->m_path);
    file.SetFileName(strFileName);
    return file;
}

BOOL CUninstallEngine::DeleteInstalledFile(const CFilePath& file)
{
    // Taken while the file is there: wininit.ini names it in this spelling.
    const CString strShortPath = GetShortPath(file.GetPath());
    if (!file.Delete(TRUE) && file.Exists() && !DeleteAtNextRestart(file.GetPath()))
        return FALSE;
    DropPendingReplacements(file, strShortPath);
    return TRUE;
}

BOOL CUninstallEngine::DeleteAtNextRestart(const CString& strPath)
{
    try
    {
        DeleteAtRestart(strPath);
    }
    catch (CException* e)
    {
        CExceptionGuard guard(e);
        return FALSE;
    }
    m_deletedAtRestart.push_back(strPath);
    m_context.SetRestartNeeded();
    return TRUE;
}

BOOL CUninstallEngine::HoldsDeletedAtRestart(const CFilePath& directory) const
{
    const CString& strDirectory = directory.GetPath();
    for (const CString& strPath : m_deletedAtRestart)
    {
        if (strPath.GetLength() > strDirectory.GetLength()
            && strPath.Left(strDirectory.GetLength()).CompareNoCase(strDirectory) == 0)
            return TRUE;
    }
    return FALSE;
}

void CUninstallEngine::DeleteProfileUnlessHandedOver()
{
    if (!m_bProgramMet && !m_loggedProfile.GetPath().IsEmpty() && !DeleteInstalledFile(m_loggedProfile))
        m_filesLeft.push_back(m_loggedProfile.GetPath());
}
