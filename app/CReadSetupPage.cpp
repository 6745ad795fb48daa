#include "CReadSetupPage.h"

#include "CInstallJournal.h"
#include "CRemovalLock.h"
#include "CSetupApp.h"
#include "CSourceFileList.h"
#include "ErrorReport.h"
#include "LoadProfileSections.h"

int CReadSetupPage::DoWork()
{
    CSetupApp* pApp = GetSetupApp();
    // One setup program at a time changes the product. A removal holds the
    // install journal to its end, and reads the log as its profile once what
    // an install ended from outside left in the journal is in it. An install
    // is refused here, before it changes anything, while a removal or
    // another install's copy holds the journal.
    if (pApp->m_bUninstall)
    {
        pApp->m_pRemovalLock = new CRemovalLock(*pApp->m_pLogPath);
        pApp->m_pRemovalLock->TakeAndRecover();
    }
    else
        CInstallJournal(*pApp->m_pLogPath).Open(FALSE);
    const CFilePath profile(*pApp->m_pProfilePath);
    LoadProfileSections(
        profile, *pApp->m_pDestinations, *pApp->m_pGroups, *pApp->m_pTargets, *pApp->m_pDiskettes,
        [&] { pApp->m_pFileList->LoadAll(profile, *pApp->m_pGroups); }, [] { PumpWaitingMessages(); });
    return m_nNextPage;
}
