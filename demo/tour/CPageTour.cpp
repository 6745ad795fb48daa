/*
 * Walks setup.exe as a user would and asks the driving script for pictures along the way. Run
 * chains the steps with short-circuit, so the first failure stops everything. Install must come
 * first, because it sets m_strFolder and leaves the Uninstall entry that ShowViewer, Remove and
 * ShowTemplate rely on. Each step starts a process and finds its dialogs with CSetupWindows,
 * through tests built from the control ids each page holds. It clicks with CGuiDriver and reports
 * every failure through Fail, which prints the reason and asks for a picture of the screen.
 */
#include "CPageTour.h"

#include "CSetupWindows.h"
#include "GuiDriver.h"

#include <cstdio>

namespace
{
// Written under HKEY_LOCAL_MACHINE by the install; Install checks that it exists and Remove runs
// its UninstallString.
const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velmo Dvi Plug-in";
const char kViewerTitle[] = "Velmo DVI Viewer";

// Controls of setup.exe's dialogs (resources/resource.h).
const int kPageIcon = 1000;
const int kLocation = 1001;
const int kDiskRequest = 1026;
const int kNext = 1020;
const int kBack = 1027;

using CTest = CSetupWindows::CDialogTest;
// Whether a dialog holds a control with the given id; every page test below is built from it.
const auto Holds = CSetupWindows::Holds;

// Matches both Welcome and Confirm removal; which one appears depends on how setup.exe was
// started.
const CTest kWelcomeOrConfirm = [](HWND hDialog) { return Holds(hDialog, kPageIcon); };
// The diskette prompt is excluded by its kDiskRequest control, so the prompt is never taken for
// Select Directory.
const CTest kSelectDirectory = [](HWND hDialog) {
    return Holds(hDialog, kLocation) && !Holds(hDialog, kDiskRequest);
};
const CTest kInsertDisk = [](HWND hDialog) { return Holds(hDialog, kDiskRequest); };
// Finished and Not installed: an OK button and nothing to cancel.
const CTest kLastInstallPage = [](HWND hDialog) { return Holds(hDialog, IDOK) && !Holds(hDialog, IDCANCEL); };
// Only the question Cancel asks holds a No button.
const CTest kQuestion = [](HWND hDialog) { return Holds(hDialog, IDNO); };

// Removed and Unregistering hold the same controls; Removed is as wide as
// the Confirm removal page (its template is), Unregistering narrower.
CTest RemovedPage(int nConfirmWidth)
{
    // Example: with Confirm 400 wide, a 400-wide page is Removed, a 350-wide page is Unregistering
    // and a 420-wide page is neither.
    return [nConfirmWidth](HWND hDialog) {
        return Holds(hDialog, kNext) && !Holds(hDialog, kPageIcon) &&
               CSetupWindows::ClientWidth(hDialog) == nConfirmWidth;
    };
}
CTest UnregisteringPage(int nConfirmWidth)
{
    return [nConfirmWidth](HWND hDialog) {
        return Holds(hDialog, kNext) && !Holds(hDialog, kPageIcon) &&
               CSetupWindows::ClientWidth(hDialog) < nConfirmWidth;
    };
}

// The finishing program deletes the installed setup program once the removal
// has ended; it gives up after a minute.
const DWORD kFinisherTimeout = 70000;

// Empty when the key or its UninstallString value is missing; Install treats an empty result as
// the Not installed case.
CString UninstallCommand()
{
    char szCommand[1024] = "";
    DWORD cbCommand = sizeof szCommand;
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return CString();
    if (::RegQueryValueExA(hKey, "UninstallString", nullptr, nullptr, reinterpret_cast<BYTE*>(szCommand),
                           &cbCommand) != ERROR_SUCCESS)
        szCommand[0] = '\0';
    ::RegCloseKey(hKey);
    return szCommand;
}

// The program of a command "PROGRAM" /U; empty for any other command.
CString ProgramOf(const CString& strCommand)
{
    // Example: "C:\s.exe" /U has 13 characters, so nEnd = 9, the closing quote, and Mid(1, 8)
    // gives C:\s.exe. A command of just "" /U has nEnd = 1 and is refused.
    const CString strEnd = "\" /U";
    const int nEnd = strCommand.GetLength() - strEnd.GetLength();
    if (nEnd < 2 || strCommand[0] != '"' || strCommand.Mid(nEnd) != strEnd)
        return CString();
    return strCommand.Mid(1, nEnd - 1);
}

BOOL WaitUntilGone(const CString& strPath, DWORD dwTimeout)
{
    // The unsigned difference of tick counts stays right when the counter wraps; the file is
    // checked every 100 ms.
    for (const DWORD dwStart = ::GetTickCount(); ::GetTickCount() - dwStart < dwTimeout; ::Sleep(100))
    {
        if (::GetFileAttributesA(strPath) == INVALID_FILE_ATTRIBUTES)
            return TRUE;
    }
    return FALSE;
}

// The first line a program writes to the pipe; empty when it ends first.
CString ReadLine(HANDLE hPipe)
{
    CString strLine;
    char ch = 0;
    DWORD nRead = 0;
    // One byte at a time, so nothing after the newline is consumed. The loop also ends when the
    // writer closes its end; TrimRight drops a trailing carriage return.
    while (::ReadFile(hPipe, &ch, 1, &nRead, nullptr) && nRead == 1 && ch != '\n')
        strLine += ch;
    strLine.TrimRight();
    return strLine;
}
} // namespace

BOOL CPageTour::Run(const CString& strTemplateViewer)
{
    if (!Install() || !ShowViewer() || !Remove() || !CancelAtWelcome())
        return FALSE;
    // Each picture name starts with the same number as the viewer's arguments. The removing-files
    // page is given the installed plug-in's path, so m_strFolder must already be set.
    return ShowTemplate(strTemplateViewer, "114-reading", "114") &&
           ShowTemplate(strTemplateViewer, "1549-registering", "1549") &&
           ShowTemplate(strTemplateViewer, "1546-removing-files", "1546 129 \"1031=" + m_strFolder + "npdvi.dll\"") &&
           ShowTemplate(strTemplateViewer, "1558-restart", "1558");
}

BOOL CPageTour::Install()
{
    CTestProcess setup;
    if (!StartFromFirstDiskette(setup))
        return FALSE;
    // Tied to setup.exe's process id, so only that process's dialogs are matched.
    const CSetupWindows windows(setup.m_process.dwProcessId);

    HWND hWelcome = windows.WaitFor(kWelcomeOrConfirm);
    if (hWelcome == nullptr)
        return Fail("no Welcome page");
    if (!Picture("102-welcome", hWelcome))
        return FALSE;
    CGuiDriver::Click(hWelcome, kNext);

    HWND hSelect = windows.WaitFor(kSelectDirectory);
    if (hSelect == nullptr)
        return Fail("no Select Directory page");
    // Read from the page before Next, so it is the folder the install actually uses.
    m_strFolder = CGuiDriver::GetControlText(hSelect, kLocation) + "\\Velmopi\\";
    if (!Picture("104-select-directory", hSelect))
        return FALSE;
    CGuiDriver::Click(hSelect, kNext);

    // The archive runs on to diskette 2, which is not in the drive yet.
    HWND hPrompt = windows.WaitFor(kInsertDisk);
    if (hPrompt == nullptr)
        return Fail("no prompt for diskette 2 over the Copying page");
    // The prompt is pictured over the Copying page, and diskette 2 must be in the drive before OK
    // is clicked.
    if (!Picture("108-copying-113-insert-disk", hPrompt) || !InsertDiskette(2))
        return FALSE;
    CGuiDriver::Click(hPrompt, IDOK);

    HWND hFinished = windows.WaitFor(kLastInstallPage, hPrompt, 60000);
    if (hFinished == nullptr)
        return Fail("the install did not reach its last page");
    // kLastInstallPage matches Not installed as well, so only the Uninstall entry tells that
    // Finished was reached.
    if (UninstallCommand().IsEmpty())
        return Fail("the install ended without its Uninstall entry (Not installed)");
    if (!Picture("115-finished", hFinished))
        return FALSE;
    CGuiDriver::Click(hFinished, IDOK);
    return setup.WaitForExit() == 0 ? TRUE : Fail("setup.exe did not end with exit code 0 after Finished");
}

BOOL CPageTour::ShowViewer()
{
    CTestProcess viewer;
    // The document's path is quoted, since the install folder may contain spaces.
    if (!viewer.StartPath(m_strFolder + "Viewer\\dviview.exe", "\"" + m_strFolder + "Viewer\\Samples\\sample.dvi\""))
        return Fail("the installed viewer does not start");
    HWND hViewer = CGuiDriver(viewer.m_process.dwProcessId).WaitForWindow(kViewerTitle);
    if (hViewer == nullptr)
        return Fail("the installed viewer shows no window");
    if (!Picture("viewer", hViewer, TRUE))
        return FALSE;
    ::PostMessageA(hViewer, WM_CLOSE, 0, 0);
    // WM_CLOSE destroys the window by default; its WM_DESTROY posts quit code 0, which the viewer
    // returns.
    return viewer.WaitForExit() == 0 ? TRUE : Fail("the viewer did not end when closed");
}

BOOL CPageTour::Remove()
{
    const CString strCommand = UninstallCommand();
    const CString strProgram = ProgramOf(strCommand);
    // strProgram is also the file whose deletion is awaited at the end.
    if (strProgram.IsEmpty())
        return Fail("the Uninstall entry has no command of the form \"PROGRAM\" /U");
    CTestProcess setup;
    if (!setup.StartCommandLine(strCommand))
        return Fail("the Uninstall entry's command does not start");
    const CSetupWindows windows(setup.m_process.dwProcessId);

    HWND hConfirm = windows.WaitFor(kWelcomeOrConfirm);
    if (hConfirm == nullptr)
        return Fail("no Confirm removal page");
    if (!Picture("1545-confirm-removal", hConfirm))
        return FALSE;
    CGuiDriver::Click(hConfirm, kNext);

    // The Confirm page's width is what tells Removed from Unregistering.
    const int nConfirmWidth = CSetupWindows::ClientWidth(hConfirm);
    HWND hRemoved = windows.WaitFor(RemovedPage(nConfirmWidth), nullptr, 60000);
    if (hRemoved == nullptr)
        return Fail("the removal did not reach the Removed page");
    if (!Picture("1547-removed", hRemoved))
        return FALSE;
    // The Back and Next round trip is taken only when pictures are being requested.
    if (m_pRequests != nullptr)
    {
        // Back shows Unregistering again, without unregistering twice.
        CGuiDriver::Click(hRemoved, kBack);
        HWND hUnregistering = windows.WaitFor(UnregisteringPage(nConfirmWidth), hRemoved);
        if (hUnregistering == nullptr)
            return Fail("Back from Removed did not show Unregistering");
        if (!Picture("1550-unregistering", hUnregistering))
            return FALSE;
        CGuiDriver::Click(hUnregistering, kNext);
        // It must be the very same window, not just a page that looks like Removed.
        if (windows.WaitFor(RemovedPage(nConfirmWidth), hUnregistering) != hRemoved)
            return Fail("Next from Unregistering did not show Removed again");
    }
    CGuiDriver::Click(hRemoved, kNext);
    if (setup.WaitForExit() != 0)
        return Fail("setup.exe /U did not end with exit code 0 after Removed");
    // 70 s is longer than the finisher's minute, so a finisher that gives up is reported here.
    if (!WaitUntilGone(strProgram, kFinisherTimeout))
        return Fail("the finishing program did not delete the installed setup program");
    return TRUE;
}

BOOL CPageTour::CancelAtWelcome()
{
    CTestProcess setup;
    if (!StartFromFirstDiskette(setup))
        return FALSE;
    const CSetupWindows windows(setup.m_process.dwProcessId);
    HWND hWelcome = windows.WaitFor(kWelcomeOrConfirm);
    if (hWelcome == nullptr)
        return Fail("no Welcome page");
    CGuiDriver::Click(hWelcome, IDCANCEL);
    // Cancel, then Yes, must end on Not installed with exit code 1602.
    HWND hQuestion = windows.WaitFor(kQuestion);
    if (hQuestion == nullptr)
        return Fail("Cancel asked nothing");
    CGuiDriver::Click(hQuestion, IDYES);
    HWND hNotInstalled = windows.WaitFor(kLastInstallPage);
    if (hNotInstalled == nullptr)
        return Fail("a cancelled run did not end on Not installed");
    if (!Picture("116-not-installed", hNotInstalled))
        return FALSE;
    CGuiDriver::Click(hNotInstalled, IDOK);
    return setup.WaitForExit() == ERROR_INSTALL_USEREXIT
               ? TRUE
               : Fail("setup.exe did not end with exit code 1602 (cancelled) after Not installed");
}

BOOL CPageTour::ShowTemplate(const CString& strViewer, const char* pszPicture, const CString& strArguments)
{
    // The viewer writes the rectangle of the dialog it shows once that is
    // painted.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE hRead = nullptr;
    HANDLE hWrite = nullptr;
    // The pipe is inheritable so that the child can write to it.
    if (!::CreatePipe(&hRead, &hWrite, &inherit, 0))
        return Fail("no pipe for the template viewer");
    ::SetHandleInformation(hRead, HANDLE_FLAG_INHERIT, 0);
    // The read end was made non-inheritable above, so only the write end reaches the child as its
    // standard output.
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = hWrite;
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process = {};
    CString strCommand = "\"" + strViewer + "\" " + strArguments;
    // CreateProcessA takes a writable command line, hence the CString's buffer.
    const BOOL bStarted = ::CreateProcessA(nullptr, strCommand.GetBuffer(0), nullptr, nullptr, TRUE, 0, nullptr,
                                           nullptr, &startup, &process);
    ::CloseHandle(hWrite);
    // The parent's copy of the write end is already closed, so ReadLine sees the pipe end when the
    // viewer exits without writing, instead of waiting forever.
    const CString strRectangle = bStarted ? ReadLine(hRead) : CString();
    ::CloseHandle(hRead);
    if (!bStarted)
        return Fail("the template viewer does not start");
    long nLeft = 0, nTop = 0, nWidth = 0, nHeight = 0;
    // Four numbers: left, top, width and height. Example: "100 80 400 300" gives {100, 80, 500,
    // 380}, which TakePicture turns back into the same four numbers.
    const BOOL bShown = std::sscanf(strRectangle, "%ld %ld %ld %ld", &nLeft, &nTop, &nWidth, &nHeight) == 4;
    BOOL bTaken = FALSE;
    if (bShown)
    {
        ::Sleep(kDrawingDelay);
        const RECT rcDialog = {nLeft, nTop, nLeft + nWidth, nTop + nHeight};
        bTaken = TakePicture(pszPicture, &rcDialog);
    }
    ::TerminateProcess(process.hProcess, 0);
    ::WaitForSingleObject(process.hProcess, 5000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // The viewer is ended in every case once a line was read or the pipe closed.
    return bShown ? bTaken : Fail("the template viewer showed nothing");
}

BOOL CPageTour::Picture(const char* pszName, HWND hDrawn, BOOL bWindowOnly)
{
    // Without requests, every picture step succeeds at once, without even waiting for drawing.
    if (m_pRequests == nullptr)
        return TRUE;
    CSetupWindows::WaitUntilDrawn(hDrawn);
    const RECT rcWindow = CGuiDriver::GetWindowRect(hDrawn);
    // A null area asks for the whole display.
    return TakePicture(pszName, bWindowOnly ? &rcWindow : nullptr);
}

BOOL CPageTour::TakePicture(const char* pszName, const RECT* prcArea)
{
    // Example: "shot en/115-finished", or "shot en/viewer 10 20 560 260" with an area.
    CString strRequest = "shot " + m_strLanguage + "/" + pszName;
    if (prcArea != nullptr)
    {
        CString strArea;
        strArea.Format(" %ld %ld %ld %ld", prcArea->left, prcArea->top, prcArea->right - prcArea->left,
                       prcArea->bottom - prcArea->top);
        strRequest += strArea;
    }
    return m_pRequests->Ask(strRequest) ? TRUE : Fail("no picture was taken");
}

BOOL CPageTour::StartFromFirstDiskette(CTestProcess& setup)
{
    if (!InsertDiskette(1))
        return FALSE;
    // Started with no arguments, from the root of A:.
    return setup.StartPath("A:\\setup.exe", "") ? TRUE : Fail("setup.exe does not start from the diskette in A:");
}

BOOL CPageTour::InsertDiskette(int nDiskette)
{
    CString strRequest;
    // Example: "insert 2".
    strRequest.Format("insert %d", nDiskette);
    return m_pRequests->Ask(strRequest) ? TRUE : Fail("the diskette was not changed");
}

BOOL CPageTour::Fail(const char* pszWhat)
{
    // Each line names the language of the run that failed.
    std::fprintf(stderr, "%s: %s\n", static_cast<const char*>(m_strLanguage), pszWhat);
    // What the screen showed then tells the rest.
    if (m_pRequests != nullptr)
        m_pRequests->Ask("shot " + m_strLanguage + "/failure");
    return FALSE;
}
