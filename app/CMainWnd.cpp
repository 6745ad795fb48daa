/*
 * Paints and runs the installer's background window. CreateBackground makes a captionless,
 * maximised frame. OnCreate builds a palette with a blue-to-black ramp. On each paint, OnPaint
 * realizes that palette and fills the update area row by row with the same ramp, then draws the
 * title. WindowProc keeps the palette realized when the system palette changes and tracks whether
 * the application is active. WindowProc also turns closing and the end of the session into calls
 * on the application object.
 */
#include "CMainWnd.h"

#include "CDC.h"
#include "CLogPalette.h"
#include "CSetupApp.h"
#include "CWizardPage.h"
#include "CXFont.h"
#include "resource.h"

namespace {
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kBlack = RGB(0, 0, 0);

// A colour component between from and to at step i of n (truncating).
BYTE Between(int nFrom, int nTo, int i, int n)
{
    // Integer division truncates. From 255 to 0 over 600 rows, row 300 gives 255 + 300 * -255 /
    // 600 = 255 - 127 = 128.
    return static_cast<BYTE>(nFrom + i * (nTo - nFrom) / n);
}
}

IMPLEMENT_DYNAMIC(CMainWnd, CFrameWnd)

BOOL CMainWnd::CreateBackground()
{
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                            nullptr, ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_SETUP)));
    CSetupApp* pApp = GetSetupApp();
    if (!Create(lpszClass, pApp->m_strSetupTitle, WS_MAXIMIZE | WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX))
        return FALSE;
    // The system gives every overlapped window a caption; the background has none.
    const LONG nStyle = ::GetWindowLongA(m_hWnd, GWL_STYLE);
    ::SetWindowLongA(m_hWnd, GWL_STYLE, nStyle & ~static_cast<LONG>(WS_DLGFRAME));
    // SWP_FRAMECHANGED makes the frame be recomputed, so the style change shows without moving or
    // resizing the window.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    // An unattended run keeps the background out of the way as an icon.
    ShowWindow(pApp->m_bUnattended ? SW_SHOWMINIMIZED : SW_SHOWMAXIMIZED);
    return TRUE;
}

void CMainWnd::RealizeOwnPalette()
{
    CClientDC dc(this);
    dc.SelectPalette(m_pPalette, FALSE);
    // A non-zero result means entries were mapped anew, so the whole client area is repainted to
    // match.
    if (dc.RealizePalette() != 0)
        Invalidate(TRUE);
}

void CMainWnd::CreateGradientPalette(CDC* pDC, CPalette* pPalette, const RECT&, COLORREF crFrom, COLORREF crTo)
{
    // Without a palette device the size is 0, so no ramp entries are made and the palette is left
    // uncreated.
    const int nSystemSize = (pDC->GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0 ? pDC->GetDeviceCaps(SIZEPALETTE) : 0;
    // The stock palette is selected only to learn which palette the DC holds; that one is put back
    // at once and again at the end.
    HPALETTE hStart = pDC->SelectPalette(static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE)), FALSE);
    pDC->SelectPalette(hStart, FALSE);

    CLogPalette logPalette;
    logPalette.CopyCurrent(pDC);
    const int nDefault = logPalette.m_pLogPalette->palNumEntries;
    // The ramp takes the entries beyond the copied default ones. A 256-entry device with 20
    // defaults gets 236 ramp entries, at indices 20 to 255.
    const int nCount = nSystemSize - nDefault > 0 ? nSystemSize - nDefault : 0;
    if (nCount > 0) {
        logPalette.Resize(nSystemSize);
        for (int i = 0; i < nCount; ++i)
            logPalette.SetEntry(nDefault + i, Between(GetRValue(crFrom), GetRValue(crTo), i, nCount),
                                Between(GetGValue(crFrom), GetGValue(crTo), i, nCount),
                                Between(GetBValue(crFrom), GetBValue(crTo), i, nCount), 0);
        pPalette->CreatePalette(logPalette.m_pLogPalette);
    }
    pDC->SelectPalette(hStart, FALSE);
}

void CMainWnd::FillGradient(CDC* pDC, const RECT& rcUpdate, const RECT& rcClient, BOOL bPaletteRelative,
                            COLORREF crFrom, COLORREF crTo)
{
    const int nHeight = rcClient.bottom - rcClient.top;
    for (int y = 0; y < nHeight; ++y) {
        const BYTE nRed = Between(GetRValue(crFrom), GetRValue(crTo), y, nHeight);
        const BYTE nGreen = Between(GetGValue(crFrom), GetGValue(crTo), y, nHeight);
        const BYTE nBlue = Between(GetBValue(crFrom), GetBValue(crTo), y, nHeight);
        // PALETTERGB lets an active application match the colour in its realized palette;
        // otherwise a plain RGB is used.
        const COLORREF crBand = bPaletteRelative ? PALETTERGB(nRed, nGreen, nBlue) : RGB(nRed, nGreen, nBlue);
        // Bands span only the update rectangle's width, but every row of the client height is
        // filled. Each row gets its own one-pixel brush.
        const RECT rcBand = {rcUpdate.left, y, rcUpdate.right, y + 1};
        CBrush brush(crBand);
        pDC->FillRect(&rcBand, brush);
    }
}

void CMainWnd::DrawTitle(CDC* pDC, const RECT&, LPCTSTR lpszText, LPCTSTR lpszFaceName, int nPoints, BOOL bBold,
                         BOOL bItalic, BOOL bShadow)
{
    CXFont font;
    font.CreateFontByPoints(pDC, lpszFaceName, nPoints, bBold, static_cast<BYTE>(bItalic));
    // The text origin comes from scroll-thumb metrics, and the shadow offset comes from twice the
    // dialog-frame size.
    const int x = ::GetSystemMetrics(SM_CXHTHUMB);
    const int y = ::GetSystemMetrics(SM_CYVTHUMB);
    const int dx = 2 * ::GetSystemMetrics(SM_CXDLGFRAME);
    const int dy = 2 * ::GetSystemMetrics(SM_CYDLGFRAME);
    const int nLength = lstrlenA(lpszText);

    HGDIOBJ hOldFont = pDC->SelectObject(font);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOldText = pDC->SetTextColor(kBlack);
    // The black shadow is drawn first, so the white text lands over it.
    if (bShadow)
        pDC->TextOut(x + dx, y + dy, lpszText, nLength);
    pDC->SetTextColor(RGB(255, 255, 255));
    pDC->TextOut(x, y, lpszText, nLength);
    pDC->SetBkMode(nOldMode);
    if (hOldFont != nullptr)
        pDC->SelectObject(hOldFont);
    pDC->SetTextColor(crOldText);
}

LRESULT CMainWnd::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_CREATE:
        return OnCreate(nMsg, wParam, lParam);
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_DESTROY:
        // The palette is freed before the base handler finishes destroying the window.
        delete m_pPalette;
        m_pPalette = nullptr;
        break;
    case WM_ACTIVATEAPP:
        m_bAppActive = static_cast<BOOL>(wParam);
        break;
    case WM_PALETTECHANGED:
        // A change this window caused itself is ignored, so realizing does not loop.
        if (reinterpret_cast<HWND>(wParam) != m_hWnd)
            RealizeOwnPalette();
        break;
    case WM_QUERYNEWPALETTE:
        RealizeOwnPalette();
        break;
    case WM_CLOSE:
        OnClose();
        // Returning without the base handler keeps the default close from destroying the window;
        // OnClose decides what happens.
        return 0;
    case WM_ENDSESSION:
        // wParam is non-zero only when the session really ends.
        if (wParam)
            GetSetupApp()->OnSessionEnd();
        return 0;
    }
    return CFrameWnd::WindowProc(nMsg, wParam, lParam);
}

LRESULT CMainWnd::OnCreate(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // The base creation runs first; its -1 aborts window creation before a palette is made.
    if (CFrameWnd::WindowProc(nMsg, wParam, lParam) == -1)
        return -1;
    m_pPalette = new CPalette;
    RECT rcClient;
    GetClientRect(&rcClient);
    CClientDC dc(this);
    // The palette exists before the first WM_PAINT selects it.
    CreateGradientPalette(&dc, m_pPalette, rcClient, kBlue, kBlack);
    return 0;
}

void CMainWnd::OnPaint()
{
    CPaintDC dc(this);
    HPALETTE hOldPalette = dc.SelectPalette(m_pPalette, FALSE);
    dc.RealizePalette();
    RECT rcClient;
    GetClientRect(&rcClient);
    FillGradient(&dc, dc.m_ps.rcPaint, rcClient, m_bAppActive, kBlue, kBlack);
    DrawTitle(&dc, rcClient, GetSetupApp()->m_strSetupTitle, "Times New Roman", 28, TRUE, TRUE, TRUE);
    if (hOldPalette != nullptr)
        dc.SelectPalette(hOldPalette, FALSE);
}

// Closing does not end the installer: on Yes the run is only marked as
// failed, and the work that watches the flag ends it on the Not-installed page.
// On a last page the run's work is done, and nothing is left to give up: the
// close ends the wizard, as that page's own Cancel does.
void CMainWnd::OnClose()
{
    if (g_pCurrentPage != nullptr && g_pCurrentPage->m_nNextPage == kEndOfWizard) {
        g_pCurrentPage->OnCancel();
        return;
    }
    CString strQuestion;
    strQuestion.LoadString(IDS_CONFIRM_CANCEL);
    if (MessageBox(strQuestion, nullptr, MB_YESNO | MB_ICONQUESTION) == IDYES)
        GetSetupApp()->CancelRun();
}
