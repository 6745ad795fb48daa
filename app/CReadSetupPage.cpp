#include "CReadSetupPage.h"

#include "CSetupApp.h"
#include "CSourceFileList.h"
#include "ErrorReport.h"
#include "InstallJournalMerge.h"
#include "LoadProfileSections.h"

int CReadSetupPage::DoWork()
{
    CSetupApp* pApp = GetSetupApp();
    // A removal reads the log as its profile: what an install ended from
    // outside left in its journal goes into the log first.
    if (pApp->m_bUninstall)
        RecoverInstallJournal(*pApp->m_pLogPath);
    const CFilePath profile(*pApp->m_pProfilePath);
    LoadProfileSections(
        profile, *pApp->m_pDestinations, *pApp->m_pGroups, *pApp->m_pTargets, *pApp->m_pDiskettes,
        [&] { pApp->m_pFileList->LoadAll(profile, *pApp->m_pGroups); }, [] { PumpWaitingMessages(); });
    return m_nNextPage;
}
