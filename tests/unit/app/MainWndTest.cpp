// The background window: its ramp, its palette on a true-colour display and
// the close question, which never closes it.
#include "CLogPalette.h"
#include "CMainWnd.h"
#include "CSetupApp.h"
#include "GuiDriver.h"

#include <gtest/gtest.h>


namespace {

TEST(MainWndTest, RampHasOneBandPerRowFromBlueToBlack)
{
    const int kHeight = 480;
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    HDC hScreen = ::GetDC(nullptr);
    // The bitmap is made compatible with the screen rather than the memory DC, so it has the
    // display's colours instead of the memory DC's monochrome default.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 4, kHeight);
    ::ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOld = dc.SelectObject(hBitmap);

    const RECT rcClient = {0, 0, 4, kHeight};
    CMainWnd::FillGradient(&dc, rcClient, rcClient, FALSE, RGB(0, 0, 255), RGB(0, 0, 0));
    EXPECT_EQ(::GetPixel(dc.m_hDC, 0, 0), RGB(0, 0, 255));
    // Row 240 of 480 gives blue 255 - 240*255/480 = 255 - 127 = 128.
    EXPECT_EQ(::GetPixel(dc.m_hDC, 3, 240), RGB(0, 0, 255 - 240 * 255 / kHeight));
    // The last row, 479, gives 255 - 122145/480 = 255 - 254 = 1, so the ramp never quite reaches
    // its end colour.
    EXPECT_EQ(::GetPixel(dc.m_hDC, 0, kHeight - 1), RGB(0, 0, 1));

    // Only the update rectangle's columns are painted.
    const RECT rcUpdate = {0, 0, 2, kHeight};
    CMainWnd::FillGradient(&dc, rcUpdate, rcClient, FALSE, RGB(255, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(::GetPixel(dc.m_hDC, 1, 100), RGB(255, 0, 0));
    // Column 2 lies outside the update rectangle and keeps the first ramp: row 100 gives 255 -
    // 25500/480 = 202.
    EXPECT_EQ(::GetPixel(dc.m_hDC, 2, 100), RGB(0, 0, 255 - 100 * 255 / kHeight));

    dc.SelectObject(hOld);
    ::DeleteObject(hBitmap);
}

TEST(MainWndTest, TrueColourDisplayGetsNoPalette)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    // The test holds only on a display without palette capability.
    ASSERT_EQ(dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE, 0);
    CPalette palette;
    const RECT rc = {0, 0, 10, 10};
    CMainWnd::CreateGradientPalette(&dc, &palette, rc, RGB(0, 0, 255), RGB(0, 0, 0));
    EXPECT_EQ(palette.m_hObject, nullptr);

    // The default palette's entries, as the ramp would follow them.
    CLogPalette logPalette;
    logPalette.CopyCurrent(&dc);
    EXPECT_EQ(logPalette.m_pLogPalette->palVersion, 0x300);
    // The 20 entries are the default palette's static colours.
    EXPECT_EQ(logPalette.m_pLogPalette->palNumEntries, 20);
    EXPECT_EQ(logPalette.m_pLogPalette->palPalEntry[0].peRed, 0);
    // Resize grows the palette's entry count to 256, which makes entry 255 writable.
    logPalette.Resize(256);
    logPalette.SetEntry(255, 1, 2, 3, 0);
    EXPECT_EQ(logPalette.m_pLogPalette->palNumEntries, 256);
    EXPECT_EQ(logPalette.m_pLogPalette->palPalEntry[255].peBlue, 3);
}

TEST(MainWndTest, StartsMaximisedOrMinimisedWhenUnattended)
{
    for (BOOL bUnattended : {FALSE, TRUE}) {
        SCOPED_TRACE(bUnattended);
        // Each mode gets a fresh application object.
        CSetupApp app;
        app.m_bUnattended = bUnattended;
        CMainWnd* pMainWnd = new CMainWnd;
        ASSERT_TRUE(pMainWnd->CreateBackground());
        EXPECT_EQ(::IsZoomed(pMainWnd->m_hWnd), !bUnattended);
        EXPECT_EQ(::IsIconic(pMainWnd->m_hWnd), bUnattended);
        // No title bar: the caption the system adds to every top-level window is taken off.
        EXPECT_EQ(::GetWindowLongA(pMainWnd->m_hWnd, GWL_STYLE) & WS_CAPTION, static_cast<LONG>(WS_BORDER));
        pMainWnd->DestroyWindow();  // deletes the object
    }
}

// A background window that cannot be made takes its object with it: the
// caller must not delete it again.
class CFailingMainWnd : public CMainWnd
{
public:
    explicit CFailingMainWnd(int* pDeleted) : m_pDeleted(pDeleted) {}
    // The destructor counts through the pointer, so the test can see the deletion after the object
    // is gone.
    ~CFailingMainWnd() override { ++*m_pDeleted; }

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        // Returning -1 from WM_CREATE makes window creation fail.
        return nMsg == WM_CREATE ? -1 : CMainWnd::WindowProc(nMsg, wParam, lParam);
    }

private:
    int* m_pDeleted;
};

TEST(MainWndTest, ABackgroundThatCannotBeMadeDeletesItself)
{
    CSetupApp app;
    int nDeleted = 0;
    CMainWnd* pMainWnd = new CFailingMainWnd(&nDeleted);
    EXPECT_FALSE(pMainWnd->CreateBackground());
    // A count of exactly 1 shows a single deletion, with none left for the caller.
    EXPECT_EQ(nDeleted, 1);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST(MainWndTest, CloseAsksAndOnYesOnlyMarksTheRunFailed)
{
    CSetupApp app;
    app.m_strSetupTitle = "Velmo Dvi Plug-in Setup";
    CMainWnd* pMainWnd = new CMainWnd;
    ASSERT_TRUE(pMainWnd->CreateBackground());
    app.m_pMainWnd = pMainWnd;

    // IDNO runs first, while m_bSuccess is still set; once IDYES has cleared it, the IDNO check
    // could no longer tell.
    for (int nAnswer : {IDNO, IDYES}) {
        SCOPED_TRACE(nAnswer);
        // The message box opened by WM_CLOSE is answered by the driver's callback, and the send
        // returns only after it is answered.
        DriveWhileRunning([&] { pMainWnd->SendMessage(WM_CLOSE); }, [nAnswer](const CGuiDriver& gui) {
            EXPECT_TRUE(gui.AnswerMessageBox("Velmo Dvi Plug-in Setup", nAnswer));
        });
        EXPECT_TRUE(::IsWindow(pMainWnd->m_hWnd));
        EXPECT_EQ(app.m_bSuccess, nAnswer == IDNO);
    }
    pMainWnd->DestroyWindow();  // deletes the object
    // Destroying the window also clears the application's pointer to it.
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

} // namespace
