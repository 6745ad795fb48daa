/*
 * Implements the gauge window. Create makes it a child of the parent, taking over a placeholder
 * control's area when one with the same id exists. SetPos and SetRange keep the position within
 * the range and invalidate the window. WM_PAINT reaches Draw through WindowProc. Draw, like
 * SetPos, gets the percentage and the bar's end from Measure, so a repaint is skipped exactly when
 * neither would change.
 */
#include "CGauge.h"

CGauge::CGauge(UINT nMin, UINT nMax, UINT nPos) : m_nMin(nMin), m_nMax(nMax), m_nPos(nPos) {}

BOOL CGauge::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nId)
{
    RECT rcGauge = rect;
    HWND hWndParent = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
    HWND hWndPlaceholder = hWndParent != nullptr ? ::GetDlgItem(hWndParent, static_cast<int>(nId)) : nullptr;
    // The placeholder's client rectangle is mapped into parent coordinates so the gauge covers the
    // same area. Destroying the placeholder leaves the new gauge as the parent's only child with
    // nId.
    if (hWndPlaceholder != nullptr) {
        ::GetClientRect(hWndPlaceholder, &rcGauge);
        ::MapWindowPoints(hWndPlaceholder, hWndParent, reinterpret_cast<POINT*>(&rcGauge), 2);
        ::DestroyWindow(hWndPlaceholder);
    }
    // WS_CHILD is always added. The class is registered with no background brush; Draw fills every
    // pixel of the client area itself.
    return CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW)), "Gauge", dwStyle | WS_CHILD,
                    rcGauge.left, rcGauge.top, rcGauge.right - rcGauge.left, rcGauge.bottom - rcGauge.top,
                    hWndParent, nId);
}

void CGauge::SetPos(UINT nPos, BOOL bRedraw)
{
    // Clamped to the maximum first, then the minimum, so an inverted range ends at the minimum:
    // range 10..5 with position 7 stays 7, then becomes 10.
    nPos = nPos > m_nMax ? m_nMax : nPos;
    nPos = nPos < m_nMin ? m_nMin : nPos;
    // The old position is kept so that what it showed can be compared with what the new one shows.
    const UINT nOldPos = m_nPos;
    m_nPos = nPos;
    // Before Create only the value is stored; the first paint shows it.
    if (m_hWnd == nullptr)
        return;
    // Under Wine every repaint is a round trip to the server, and the copy
    // moves the position every 4096 bytes.
    RECT rcClient;
    GetClientRect(&rcClient);
    int nOldPercent = 0, nOldEnd = 0, nPercent = 0, nEnd = 0;
    const BOOL bOldShown = Measure(nOldPos, rcClient, nOldPercent, nOldEnd);
    const BOOL bShown = Measure(nPos, rcClient, nPercent, nEnd);
    // With range 0..1000 and a client area 200 wide, moving from 0 to 5 gives 0% and end 0 both
    // times, so nothing is invalidated.
    if (bOldShown == bShown && nOldPercent == nPercent && nOldEnd == nEnd)
        return;
    // FALSE asks for no erase, since Draw paints the whole area.
    Invalidate(FALSE);
    if (bRedraw)
        UpdateWindow();
}

void CGauge::SetRange(UINT nMin, UINT nMax)
{
    m_nMin = nMin;
    m_nMax = nMax;
    // Clamped the same way as in SetPos.
    m_nPos = m_nPos > m_nMax ? m_nMax : m_nPos;
    m_nPos = m_nPos < m_nMin ? m_nMin : m_nPos;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

BOOL CGauge::Measure(UINT nPos, const RECT& rcClient, int& nPercent, int& nFilledEnd) const
{
    UINT nMin = m_nMin;
    UINT nMax = m_nMax;
    // Keeps (position - minimum) x 100 within 32 bits.
    if (nMin > 1000000 || nMax > 1000000 || nPos > 1000000) {
        // A value above 1,000,000 scales all three values down by 1000. For example, max 5,000,000
        // and pos 2,500,000 become 5000 and 2500, which gives 50%.
        nMin /= 1000;
        nMax /= 1000;
        nPos /= 1000;
    }
    // Scaling can make a range empty: 1,000,100..1,000,900 becomes 1000..1000, and the gauge shows
    // nothing.
    if (nMax == nMin)
        return FALSE;
    nPercent = static_cast<int>((nPos - nMin) * 100 / (nMax - nMin));
    // A result that turns negative in the cast to int shows as 0.
    nPercent = nPercent > 0 ? nPercent : 0;
    // The end moves in whole percents: left 0, width 200 and 37% give column 74.
    nFilledEnd = rcClient.left + (rcClient.right - rcClient.left) * nPercent / 100;
    return TRUE;
}

void CGauge::Draw(CDC* pDC, const RECT& rcClient) const
{
    int nPercent = 0;
    int nFilledEnd = 0;
    if (!Measure(m_nPos, rcClient, nPercent, nFilledEnd))
        return;

    CString strText;
    strText.Format("%d%%", nPercent);
    const int nWidth = rcClient.right - rcClient.left;
    const int nHeight = rcClient.bottom - rcClient.top;
    const SIZE sizeText = pDC->GetTextExtent(strText, strText.GetLength());
    const int x = nWidth / 2;
    const int y = (nHeight - sizeText.cy) / 2;
    // TA_CENTER places x at the middle of the text; y centres it vertically.
    pDC->SetTextAlign(TA_CENTER | TA_TOP);

    const RECT rcFilled = {rcClient.left, rcClient.top, nFilledEnd, rcClient.bottom};
    pDC->SetTextColor(::GetSysColor(COLOR_WINDOW));
    pDC->SetBkColor(::GetSysColor(COLOR_HIGHLIGHT));
    // The same text is drawn twice at the same place, each time clipped to one part with swapped
    // colours. ETO_OPAQUE fills the part with the background colour, which paints the bar itself.
    pDC->ExtTextOut(x, y, ETO_OPAQUE | ETO_CLIPPED, &rcFilled, strText, strText.GetLength());

    const RECT rcRest = {nFilledEnd, rcClient.top, rcClient.right, rcClient.bottom};
    pDC->SetTextColor(::GetSysColor(COLOR_HIGHLIGHT));
    pDC->SetBkColor(::GetSysColor(COLOR_WINDOW));
    pDC->ExtTextOut(x, y, ETO_OPAQUE | ETO_CLIPPED, &rcRest, strText, strText.GetLength());
}

LRESULT CGauge::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_PAINT: {
        // CPaintDC begins and ends painting, which validates the updated area.
        CPaintDC dc(this);
        RECT rcClient;
        GetClientRect(&rcClient);
        Draw(&dc, rcClient);
        return 0;
    }
    }
    // Every other message goes to the base window procedure.
    return CWnd::WindowProc(nMsg, wParam, lParam);
}
