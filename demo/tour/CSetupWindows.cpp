/*
 * Finds the top-level dialogs of one setup process and answers questions about them. WaitFor polls
 * every 50 ms, enumerating all top-level windows with MatchDialog and a CSearch that carries the
 * process id, the window to skip, the caller's test and the result. The static helpers check a
 * found dialog for a control, read its client width, and wait until it has drawn.
 */
#include "CSetupWindows.h"

#include "GuiDriver.h"

namespace
{
struct CSearch
{
    DWORD dwProcessId;
    const CSetupWindows::CDialogTest* pTest;
    HWND hOther;
    HWND hFound;
};

// Returns FALSE to stop EnumWindows at the first match; TRUE continues to the next window.
BOOL CALLBACK MatchDialog(HWND hWnd, LPARAM lParam)
{
    CSearch* pSearch = reinterpret_cast<CSearch*>(lParam);
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcessId);
    // A longer class name is cut to 15 characters and so still fails the "#32770" comparison.
    char szClass[16] = "";
    ::GetClassNameA(hWnd, szClass, sizeof szClass);
    if (hWnd == pSearch->hOther || dwProcessId != pSearch->dwProcessId || !::IsWindowVisible(hWnd) ||
        lstrcmpA(szClass, "#32770") != 0 || !(*pSearch->pTest)(hWnd))
        return TRUE;
    pSearch->hFound = hWnd;
    return FALSE;
}
} // namespace

HWND CSetupWindows::WaitFor(const CDialogTest& test, HWND hOther, DWORD dwTimeout) const
{
    CSearch search = {m_dwProcessId, &test, hOther, nullptr};
    // The unsigned subtraction stays right when GetTickCount wraps around.
    for (const DWORD dwStart = ::GetTickCount(); ::GetTickCount() - dwStart < dwTimeout; ::Sleep(50))
    {
        ::EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&search));
        if (search.hFound != nullptr)
            return search.hFound;
    }
    return nullptr;
}

bool CSetupWindows::Holds(HWND hDialog, int nControlId)
{
    return CGuiDriver::FindControl(hDialog, nControlId) != nullptr;
}

int CSetupWindows::ClientWidth(HWND hDialog)
{
    return static_cast<int>(CGuiDriver::GetClientRect(hDialog).right);
}

// The 5000 ms timeout keeps a dialog that is not responding from blocking the tour; the result is
// ignored, so the delay follows either way.
void CSetupWindows::WaitUntilDrawn(HWND hDialog)
{
    ::SendMessageTimeoutA(hDialog, WM_NULL, 0, 0, SMTO_NORMAL, 5000, nullptr);
    // Wine hands a window's drawing to the X server a moment after it is done.
    ::Sleep(kDrawingDelay);
}
