#include "CReadSetupPage.h"

#include "CSetupApp.h"
#include "CSourceFileList.h"
#include "ErrorReport.h"
#include "LoadProfileSections.h"

int CReadSetupPage::DoWork()
{
    CSetupApp* pApp = GetSetupApp();
    const CFilePath profile(*pApp->m_pProfilePath);
    LoadProfileSections(
        profile, *pApp->m_pDestinations, *pApp->m_pGroups, *pApp->m_pTargets, *pApp->m_pDiskettes,
        [&] { pApp->m_pFileList->LoadAll(profile, *pApp->m_pGroups); }, [] { PumpWaitingMessages(); });
    return m_nNextPage;
}
