#include "CSetupApp.h"

#include "CCommandLine.h"
#include "CDestinationMap.h"
#include "CDisketteArray.h"
#include "CFilePath.h"
#include "CGroupMap.h"
#include "CMainWnd.h"
#include "CRemovalLock.h"
#include "CSourceFileList.h"
#include "CTargetMap.h"
#include "CUserInfo.h"
#include "CWizardPage.h"
#include "ErrorReport.h"
#include "LaunchUninstallFinisher.h"
#include "LocateSourceFile.h"
#include "LogEvent.h"
#include "ReportInstallStatus.h"
#include "resource.h"

namespace {
const char kLogFileName[] = "Velmopi.log";
const int kWelcomePage = 102;
const int kConfirmRemovalPage = 1545;

// The texts of a string-table entry; empty when the entry does not exist.
CString LoadText(UINT nId)
{
    CString strText;
    strText.LoadString(nId);
    return strText;
}
}

CSetupApp::CSetupApp() = default;

CSetupApp::~CSetupApp()
{
    DeleteSharedState();
}

BOOL CSetupApp::InitInstance()
{
    CreateSharedState();
    ParseCommandLine();
    if (!CreateBackgroundWindow())
        return FALSE;
    if (m_bUninstall)
        StartUninstall();
    else
        ShowPage(kWelcomePage);
    m_bStarted = TRUE;
    return TRUE;
}

void CSetupApp::CreateSharedState()
{
    m_pDestinations = new CDestinationMap;
    m_pGroups = new CGroupMap;
    m_pTargets = new CTargetMap;
    m_pFileList = new CSourceFileList;
    m_pDiskettes = new CDisketteArray;
    m_pUserInfo = new CUserInfo;
    LoadProductTexts();
    FormPaths();
    m_bWriteLog = TRUE;
    SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
}

void CSetupApp::LoadProductTexts()
{
    m_strSetupTitle = LoadText(IDS_SETUP_TITLE);
    m_strGroupName = LoadText(IDS_GROUP_NAME);
    m_strProgramFile = LoadText(IDS_PROGRAM_FILE);
    m_strProductName = LoadText(IDS_PRODUCT_NAME);
}

void CSetupApp::FormPaths()
{
    m_pProfilePath = new CFilePath;
    m_pProfilePath->SetToModulePath();
    m_pProfilePath->SetExtension("ini");
    m_pSourceDir = new CFilePath(CFilePath::PROGRAM_FOLDER);
    m_pLogPath = new CFilePath(CFilePath::WINDOWS_FOLDER);
    m_pLogPath->SetFileName(kLogFileName);
}

void CSetupApp::ParseCommandLine()
{
    const CCommandLine commandLine(m_lpCmdLine, '/');
    CString strDirectory;
    if (commandLine.GetOption("D", strDirectory)) {
        m_pSourceDir->SetFullDirectory(strDirectory);
        m_pProfilePath->SetFullDirectory(strDirectory);
    }
    if (commandLine.HasOption("U"))
        m_bUninstall = TRUE;
    if (commandLine.HasOption("B"))
        m_bUnattended = TRUE;
}

void CSetupApp::StartUninstall()
{
    *m_pProfilePath = *m_pLogPath;
    ShowPage(kConfirmRemovalPage);
}

void CSetupApp::SetSourceDirectory(LPCTSTR lpszDirectory)
{
    m_pSourceDir->SetFullDirectory(lpszDirectory);
}

BOOL CSetupApp::LocateSourceFile(LPCTSTR lpszFileName, int nDiskette)
{
    if (::LocateSourceFile(*m_pSourceDir, *m_pDiskettes, lpszFileName, nDiskette))
        return TRUE;
    CancelRun();
    return FALSE;
}

void CSetupApp::CancelRun()
{
    if (m_bSuccess)
        m_bCancelled = TRUE;
    m_bSuccess = FALSE;
}

int CSetupApp::GetExitCode() const
{
    if (m_bSuccess)
        return m_bRestartNeeded ? ERROR_SUCCESS_REBOOT_REQUIRED : ERROR_SUCCESS;
    return m_bCancelled ? ERROR_INSTALL_USEREXIT : ERROR_INSTALL_FAILURE;
}

int CSetupApp::GetLastDiskette() const
{
    return m_pDiskettes->GetLastDiskette();
}

void CSetupApp::SelectGroupsByType(int nType)
{
    m_pGroups->SelectByType(nType);
}

int CSetupApp::ExitInstance()
{
    // A start that ended before its first page (a window that could not be
    // made, an exception) has installed or removed nothing.
    if (!m_bStarted)
        m_bSuccess = FALSE;
    DestroyPages();
    ReportFinalStatus();
    DeleteSharedState();
    if (m_bUninstall && m_bSuccess)
        HandOffUninstall();
    CWinApp::ExitInstance();
    return GetExitCode();
}

void CSetupApp::DeleteSharedState()
{
    delete m_pRemovalLock;
    m_pRemovalLock = nullptr;
    delete m_pDestinations;
    m_pDestinations = nullptr;
    delete m_pGroups;
    m_pGroups = nullptr;
    delete m_pTargets;
    m_pTargets = nullptr;
    delete m_pFileList;
    m_pFileList = nullptr;
    delete m_pDiskettes;
    m_pDiskettes = nullptr;
    delete m_pProfilePath;
    m_pProfilePath = nullptr;
    delete m_pSourceDir;
    m_pSourceDir = nullptr;
    delete m_pUserInfo;
    m_pUserInfo = nullptr;
    delete m_pLogPath;
    m_pLogPath = nullptr;
}

// Reported with message 9; the message loop goes on.
LRESULT CSetupApp::ProcessWndProcException(CException* e, const MSG*)
{
    ReportSetupError(IDS_MSG_SETUP_CANNOT_CONTINUE, e);
    return 0;
}

// --- Attachment points of the parts that build on start-up and shutdown. ---

// The full-screen background window; its destruction ends the message loop.
BOOL CSetupApp::CreateBackgroundWindow()
{
    CMainWnd* pMainWnd = new CMainWnd;
    // A window that cannot be made takes its object with it.
    if (!pMainWnd->CreateBackground())
        return FALSE;
    m_pMainWnd = pMainWnd;
    return TRUE;
}

// Shows a wizard page going forward.
void CSetupApp::ShowPage(int nPage)
{
    GoToPageOrFail(nPage, FALSE);
}

// Destroys every page the wizard created.
void CSetupApp::DestroyPages()
{
    DestroyAllPages();
}

// Offers the run's outcome to the systems-management hook. The report is named
// after the product's program file; this product names none, so it takes the
// name of the install log (Velmopi). A start that failed before the paths
// were formed has no log to note a failed report in.
void CSetupApp::ReportFinalStatus()
{
    if (m_bStatusReported)
        return;
    m_bStatusReported = TRUE;
    CString strReportName;
    CFilePath(m_strProgramFile).GetFileTitle(strReportName);
    if (strReportName.IsEmpty())
        CFilePath(kLogFileName).GetFileTitle(strReportName);
    const CString strStatusText = LoadText(m_bSuccess ? IDS_STATUS_SUCCESS : IDS_STATUS_FAILED);
    if (!ReportInstallStatus(strReportName, "", m_strProductName, "1.0", "ENU", nullptr, strStatusText, m_bSuccess)
        && m_pLogPath != nullptr)
        LogEvent(*m_pLogPath, "Could not write SMS status.");
}

// Restart Now on the Restart page ends the session: Windows then ends this
// program before its exit processing. A run that has not reached its last
// page has not done its work, whatever it has met so far.
void CSetupApp::OnSessionEnd()
{
    if (g_pCurrentPage == nullptr || g_pCurrentPage->m_nNextPage != kEndOfWizard)
        m_bSuccess = FALSE;
    ReportFinalStatus();
}

// After a successful removal, starts the program that deletes this program
// and its profile. A run that did not start from the installed copy (the
// removal did not meet this program among the installed files) hands off
// nothing: its files are not the product's to delete.
void CSetupApp::HandOffUninstall()
{
    if (m_bHandOffNeeded)
        LaunchUninstallFinisher();
}
