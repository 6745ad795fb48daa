// The GUI driver of the tests: finds the windows of a program (by caption,
// class and control id), presses buttons, types into edits, sends keys and
// reads texts, rectangles and enabled states. It works across processes and
// threads alike: everything it does is a window message.
#pragma once

#include "CString.h"

#include <functional>

class CGuiDriver
{
public:
    // Only windows of this process are looked at (0: any process). The waits
    // end without their window once hEnded is signalled: the program driven
    // has ended, or the call that shows the windows has returned. A loaded
    // machine can be slow for any time, so the waits have no limit of their
    // own unless a caller gives one.
    explicit CGuiDriver(DWORD dwProcessId = 0, HANDLE hEnded = nullptr)
        : m_dwProcessId(dwProcessId), m_hEnded(hEnded)
    {
    }

    // A visible top-level window with this caption (any caption when null)
    // and class (when given; "Name*" for any class whose name begins with Name)
    // and, when nControlId is not 0, a control of that id whose text is
    // lpszControlText (any text when null); null when hEnded comes first or
    // after dwTimeout ms.
    HWND WaitForWindow(LPCTSTR lpszCaption, LPCTSTR lpszClass = nullptr, int nControlId = 0,
                       LPCTSTR lpszControlText = nullptr, DWORD dwTimeout = INFINITE) const;
    // The dialog (class #32770) with this caption, as above.
    HWND WaitForDialog(LPCTSTR lpszCaption, int nControlId = 0, LPCTSTR lpszControlText = nullptr,
                       DWORD dwTimeout = INFINITE) const
    {
        return WaitForWindow(lpszCaption, "#32770", nControlId, lpszControlText, dwTimeout);
    }
    // The dialog as WaitForDialog finds it, shown or not (the pages of an
    // unattended run are never shown).
    HWND WaitForUnshownDialog(LPCTSTR lpszCaption, int nControlId = 0, LPCTSTR lpszControlText = nullptr,
                              DWORD dwTimeout = INFINITE) const;
    // TRUE once the window is hidden or destroyed; FALSE when hEnded comes
    // first (and the window still shows) or after dwTimeout ms.
    BOOL WaitForWindowGone(HWND hWnd, DWORD dwTimeout = INFINITE) const;

    // A control anywhere below hWnd (child dialogs included); null if none.
    static HWND FindControl(HWND hWnd, int nControlId);
    // Presses the button, as a user's click does; returns at once (a
    // question box the click brings up does not block the caller).
    static void Click(HWND hWnd, int nControlId);
    // Presses the button and returns once its window has handled the press;
    // only for buttons that bring up no modal window.
    static void ClickAndWait(HWND hWnd, int nControlId);
    // Returns once the thread of hWnd takes sent messages again: the handler
    // it was running when a change was seen (a window shown or gone) has
    // ended, with all it does after that change. Messages posted are not
    // waited for: they come after the sent one.
    static void WaitUntilHandled(HWND hWnd);
    // A key press (WM_KEYDOWN / WM_KEYUP) posted to the window.
    static void PressKey(HWND hWnd, UINT nVirtualKey);
    // Replaces the text of an edit control, as typing would.
    static void TypeText(HWND hWnd, int nControlId, LPCTSTR lpszText);

    static CString GetText(HWND hWnd);
    static CString GetControlText(HWND hWnd, int nControlId);
    static RECT GetWindowRect(HWND hWnd);
    static RECT GetClientRect(HWND hWnd);
    static BOOL IsEnabled(HWND hWnd, int nControlId);
    static BOOL IsVisible(HWND hWnd, int nControlId);

    // Answers a message box (class #32770, caption lpszCaption) with the
    // button nButtonId; FALSE when no box came.
    BOOL AnswerMessageBox(LPCTSTR lpszCaption, int nButtonId, DWORD dwTimeout = INFINITE) const;

private:
    HWND WaitForMatch(LPCTSTR lpszCaption, LPCTSTR lpszClass, int nControlId, LPCTSTR lpszControlText,
                      BOOL bShownOnly, DWORD dwTimeout) const;
    HWND FindWindowNow(LPCTSTR lpszCaption, LPCTSTR lpszClass, int nControlId, LPCTSTR lpszControlText,
                       BOOL bShownOnly) const;
    // Polls bDone until it holds, hEnded is signalled or dwTimeout passes:
    // bDone as it is at the end.
    template <class Done> bool PollUntil(Done bDone, DWORD dwTimeout) const;

    DWORD m_dwProcessId;
    HANDLE m_hEnded;
};

// Runs fnModal on this thread (it shows windows of this process and returns
// once they are closed) while fnUser drives them from a second thread with a
// driver whose waits end when fnModal has returned: a window that never comes
// fails the test instead of hanging it. With bCancelLeftDialogs, dialogs of
// this thread that fnUser leaves open are cancelled until fnModal returns.
void DriveWhileRunning(const std::function<void()>& fnModal, const std::function<void(const CGuiDriver&)>& fnUser,
                       BOOL bCancelLeftDialogs = FALSE);

// A program started for a test, ended (if it still runs) with the object.
class CTestProcess
{
public:
    CTestProcess() = default;
    ~CTestProcess();
    CTestProcess(const CTestProcess&) = delete;
    CTestProcess& operator=(const CTestProcess&) = delete;

    // Starts the program of this name that lies next to the test program
    // (or the one a full path names).
    BOOL Start(LPCTSTR lpszProgram, LPCTSTR lpszArguments);
    // Starts the program at this full path.
    BOOL StartPath(LPCTSTR lpszPath, LPCTSTR lpszArguments);
    // Starts a whole command line, as the system starts a registered command.
    BOOL StartCommandLine(LPCTSTR lpszCommandLine);
    // The exit code, or -1 when it did not end within dwTimeout ms.
    DWORD WaitForExit(DWORD dwTimeout = INFINITE);
    // A driver of the program's windows whose waits end when it ends.
    CGuiDriver Driver() const { return CGuiDriver(m_process.dwProcessId, m_process.hProcess); }

    PROCESS_INFORMATION m_process {};
};
