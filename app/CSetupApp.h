// The setup program's application object: holds the product texts, the modes,
// the collections of the install profile, the three paths and the run flags
// that every page and engine of the installer shares.
#pragma once

#include "CInstallSite.h"
#include "CString.h"
#include "CWinApp.h"

class CDestinationMap;
class CGroupMap;
class CTargetMap;
class CSourceFileList;
class CDisketteArray;
class CFilePath;
class CUserInfo;
class CRemovalLock;

class CSetupApp : public CWinApp, public CInstallSite
{
public:
    CSetupApp();
    ~CSetupApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    LRESULT ProcessWndProcException(CException* e, const MSG* pMsg) override;

    // Reads /D, /U and /B from m_lpCmdLine into the paths and modes.
    void ParseCommandLine();
    // Uninstall mode: every section is read back from the install log.
    void StartUninstall();
    // The user named another location of the source files.
    void SetSourceDirectory(LPCTSTR lpszDirectory);
    // The user gave the run up: a confirmed Cancel or close, a diskette not
    // given. The run has then failed, and its exit code says it was the
    // user's choice, unless it had failed already.
    void CancelRun();
    // What the run's end tells the program that started it, in the codes
    // deployment tools know from the Windows Installer: ERROR_SUCCESS,
    // ERROR_SUCCESS_REBOOT_REQUIRED (a file waits for the restart),
    // ERROR_INSTALL_USEREXIT (cancelled) or ERROR_INSTALL_FAILURE.
    int GetExitCode() const;
    // Marks the groups of a setup type: 0 none, 1 to 3 by the groups' own
    // flags, 4 all.
    void SelectGroupsByType(int nType);
    CFilePath* GetLogPath() const { return m_pLogPath; }
    // The session ends, and this program with it, before ExitInstance can
    // run: the status is reported now.
    void OnSessionEnd();
    // Makes the file reachable in the source directory: there, in the
    // numbered directory of the diskette, or where the user says when asked
    // for the diskette (which then stays the source directory).
    BOOL LocateSourceFile(LPCTSTR lpszFileName, int nDiskette) override;
    int GetLastDiskette() const override;

    // What the copy engine sees of the application.
    CDestinationMap& GetDestinations() override { return *m_pDestinations; }
    CTargetMap& GetTargets() override { return *m_pTargets; }
    const CFilePath& GetSourceDirectory() const override { return *m_pSourceDir; }
    const CFilePath& GetInstallLog() const override { return *m_pLogPath; }
    BOOL IsSuccess() const override { return m_bSuccess; }
    void ClearSuccess() override { m_bSuccess = FALSE; }
    void SetRestartNeeded() override { m_bRestartNeeded = TRUE; }

    CString m_strSetupTitle;
    CString m_strGroupName;
    CString m_strProductName;
    CString m_strProgramFile;
    BOOL m_bUninstall = FALSE;
    CDestinationMap* m_pDestinations = nullptr;
    CGroupMap* m_pGroups = nullptr;
    CTargetMap* m_pTargets = nullptr;
    CSourceFileList* m_pFileList = nullptr;
    CDisketteArray* m_pDiskettes = nullptr;
    CFilePath* m_pProfilePath = nullptr;
    CFilePath* m_pSourceDir = nullptr;
    CUserInfo* m_pUserInfo = nullptr;
    CFilePath* m_pLogPath = nullptr;
    // A removal's hold on the install journal, from the Reading page to the
    // end of the run.
    CRemovalLock* m_pRemovalLock = nullptr;
    BOOL m_bWriteLog = FALSE;
    BOOL m_bSuccess = TRUE;
    BOOL m_bUnattended = FALSE;
    BOOL m_bRestartNeeded = FALSE;
    // The run failed because the user gave it up (CancelRun).
    BOOL m_bCancelled = FALSE;
    // The removal left the running program and its profile to the finishing
    // program: only then is there something to hand off.
    BOOL m_bHandOffNeeded = FALSE;
    // The status goes out once, at the end of the session or at exit.
    BOOL m_bStatusReported = FALSE;
    // Start-up got as far as the first page.
    BOOL m_bStarted = FALSE;

private:
    void CreateSharedState();
    void LoadProductTexts();
    void FormPaths();
    void DeleteSharedState();

    // Where the window, the wizard, the status report and the uninstall
    // hand-off are attached.
    BOOL CreateBackgroundWindow();
    void ShowPage(int nPage);
    void DestroyPages();
    void ReportFinalStatus();
    void HandOffUninstall();
};

// The application object of this process.
inline CSetupApp* GetSetupApp()
{
    return static_cast<CSetupApp*>(AfxGetApp());
}
