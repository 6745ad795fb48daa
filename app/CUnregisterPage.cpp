#include "CUnregisterPage.h"

#include "ApplicationEntries.h"
#include "CDestinationMap.h"
#include "CSetupApp.h"

int CUnregisterPage::DoWork()
{
    const CSetupApp* pApp = GetSetupApp();
    // The path the Registering page entered: the program file in the install folder.
    CFilePath program(pApp->m_pDestinations->GetPath(0));
    program.SetFileName(pApp->m_strProgramFile);
    UnregisterAppPath(program.GetPath());
    UnregisterUninstall(pApp->m_strProductName);
    return m_nNextPage;
}
