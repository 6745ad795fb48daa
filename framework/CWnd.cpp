/*
 * Binds C++ objects to window handles through a window property and sends each message to its
 * object. Before each create call a global pointer is set to the object being created. The first
 * message WndProc gets for an unbound handle attaches that object, and later messages find it
 * through the property. Dispatch runs WindowProc and passes escaping exceptions to the
 * application; on WM_NCDESTROY it detaches the object and calls PostNcDestroy. EndCreation clears
 * the pointer and, for a window never bound, runs PostNcDestroy itself.
 */
#include "CWnd.h"

#include "CWinApp.h"

#include <list>

namespace {
// The window property that leads from a handle to its object.
const char kObjectProperty[] = "VelmoCWnd";
// The object whose window is being created: its first message binds it.
CWnd* g_pCreatingWindow = nullptr;
}

IMPLEMENT_DYNAMIC(CWnd, CObject)

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    if (m_hWnd != nullptr)
        ::DestroyWindow(m_hWnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    // Windows without the property, such as ones made by other code, give null.
    return static_cast<CWnd*>(::GetPropA(hWnd, kObjectProperty));
}

void CWnd::Attach(HWND hWnd)
{
    m_hWnd = hWnd;
    ::SetPropA(hWnd, kObjectProperty, this);
}

void CWnd::Detach()
{
    ::RemovePropA(m_hWnd, kObjectProperty);
    m_hWnd = nullptr;
}

void CWnd::SetCreatingWindow(CWnd* pWnd)
{
    g_pCreatingWindow = pWnd;
}

CWnd* CWnd::BindCreatingWindow(HWND hWnd)
{
    CWnd* pWnd = FromHandlePermanent(hWnd);
    // Only a handle with no object yet takes the creating object. The pointer is then cleared, so
    // no later handle is bound to the same object.
    if (pWnd == nullptr && g_pCreatingWindow != nullptr) {
        pWnd = g_pCreatingWindow;
        g_pCreatingWindow = nullptr;
        pWnd->Attach(hWnd);
    }
    return pWnd;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, UINT_PTR nIdOrMenu)
{
    // This is set before CreateWindowExA because the window's first messages arrive during that
    // call, before the handle is returned.
    SetCreatingWindow(this);
    HWND hWnd = ::CreateWindowExA(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth,
                                  nHeight, hWndParent, reinterpret_cast<HMENU>(nIdOrMenu),
                                  AfxGetResourceHandle(), nullptr);
    return EndCreation(hWnd);
}

BOOL CWnd::EndCreation(HWND hWnd)
{
    // A window that failed after its first message got WM_NCDESTROY, and
    // PostNcDestroy has run; one that failed before it never reached the
    // object: run it now, so that either way it has run exactly once.
    const BOOL bNeverBound = g_pCreatingWindow == this;
    SetCreatingWindow(nullptr);
    if (hWnd != nullptr)
        return TRUE;
    if (bNeverBound)
        PostNcDestroy();
    return FALSE;
}

BOOL CWnd::DestroyWindow()
{
    // Returns FALSE without calling the system when no window is bound.
    return m_hWnd != nullptr && ::DestroyWindow(m_hWnd);
}

CString CWnd::GetWindowText() const
{
    CString strText;
    // The length plus one leaves room for the terminating null that GetWindowTextA writes.
    const int nLength = ::GetWindowTextLengthA(m_hWnd);
    ::GetWindowTextA(m_hWnd, strText.GetBuffer(nLength + 1), nLength + 1);
    strText.ReleaseBuffer();
    return strText;
}

CString CWnd::GetDlgItemText(int nId) const
{
    HWND hItem = GetDlgItem(nId);
    CString strText;
    // An id with no control gives an empty string.
    if (hItem == nullptr)
        return strText;
    const int nLength = ::GetWindowTextLengthA(hItem);
    ::GetWindowTextA(hItem, strText.GetBuffer(nLength + 1), nLength + 1);
    strText.ReleaseBuffer();
    return strText;
}

// Centres over the owner (or the given window), kept on the screen.
void CWnd::CenterWindow(HWND hWndAlternateOwner)
{
    HWND hWndCenter = hWndAlternateOwner != nullptr ? hWndAlternateOwner : ::GetWindow(m_hWnd, GW_OWNER);
    RECT rcArea;
    // When there is no owner, or it is minimized or hidden, the window is centred in the work area
    // instead.
    if (hWndCenter == nullptr || ::IsIconic(hWndCenter) || !::IsWindowVisible(hWndCenter))
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcArea, 0);
    else
        ::GetWindowRect(hWndCenter, &rcArea);
    RECT rcWindow;
    GetWindowRect(&rcWindow);
    const int nWidth = rcWindow.right - rcWindow.left;
    const int nHeight = rcWindow.bottom - rcWindow.top;
    // Example: an area from 0 to 1000 and a window 300 wide give x = (0 + 1000 - 300) / 2 = 350.
    int x = (rcArea.left + rcArea.right - nWidth) / 2;
    int y = (rcArea.top + rcArea.bottom - nHeight) / 2;
    RECT rcScreen;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcScreen, 0);
    // The right and bottom edges are clamped first, then the left and top. A window larger than
    // the work area therefore ends up at its left or top edge.
    x = x + nWidth > rcScreen.right ? rcScreen.right - nWidth : x;
    y = y + nHeight > rcScreen.bottom ? rcScreen.bottom - nHeight : y;
    x = x < rcScreen.left ? rcScreen.left : x;
    y = y < rcScreen.top ? rcScreen.top : y;
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Without a caption the box takes the title of the application's main window.
int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    CString strCaption(lpszCaption);
    CWinApp* pApp = AfxGetApp();
    if (lpszCaption == nullptr && pApp != nullptr && pApp->m_pMainWnd != nullptr)
        strCaption = pApp->m_pMainWnd->GetWindowText();
    return ::MessageBoxA(m_hWnd, lpszText, strCaption, nType);
}

LRESULT CWnd::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_COMMAND:
        // Only the low word, the control or menu id, reaches OnCommand. A TRUE result ends the
        // message with 0; otherwise it falls through to Default.
        if (OnCommand(LOWORD(wParam)))
            return 0;
        break;
    }
    return Default(nMsg, wParam, lParam);
}

BOOL CWnd::OnCommand(UINT)
{
    return FALSE;
}

LRESULT CWnd::Default(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcA(m_hWnd, nMsg, wParam, lParam);
}

void CWnd::PostNcDestroy()
{
}

LRESULT CWnd::Dispatch(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // The handle is read before WindowProc because a handler may destroy the window. The
    // WM_NCDESTROY step below runs only while the object is still bound to that same handle.
    const HWND hWnd = m_hWnd;
    LRESULT lResult = 0;
    try {
        lResult = CallTranslatingBadAlloc([&] { return WindowProc(nMsg, wParam, lParam); });
    } catch (CException* e) {
        CExceptionGuard guard(e);
        // The message is rebuilt from the arguments for the application; its time and point are
        // zero.
        const MSG msg = {hWnd, nMsg, wParam, lParam, 0, {0, 0}};
        CWinApp* pApp = AfxGetApp();
        // With no application object, the message's result is 0.
        lResult = pApp != nullptr ? pApp->ProcessWndProcException(e, &msg) : 0;
    }
    // Detaching first means FromHandlePermanent no longer finds the dying handle. PostNcDestroy
    // comes last because it may delete the object, and only the local result is used after it.
    if (nMsg == WM_NCDESTROY && m_hWnd == hWnd) {
        Detach();
        PostNcDestroy();
    }
    return lResult;
}

LRESULT CALLBACK CWnd::WndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // A handle with no object, while no object is being created, gets the default handling.
    CWnd* pWnd = BindCreatingWindow(hWnd);
    if (pWnd == nullptr)
        return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
    return pWnd->Dispatch(nMsg, wParam, lParam);
}

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // One class per combination; the names live as long as the process.
    static std::list<CString> s_registeredNames;
    CString strName;
    // The same arguments always make the same name, so a repeated call finds it in the list and
    // registers nothing.
    strName.Format("VelmoWnd:%x:%p:%p:%p", nClassStyle, static_cast<void*>(hCursor),
                   static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    for (const CString& strRegistered : s_registeredNames)
        if (strRegistered == strName)
            return strRegistered;

    WNDCLASSA wc {};
    wc.style = nClassStyle;
    wc.lpfnWndProc = CWnd::WndProc;
    wc.hInstance = AfxGetResourceHandle();
    wc.hIcon = hIcon;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = strName;
    // A failed registration throws and adds nothing to the list.
    if (::RegisterClassA(&wc) == 0)
        AfxThrowResourceException();
    // A std::list leaves its elements in place as more are added, so the name returned here stays
    // valid.
    s_registeredNames.push_back(strName);
    return s_registeredNames.back();
}

HINSTANCE AfxGetResourceHandle()
{
    // This is the executable's own module.
    return ::GetModuleHandleA(nullptr);
}

BOOL AfxPreTranslateMessage(MSG* pMsg)
{
    // Only keyboard messages that are addressed to a window are considered.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST || pMsg->hwnd == nullptr)
        return FALSE;
    HWND hWndRoot = ::GetAncestor(pMsg->hwnd, GA_ROOT);
    // 16 characters are enough for "#32770"; longer class names are cut off and cannot match.
    char szClass[16] = "";
    ::GetClassNameA(hWndRoot, szClass, sizeof szClass);
    // Only the dialogs: "#32770" is the dialog manager's class.
    return lstrcmpA(szClass, "#32770") == 0 && ::IsDialogMessageA(hWndRoot, pMsg);
}
