/*
 * Implements the uninstall interface by reading and setting state on the running setup
 * application. The collections, log path and group name come from it, and the two setters raise
 * its flags. Only the program path belongs to the context.
 */
#include "CUninstallContext.h"

#include "CSetupApp.h"

CUninstallContext::CUninstallContext()
{
    m_programPath.SetToModulePath();
}

const CDestinationMap& CUninstallContext::GetDestinations() const
{
    // Dereferenced without a check, so the application's collections must exist before any getter
    // runs.
    return *GetSetupApp()->m_pDestinations;
}

const CGroupMap& CUninstallContext::GetGroups() const
{
    return *GetSetupApp()->m_pGroups;
}

const CTargetMap& CUninstallContext::GetTargets() const
{
    return *GetSetupApp()->m_pTargets;
}

const CFilePath& CUninstallContext::GetLogPath() const
{
    return *GetSetupApp()->m_pLogPath;
}

const CString& CUninstallContext::GetGroupName() const
{
    return GetSetupApp()->m_strGroupName;
}

void CUninstallContext::LeaveToFinisher()
{
    GetSetupApp()->m_bHandOffNeeded = TRUE;
}

BOOL CUninstallContext::IsSuccess() const
{
    return GetSetupApp()->m_bSuccess;
}

void CUninstallContext::SetRestartNeeded()
{
    GetSetupApp()->m_bRestartNeeded = TRUE;
}
