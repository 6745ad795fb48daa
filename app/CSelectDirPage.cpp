/*
 * Implements the folder-choice page. OnInitDialog fills the location from an earlier install found
 * in the install log, or else from SuggestLocation. OnOK appends the product folder to the chosen
 * location and checks it against the earlier install. It then creates the folder if needed, sets
 * destination 0 and moves on. Browse exchanges the edit text with the folder picker.
 */
#include "CSelectDirPage.h"

#include "CDestinationMap.h"
#include "CDriveIterator.h"
#include "CFilePath.h"
#include "CFolderDialog.h"
#include "CInstallProfileException.h"
#include "CSetupApp.h"
#include "ProductFolder.h"
#include "SameFile.h"
#include "resource.h"

namespace {
const char kPluginsUnderBrowser[] = "Program Files\\Netscape\\Navigator\\Program\\plugins";
const char kBrowserAppPath[] = "software\\microsoft\\windows\\currentversion\\app paths\\netscape.exe";
const char kInstallFolder[] = "Velmopi";
const int kInstallTypeTypical = 2;
}

void CSelectDirPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_LOCATION, m_strLocation);
}

BOOL CSelectDirPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    m_strEarlierFolder = FindEarlierInstallFolder(*GetSetupApp()->m_pLogPath);
    if (m_strEarlierFolder.IsEmpty()) {
        m_strLocation = SuggestLocation();
    } else {
        // The place the product's folder is in, without the final backslash.
        const CString strFolder = m_strEarlierFolder.Left(m_strEarlierFolder.GetLength() - 1);
        m_strLocation = strFolder.Left(strFolder.ReverseFind('\\'));
    }
    UpdateData(FALSE);
    return TRUE;
}

BOOL CSelectDirPage::OnCommand(UINT nId)
{
    switch (nId) {
    case IDC_BROWSE:
        OnBrowse();
        return TRUE;
    }
    return CWizardPage::OnCommand(nId);
}

// What the user typed is where the picker starts; on OK it is replaced.
void CSelectDirPage::OnBrowse()
{
    // The edit text is read first, so the picker starts from what the user typed.
    UpdateData(TRUE);
    CFolderDialog dialog(this);
    dialog.ChooseFolder(m_strLocation, TRUE);
    UpdateData(FALSE);
}

CString CSelectDirPage::SuggestLocation()
{
    CString strLocation;
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kBrowserAppPath, 0, KEY_READ, &hKey) == ERROR_SUCCESS) {
        char szBrowser[499] = "";
        // One byte is held back so a terminator always fits.
        DWORD dwSize = sizeof szBrowser - 1;
        DWORD dwType = 0;
        if (::RegQueryValueExA(hKey, nullptr, nullptr, &dwType, reinterpret_cast<BYTE*>(szBrowser), &dwSize) ==
                ERROR_SUCCESS &&
            (dwType == REG_SZ || dwType == REG_EXPAND_SZ)) {
            // The terminator goes at the returned length, or at the last byte if the value filled
            // the buffer.
            szBrowser[dwSize < sizeof szBrowser ? dwSize : sizeof szBrowser - 1] = '\0';
            CFilePath plugins(szBrowser);
            plugins.SetFileName("");
            // The plug-in folder is looked for beside the browser's program file.
            plugins.AppendDirectory("plugins");
            // On a drive or on a server alike; a program path that is not
            // full would name a folder relative to wherever this program
            // happens to be, and is passed over.
            plugins.GetFullDirectory(strLocation);
        }
        ::RegCloseKey(hKey);
    }
    CDriveIterator drives;
    // The fallback is used only when the registry gave no location and a fixed drive exists.
    if (strLocation.IsEmpty() && drives.FindFixed()) {
        CFilePath usualPlace;
        usualPlace.SetDrive(drives.GetLetter());
        usualPlace.SetDirectory(kPluginsUnderBrowser);
        usualPlace.GetDriveAndDirectory(strLocation);
    }
    return strLocation;
}

CString CSelectDirPage::FindEarlierInstallFolder(const CFilePath& installLog)
{
    CDestinationMap logged;
    try {
        logged.Load(installLog);
    } catch (CInstallProfileException* e) {
        // No log, or one without destinations: no earlier install.
        CExceptionGuard guard(e);
        return CString();
    }
    const CString strFolder = logged.GetPath(0);
    if (strFolder.IsEmpty() || !CanBeProductFolder(strFolder) || !CFilePath(strFolder).DirectoryExists())
        return CString();
    const CString strWithout = strFolder.Left(strFolder.GetLength() - 1);
    const int nLastLevel = strWithout.ReverseFind('\\');
    if (nLastLevel < 0 || strWithout.Mid(nLastLevel + 1).CompareNoCase(kInstallFolder) != 0)
        return CString();
    return strFolder;
}

// Asked before anything is made or copied: a No leaves the page as it was.
BOOL CSelectDirPage::AcceptInstallFolder(const CFilePath& installFolder)
{
    // IsSameFile compares the folders themselves, so a different spelling of the same folder
    // raises no question.
    if (m_strEarlierFolder.IsEmpty() || IsSameFile(installFolder.GetPath(), m_strEarlierFolder))
        return TRUE;
    CString strFormat;
    strFormat.LoadString(IDS_EARLIER_INSTALL_LEFT);
    CString strQuestion;
    strQuestion.Format(strFormat, static_cast<LPCTSTR>(m_strEarlierFolder),
                       static_cast<LPCTSTR>(installFolder.GetPath()));
    return MessageBox(strQuestion, nullptr, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CSelectDirPage::OnOK()
{
    UpdateData(TRUE);
    CFilePath installFolder;
    // The product folder always goes under the chosen location, so D:\Apps becomes
    // D:\Apps\Velmopi.
    installFolder.SetFullDirectory(m_strLocation);
    installFolder.AppendDirectory(kInstallFolder);
    if (!AcceptInstallFolder(installFolder))
        return;
    // An existing folder is used as it is; only a missing one is created.
    if (!installFolder.DirectoryExists() && !installFolder.CreateDirectories(TRUE)) {
        CString strMessage;
        strMessage.LoadString(IDS_CANNOT_CREATE_DIRECTORY);
        MessageBox(strMessage, nullptr, MB_OK);
        // Unattended nobody is there to pick another folder.
        if (GetSetupApp()->m_bUnattended) {
            FailInstall();
            GoToPageOrFail(kNotInstalledPage, FALSE);
        }
        return;
    }
    CSetupApp* pApp = GetSetupApp();
    // Destination 0 is set before ResolveAll is called.
    pApp->m_pDestinations->SetPath(0, installFolder.GetPath());
    pApp->m_pDestinations->ResolveAll();
    GoToPage(m_nNextPage, FALSE);
    // Groups are marked with the typical setup type once the page has moved on.
    pApp->SelectGroupsByType(kInstallTypeTypical);
}
