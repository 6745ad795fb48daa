// The frames Wine draws around the program's windows on our test machines:
// the fonts that drawing needs are there, and the close button of a title bar
// shows its cross, not the letter "r" that a text font makes of Marlett's
// glyph. Read back from the window's own pixels.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The face a font of that name really gets (a missing font gets another).
std::string FaceGivenFor(const char* pszFace)
{
    HDC hDC = ::GetDC(nullptr);
    HFONT hFont = ::CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, pszFace);
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    char szFace[LF_FACESIZE] = "";
    ::GetTextFaceA(hDC, sizeof szFace, szFace);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hFont);
    ::ReleaseDC(nullptr, hDC);
    return szFace;
}

TEST(FrameDrawing, WinesOwnFontsAreThere)
{
    // Marlett draws the caption buttons; the others are the dialog fonts.
    for (const char* pszFace : {"Marlett", "Tahoma", "MS Sans Serif"})
        EXPECT_EQ(pszFace, FaceGivenFor(pszFace));
}

// The dark pixels of the close button of a shown top-level window: the
// rightmost SM_CXSIZE columns of its title bar.
std::vector<POINT> CloseButtonInk()
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = ::DefWindowProcA;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "VelmoFrameDrawingTest";
    ::RegisterClassA(&windowClass);
    HWND hWnd = ::CreateWindowExA(0, windowClass.lpszClassName, "Frame", WS_OVERLAPPEDWINDOW, 40, 40, 300, 200,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
    ::ShowWindow(hWnd, SW_SHOW);
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);

    TITLEBARINFO titleBar = {};
    titleBar.cbSize = sizeof titleBar;
    ::GetTitleBarInfo(hWnd, &titleBar);
    RECT rcWindow;
    ::GetWindowRect(hWnd, &rcWindow);
    const int nRight = titleBar.rcTitleBar.right - rcWindow.left;
    const int nTop = titleBar.rcTitleBar.top - rcWindow.top;
    const int nBottom = titleBar.rcTitleBar.bottom - rcWindow.top;

    std::vector<POINT> ink;
    HDC hDC = ::GetWindowDC(hWnd);
    for (int y = nTop; y < nBottom; ++y)
        for (int x = nRight - ::GetSystemMetrics(SM_CXSIZE); x < nRight; ++x) {
            const COLORREF crPixel = ::GetPixel(hDC, x, y);
            if (GetRValue(crPixel) + GetGValue(crPixel) + GetBValue(crPixel) < 150)
                ink.push_back({x, y});
        }
    ::ReleaseDC(hWnd, hDC);
    ::DestroyWindow(hWnd);
    return ink;
}

bool IsInk(const std::vector<POINT>& ink, LONG x, LONG y)
{
    for (const POINT& point : ink)
        if (point.x == x && point.y == y)
            return true;
    return false;
}

// A cross reaches all four corners of its box and is its own mirror image;
// the letter "r" is neither.
TEST(FrameDrawing, TheCloseButtonShowsACross)
{
    const std::vector<POINT> ink = CloseButtonInk();
    ASSERT_GE(ink.size(), 8u);
    RECT rcBox = {ink[0].x, ink[0].y, ink[0].x, ink[0].y};
    for (const POINT& point : ink) {
        rcBox.left = std::min(rcBox.left, point.x);
        rcBox.right = std::max(rcBox.right, point.x);
        rcBox.top = std::min(rcBox.top, point.y);
        rcBox.bottom = std::max(rcBox.bottom, point.y);
    }
    const LONG nMiddleX = (rcBox.left + rcBox.right) / 2;
    const LONG nMiddleY = (rcBox.top + rcBox.bottom) / 2;
    int nMirrored = 0;
    int nQuadrants[4] = {};
    for (const POINT& point : ink) {
        nMirrored += IsInk(ink, rcBox.left + rcBox.right - point.x, point.y) ? 1 : 0;
        ++nQuadrants[(point.x > nMiddleX ? 1 : 0) + (point.y > nMiddleY ? 2 : 0)];
    }
    EXPECT_GE(nMirrored * 10, static_cast<int>(ink.size()) * 9) << nMirrored << " of " << ink.size();
    for (int nQuadrant : nQuadrants)
        EXPECT_GT(nQuadrant, 0);
}

} // namespace
