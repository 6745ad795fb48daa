#include "CUninstallEngine.h"

#include "CDestinationMap.h"
#include "CGroupMap.h"
#include "CTargetMap.h"
#include "CProfileSection.h"
#include "CPtrArray.h"
#include "CSharedDllCount.h"
#include "ErrorReport.h"
#include "Fonts.h"
#include "CRemovalProgress.h"
#include "CUninstallSite.h"
#include "PendingReplacements.h"
#include "ProfileFields.h"
#include "SameFile.h"

namespace
{
// The Windows directory of CFilePath's special folders.
const int kWindowsFolder = 1;

// A log entry names a file inside its destination directory. A name with a
// drive, a directory or wildcards in it would reach some other place.
BOOL IsPlainFileName(const CString& strName)
{
    if (strName.IsEmpty() || strName == "." || strName == "..")
        return FALSE;
    // None of these bytes can be the second byte of a double-byte character.
    for (const char* pszInvalid = ":*?\"<>"; *pszInvalid != '\0'; pszInvalid++)
    {
        if (strName.Find(*pszInvalid) >= 0)
            return FALSE;
    }
    CString strDrive;
    CString strDirectory;
    return CFilePath(strName).Split(&strDrive, &strDirectory, nullptr, nullptr) && strDrive.IsEmpty()
           && strDirectory.IsEmpty();
}
}

CUninstallEngine::CUninstallEngine(CUninstallSite& context, CRemovalProgress& page)
    : m_context(context), m_page(page), m_ownProfile(context.GetProgramPath())
{
    m_ownProfile.SetExtension("ini");
}

int CUninstallEngine::RemoveAll()
{
    // While the font files are still there to name what to unload.
    UnregisterFonts(CFilePath(m_context.GetDestinations().GetPath(0)));
    RemoveGroups(m_context.GetGroups(), m_context.GetLogPath());
    RemoveDestinationDirs(m_context.GetDestinations());
    return m_page.GetNextPage();
}

void CUninstallEngine::RemoveGroups(const CGroupMap& groups, const CFilePath& logPath)
{
    POSITION position = groups.GetStartPosition();
    while (position != nullptr)
    {
        CString strName;
        void* pGroup = nullptr;
        groups.GetNextAssoc(position, strName, pGroup);
        RemoveGroupFiles(*static_cast<const CGroup*>(pGroup), logPath);
    }
    m_context.GetTargets().RemoveProgramItems(m_context.GetGroupName());
    DeleteProfileUnlessHandedOver();
}

void CUninstallEngine::RemoveGroupFiles(const CGroup& group, const CFilePath& logPath)
{
    ReadProfileSection(logPath, group.m_strName, [this](const CString& strKey, const CString& strValue) {
        short nDestination = 0;
        ExtractShortField(nDestination, strValue, 0);
        RemoveLoggedFile(strKey, nDestination);
    });
}

void CUninstallEngine::RemoveLoggedFile(const CString& strFileName, short nDestination)
{
    if (!IsPlainFileName(strFileName))
        return;
    const CDestination* pDestination = m_context.GetDestinations().Lookup(nDestination);
    if (pDestination == nullptr || !pDestination->HasPath())
        return;
    CFilePath file(pDestination->m_path);
    file.SetFileName(strFileName);
    // Too long for a path: it names nothing the install made.
    if (file.GetPath().IsEmpty())
        return;

    ShowRemovalProgress(file.GetPath());
    if (nDestination == CDestinationMap::SYSTEM_DIRECTORY)
    {
        CSharedDllCount count(file.GetPath());
        count.Decrement();
        return;
    }
    // A running program cannot be deleted, and its profile names it to the
    // finishing program: both are left for that program.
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
    DeleteInstalledFile(file);
}

void CUninstallEngine::ShowRemovalProgress(const CString& strPath)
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
    CFilePath(kWindowsFolder).ChangeToDirectory();
    CPtrArray directories;
    destinations.GetDeepestFirst(directories);
    for (int nIndex = 0; nIndex < directories.GetSize(); nIndex++)
    {
        const CFilePath& directory = static_cast<const CDestination*>(directories[nIndex])->m_path;
        CString strDirectory;
        directory.GetDriveAndDirectory(strDirectory);
        if (!IsSystemDirectory(strDirectory))
            directory.RemoveDirectory();
    }
}

void CUninstallEngine::DeleteInstalledFile(const CFilePath& file)
{
    file.Delete(TRUE);
    if (!file.Exists())
        DropPendingReplacements(file);
}

void CUninstallEngine::DeleteProfileUnlessHandedOver()
{
    if (!m_bProgramMet && !m_loggedProfile.GetPath().IsEmpty())
        DeleteInstalledFile(m_loggedProfile);
}
