#include "CUnregisterPage.h"

#include "ApplicationEntries.h"
#include "CDestinationMap.h"
#include "CSetupApp.h"

int CUnregisterPage::DoWork()
{
    const CSetupApp* pApp = GetSetupApp();
    // A run given up on before this page keeps its entries: the removal is
    // not finished, and the Uninstall entry is how to finish it.
    if (!pApp->m_bSuccess)
    {
        FailInstall();
        return m_nNextPage;
    }
    // The path the Registering page entered: the program file in the install folder.
    CFilePath program(pApp->m_pDestinations->GetPath(0));
    program.SetFileName(pApp->m_strProgramFile);
    UnregisterAppPath(program.GetPath());
    UnregisterUninstall(pApp->m_strProductName);
    return m_nNextPage;
}
