/*
 * Finds, drives and reads the windows of a program under test, and starts and ends that program.
 * FindWindowNow fills a CSearch and lets EnumWindows run MatchTopLevel over every top-level
 * window; WaitForMatch repeats that search every kPollInterval ms until a window turns up or the
 * timeout passes. FindControl does the same for descendants with CControlSearch and MatchControl,
 * and the click, text and state helpers all start from it. CTestProcess keeps the
 * PROCESS_INFORMATION from CreateProcessA and terminates a process that still runs when it is
 * destroyed.
 */
#include "GuiDriver.h"

#include <cstring>

namespace {

const DWORD kPollInterval = 50;

// Carries the filters into MatchTopLevel and its result out; a null string or a zero id or process
// id means that filter is not applied.
struct CSearch
{
    DWORD dwProcessId;
    LPCTSTR lpszCaption;
    LPCTSTR lpszClass;
    int nControlId;
    LPCTSTR lpszControlText;
    BOOL bShownOnly;
    HWND hFound;
};

BOOL CALLBACK MatchTopLevel(HWND hWnd, LPARAM lParam)
{
    CSearch* pSearch = reinterpret_cast<CSearch*>(lParam);
    if (pSearch->bShownOnly && !::IsWindowVisible(hWnd))
        return TRUE;
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcessId);
    if (pSearch->dwProcessId != 0 && dwProcessId != pSearch->dwProcessId)
        return TRUE;
    if (pSearch->lpszCaption != nullptr && CGuiDriver::GetText(hWnd) != pSearch->lpszCaption)
        return TRUE;
    if (pSearch->lpszClass != nullptr) {
        // Class names longer than 63 characters are cut here, so only a prefix pattern can match
        // them.
        char szClass[64] = "";
        ::GetClassNameA(hWnd, szClass, sizeof szClass);
        // "Name*" matches every class whose name begins with Name.
        const int nLength = lstrlenA(pSearch->lpszClass);
        const bool bPrefix = nLength > 0 && pSearch->lpszClass[nLength - 1] == '*';
        // For "VelmoWnd*" nLength is 9, so the first 8 characters are compared.
        if (bPrefix ? strncmp(szClass, pSearch->lpszClass, static_cast<size_t>(nLength - 1)) != 0
                    : lstrcmpA(szClass, pSearch->lpszClass) != 0)
            return TRUE;
    }
    if (pSearch->nControlId != 0) {
        // The control may sit anywhere below the window, not only as a direct child.
        HWND hControl = CGuiDriver::FindControl(hWnd, pSearch->nControlId);
        if (hControl == nullptr)
            return TRUE;
        if (pSearch->lpszControlText != nullptr && CGuiDriver::GetText(hControl) != pSearch->lpszControlText)
            return TRUE;
    }
    pSearch->hFound = hWnd;
    // FALSE stops EnumWindows, so the first window in enumeration order that passes every filter
    // wins.
    return FALSE;
}

struct CControlSearch
{
    int nControlId;
    HWND hFound;
};

BOOL CALLBACK MatchControl(HWND hWnd, LPARAM lParam)
{
    CControlSearch* pSearch = reinterpret_cast<CControlSearch*>(lParam);
    if (::GetDlgCtrlID(hWnd) != pSearch->nControlId)
        return TRUE;
    pSearch->hFound = hWnd;
    // Stops at the first descendant with the id; a second control with the same id is never seen.
    return FALSE;
}

} // namespace

HWND CGuiDriver::FindWindowNow(LPCTSTR lpszCaption, LPCTSTR lpszClass, int nControlId,
                               LPCTSTR lpszControlText, BOOL bShownOnly) const
{
    CSearch search = {m_dwProcessId, lpszCaption, lpszClass, nControlId, lpszControlText, bShownOnly, nullptr};
    ::EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

HWND CGuiDriver::WaitForWindow(LPCTSTR lpszCaption, LPCTSTR lpszClass, int nControlId, LPCTSTR lpszControlText,
                               DWORD dwTimeout) const
{
    return WaitForMatch(lpszCaption, lpszClass, nControlId, lpszControlText, TRUE, dwTimeout);
}

HWND CGuiDriver::WaitForUnshownDialog(LPCTSTR lpszCaption, int nControlId, LPCTSTR lpszControlText,
                                      DWORD dwTimeout) const
{
    return WaitForMatch(lpszCaption, "#32770", nControlId, lpszControlText, FALSE, dwTimeout);
}

HWND CGuiDriver::WaitForMatch(LPCTSTR lpszCaption, LPCTSTR lpszClass, int nControlId, LPCTSTR lpszControlText,
                              BOOL bShownOnly, DWORD dwTimeout) const
{
    const DWORD dwStart = ::GetTickCount();
    for (;;) {
        HWND hWnd = FindWindowNow(lpszCaption, lpszClass, nControlId, lpszControlText, bShownOnly);
        // The unsigned subtraction stays right when GetTickCount wraps. A window found on the last
        // poll is still returned, and with a timeout of 0 the search runs exactly once.
        if (hWnd != nullptr || ::GetTickCount() - dwStart > dwTimeout)
            return hWnd;
        ::Sleep(kPollInterval);
    }
}

BOOL CGuiDriver::WaitForWindowGone(HWND hWnd, DWORD dwTimeout) const
{
    const DWORD dwStart = ::GetTickCount();
    // A destroyed handle and a hidden but living window both count as gone.
    while (::IsWindow(hWnd) && ::IsWindowVisible(hWnd)) {
        if (::GetTickCount() - dwStart > dwTimeout)
            return FALSE;
        ::Sleep(kPollInterval);
    }
    return TRUE;
}

HWND CGuiDriver::FindControl(HWND hWnd, int nControlId)
{
    CControlSearch search = {nControlId, nullptr};
    ::EnumChildWindows(hWnd, MatchControl, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

void CGuiDriver::Click(HWND hWnd, int nControlId)
{
    ::PostMessageA(FindControl(hWnd, nControlId), BM_CLICK, 0, 0);
}

void CGuiDriver::ClickAndWait(HWND hWnd, int nControlId)
{
    ::SendMessageTimeoutA(FindControl(hWnd, nControlId), BM_CLICK, 0, 0, SMTO_NORMAL, 10000, nullptr);
}

void CGuiDriver::PressKey(HWND hWnd, UINT nVirtualKey)
{
    ::PostMessageA(hWnd, WM_KEYDOWN, nVirtualKey, 1);
    ::PostMessageA(hWnd, WM_KEYUP, nVirtualKey, static_cast<LPARAM>(0xC0000001u));
}

void CGuiDriver::TypeText(HWND hWnd, int nControlId, LPCTSTR lpszText)
{
    HWND hEdit = FindControl(hWnd, nControlId);
    ::SendMessageA(hEdit, EM_SETSEL, 0, -1);
    ::SendMessageA(hEdit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(lpszText));
}

CString CGuiDriver::GetText(HWND hWnd)
{
    char szText[1024] = "";
    ::SendMessageTimeoutA(hWnd, WM_GETTEXT, sizeof szText, reinterpret_cast<LPARAM>(szText), SMTO_ABORTIFHUNG,
                          5000, nullptr);
    return szText;
}

CString CGuiDriver::GetControlText(HWND hWnd, int nControlId)
{
    HWND hControl = FindControl(hWnd, nControlId);
    return hControl != nullptr ? GetText(hControl) : CString();
}

RECT CGuiDriver::GetWindowRect(HWND hWnd)
{
    RECT rc {};
    ::GetWindowRect(hWnd, &rc);
    return rc;
}

RECT CGuiDriver::GetClientRect(HWND hWnd)
{
    RECT rc {};
    ::GetClientRect(hWnd, &rc);
    return rc;
}

BOOL CGuiDriver::IsEnabled(HWND hWnd, int nControlId)
{
    HWND hControl = FindControl(hWnd, nControlId);
    return hControl != nullptr && ::IsWindowEnabled(hControl);
}

BOOL CGuiDriver::IsVisible(HWND hWnd, int nControlId)
{
    HWND hControl = FindControl(hWnd, nControlId);
    return hControl != nullptr && ::IsWindowVisible(hControl);
}

BOOL CGuiDriver::AnswerMessageBox(LPCTSTR lpszCaption, int nButtonId, DWORD dwTimeout) const
{
    HWND hBox = WaitForDialog(lpszCaption, nButtonId, nullptr, dwTimeout);
    if (hBox == nullptr)
        return FALSE;
    Click(hBox, nButtonId);
    return WaitForWindowGone(hBox);
}

CTestProcess::~CTestProcess()
{
    if (m_process.hProcess == nullptr)
        return;
    // Only a process that is still running is terminated, with exit code 1.
    if (::WaitForSingleObject(m_process.hProcess, 0) != WAIT_OBJECT_0)
        ::TerminateProcess(m_process.hProcess, 1);
    ::CloseHandle(m_process.hThread);
    ::CloseHandle(m_process.hProcess);
}

BOOL CTestProcess::Start(LPCTSTR lpszProgram, LPCTSTR lpszArguments)
{
    char szPath[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    CString strDirectory(szPath);
    // For "C:\tests\gui.exe" this keeps "C:\tests\"; a path without a backslash gives an empty
    // directory.
    strDirectory = strDirectory.Left(strDirectory.ReverseFind('\\') + 1);
    return StartPath(strDirectory + lpszProgram, lpszArguments);
}

BOOL CTestProcess::StartPath(LPCTSTR lpszPath, LPCTSTR lpszArguments)
{
    CString strCommandLine;
    // The path is quoted so that spaces in it survive; the arguments follow unquoted.
    strCommandLine.Format("\"%s\" %s", lpszPath, lpszArguments);
    return StartCommandLine(strCommandLine);
}

BOOL CTestProcess::StartCommandLine(LPCTSTR lpszCommandLine)
{
    // CreateProcessA may write into its command line, so it gets a writable copy.
    CString strCommandLine(lpszCommandLine);
    STARTUPINFOA startup {};
    startup.cb = sizeof startup;
    return ::CreateProcessA(nullptr, strCommandLine.GetBuffer(0), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &m_process);
}

DWORD CTestProcess::WaitForExit(DWORD dwTimeout)
{
    // Stays -1 when the wait times out or fails.
    DWORD dwExitCode = static_cast<DWORD>(-1);
    if (::WaitForSingleObject(m_process.hProcess, dwTimeout) == WAIT_OBJECT_0)
        ::GetExitCodeProcess(m_process.hProcess, &dwExitCode);
    return dwExitCode;
}
