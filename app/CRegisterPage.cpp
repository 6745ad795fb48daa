#include "CRegisterPage.h"

#include "ApplicationEntries.h"
#include "CDestinationMap.h"
#include "CFilePath.h"
#include "CSetupApp.h"
#include "CUserInfo.h"
#include "Fonts.h"
#include "TemporaryFileName.h"

int CRegisterPage::DoWork()
{
    CSetupApp* pApp = GetSetupApp();
    const CString strInstallDirectory = pApp->m_pDestinations->GetPath(0);

    CFilePath program(strInstallDirectory);
    program.SetFileName(pApp->m_strProgramFile);
    RegisterAppPath(program.GetPath());

    // Removal runs this program from the install folder with /U. Quoted: the
    // folder usually has spaces, and an unquoted path would let a program
    // named like its first word (C:\Program.exe) run instead.
    CFilePath running;
    running.SetToModulePath();
    CString strSetupName;
    running.GetFileName(strSetupName);
    CFilePath uninstaller(strInstallDirectory);
    uninstaller.SetFileName(strSetupName);
    RegisterUninstall("\"" + uninstaller.GetPath() + "\" /U", pApp->m_strProductName, pApp->m_strProductName);

    CFilePath profile(*pApp->m_pProfilePath);
    profile.SetFullDirectory(pApp->m_pSourceDir->GetPath());
    if (profile.IsOnRemovableDrive())
        pApp->m_pUserInfo->Write(profile);
    RegisterFonts(CFilePath(strInstallDirectory), IsTemporaryFileName);

    if (!pApp->m_bSuccess)
        m_nNextPage = kNotInstalledPage;
    else
        m_nNextPage = pApp->m_bRestartNeeded ? kRestartPage : kFinishedPage;
    return m_nNextPage;
}
