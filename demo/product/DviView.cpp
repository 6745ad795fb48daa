// dviview.exe, the Velmo DVI Viewer: a window that shows what a DVI document
// says about itself, read through the shared library dvicore.dll, set in the
// typeface of the font the product installs.
//   dviview [DOCUMENT.dvi]
#include "DviPreamble.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace
{
// Registered in WinMain and passed to CreateWindowA; the two must name the same class.
const char kClassName[] = "VelmoDviViewer";
// Both the window's caption and the first block painted; the page tour finds the viewer's window
// by this same caption.
const char kTitle[] = "Velmo DVI Viewer";
// The product's fonts, in ttf\ below the install folder: the document's
// name in the serif, everything else in the sans-serif typeface.
const char kSansSerif[] = "DejaVu Sans";
const char kSerif[] = "DejaVu Serif";
// Inset of the client area on every side; half of it separates the painted blocks.
const int kMargin = 16;

// The text shown, worked out once at start and read again by every paint.
struct Document
{
    std::string strHeading;
    std::string strDetails;
};
// Filled in WinMain before the window exists, so the first WM_PAINT already finds the document's
// text.
Document g_document;

// The command line is the document's path, in quotes or not.
std::string DocumentPath(const char* pszCommandLine)
{
    std::string strPath(pszCommandLine);
    // Only spaces are trimmed. A line of nothing but spaces gives an empty path, which Describe
    // shows as "No document".
    const size_t nFirst = strPath.find_first_not_of(' ');
    if (nFirst == std::string::npos)
        return std::string();
    strPath.erase(0, nFirst);
    // Cannot be npos here, because a non-space was found above. Example: '  "C:\a b.dvi" ' becomes
    // C:\a b.dvi after the quotes below are removed.
    strPath.erase(strPath.find_last_not_of(' ') + 1);
    // The size guard keeps a lone quote from counting as both the opening and the closing one.
    if (strPath.size() >= 2 && strPath.front() == '"' && strPath.back() == '"')
        strPath = strPath.substr(1, strPath.size() - 2);
    return strPath;
}

Document Describe(const std::string& strPath)
{
    if (strPath.empty())
        return {"No document", "Start the viewer with a DVI document: dviview FILE.dvi"};
    DviPreamble preamble;
    // DVI_NOT_A_DOCUMENT, and any other value, falls through to the default case.
    switch (DviReadPreamble(strPath.c_str(), &preamble))
    {
    case DVI_OK:
    {
        char szDetails[512];
        // The magnification is in thousandths: 1200 prints 1.200, 1000 prints 1.000 and 5 prints
        // 0.005. The comment has at most 255 characters, so the 512-byte buffer holds the whole
        // text.
        std::snprintf(szDetails, sizeof szDetails, "Comment: %s\nMagnification: %lu.%03lu\nUnit: %lu/%lu of 10^-7 m",
                      preamble.szComment, preamble.nMagnification / 1000, preamble.nMagnification % 1000,
                      preamble.nNumerator, preamble.nDenominator);
        return {strPath, szDetails};
    }
    case DVI_CANNOT_OPEN:
        return {strPath, "The document cannot be opened."};
    default:
        return {strPath, "This is not a DVI document."};
    }
}

HFONT MakeFont(const char* pszTypeface, int nHeight, int nWeight)
{
    // A negative height asks for that character height rather than that cell height.
    return CreateFontA(-nHeight, 0, 0, 0, nWeight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                       CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, pszTypeface);
}

// Draws the text in the font at the top of rcArea and moves the area's top
// below it.
void DrawBlock(HDC hDC, RECT& rcArea, HFONT hFont, const std::string& strText)
{
    HGDIOBJ hOldFont = SelectObject(hDC, hFont);
    RECT rcText = rcArea;
    // DT_CALCRECT only measures, changing rcText; the second call draws into the full area.
    DrawTextA(hDC, strText.c_str(), -1, &rcText, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    DrawTextA(hDC, strText.c_str(), -1, &rcArea, DT_WORDBREAK | DT_NOPREFIX);
    // The next block starts 8 pixels below the text just drawn.
    rcArea.top = rcText.bottom + kMargin / 2;
    // Restored so that Paint can delete the font while it is not selected.
    SelectObject(hDC, hOldFont);
}

void Paint(HWND hWnd)
{
    PAINTSTRUCT paint;
    HDC hDC = BeginPaint(hWnd, &paint);
    RECT rcArea;
    GetClientRect(hWnd, &rcArea);
    InflateRect(&rcArea, -kMargin, -kMargin);
    SetBkMode(hDC, TRANSPARENT);
    // The fonts are made and deleted on every paint, so no GDI object outlives a WM_PAINT.
    HFONT hTitleFont = MakeFont(kSansSerif, 28, FW_BOLD);
    HFONT hHeadingFont = MakeFont(kSerif, 18, FW_BOLD);
    HFONT hTextFont = MakeFont(kSansSerif, 15, FW_NORMAL);
    SetTextColor(hDC, RGB(0x1F, 0x3A, 0x93));
    DrawBlock(hDC, rcArea, hTitleFont, kTitle);
    SetTextColor(hDC, RGB(0, 0, 0));
    DrawBlock(hDC, rcArea, hHeadingFont, g_document.strHeading);
    DrawBlock(hDC, rcArea, hTextFont, g_document.strDetails);
    DeleteObject(hTitleFont);
    DeleteObject(hHeadingFont);
    DeleteObject(hTextFont);
    EndPaint(hWnd, &paint);
}

LRESULT CALLBACK ViewerWindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    switch (nMessage)
    {
    case WM_PAINT:
        Paint(hWnd);
        return 0;
    case WM_DESTROY:
        // The posted quit makes GetMessageA return 0, which ends the loop in WinMain with exit
        // code 0.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hWnd, nMessage, wParam, lParam);
}
} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpszCommandLine, int nShow)
{
    // The document is read once, before any window exists; painting only reads g_document.
    g_document = Describe(DocumentPath(lpszCommandLine));

    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = ViewerWindowProc;
    windowClass.hInstance = hInstance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassA(&windowClass))
        return 1;
    HWND hWnd = CreateWindowA(kClassName, kTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 560, 260,
                              nullptr, nullptr, hInstance, nullptr);
    if (hWnd == nullptr)
        return 1;
    ShowWindow(hWnd, nShow);
    UpdateWindow(hWnd);

    MSG msg;
    // The > 0 test ends the loop on WM_QUIT (0) and also on an error (-1).
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
    {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
