// The windowing half of the framework: how a message reaches its handler,
// what happens to an exception a handler lets escape, dialogs and their data
// exchange and colours, and the end of the main window.
#include "CDialog.h"
#include "CFrameWnd.h"
#include "CWinApp.h"

#include <gtest/gtest.h>

#include <new>

namespace {

const UINT kTestDialog = 100;
const int kEdit = 10;
const int kStatic = 11;
const UINT WM_THROW = WM_APP + 1;
const UINT WM_THROW_BAD_ALLOC = WM_APP + 2;

// Records what escaped a handler (or start-up).
class CTestApp : public CWinApp
{
public:
    // Returns FALSE when the flag is clear; only the start-up case of the memory test reaches it
    // through AfxWinMain, with the flag set so that it throws std::bad_alloc.
    BOOL InitInstance() override
    {
        if (m_bStartUpRunsOutOfMemory)
            throw std::bad_alloc();
        return FALSE;
    }
    // Stores the runtime class name of whatever escaped and the message it escaped from; pMsg can
    // be null, as in the start-up case, which leaves 0. It does not delete e, so the deletion
    // count in CCountedException shows that the catch site releases it. Its 0 is what SendMessage
    // returns to the sender.
    LRESULT ProcessWndProcException(CException* e, const MSG* pMsg) override
    {
        m_strEscaped = e->GetRuntimeClass()->m_lpszClassName;
        m_nMessage = pMsg != nullptr ? pMsg->message : 0;
        return 0;
    }
    BOOL m_bStartUpRunsOutOfMemory = FALSE;
    CString m_strEscaped;
    UINT m_nMessage = 0;
};

// Tells when it is deleted, so the test sees the catch site release it.
class CCountedException : public CException
{
public:
    // The counter is owned by the window whose m_nDeleted it points at, so it must outlive the
    // exception.
    explicit CCountedException(int* pDeleted) : m_pDeleted(pDeleted) {}
    ~CCountedException() override { ++*m_pDeleted; }
    int* m_pDeleted;
};

class CTestWnd : public CWnd
{
public:
    // Registers a window class with no class styles and makes a 50 by 50 popup with no parent, so
    // the tests need no frame or resource.
    BOOL Create() { return CreateEx(0, AfxRegisterWndClass(0), "test", WS_POPUP, 0, 0, 50, 50, nullptr, 0); }

    int m_nCommand = 0;
    int m_nDeleted = 0;
    BOOL m_bPostNcDestroy = FALSE;

protected:
    // Handles the three test messages before the base WindowProc. WM_THROW throws a heap pointer,
    // as the framework's exceptions are thrown, and WM_THROW_BAD_ALLOC throws the standard
    // library's exception.
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        switch (nMsg) {
        case WM_THROW:
            throw new CCountedException(&m_nDeleted);
        case WM_THROW_BAD_ALLOC:
            throw std::bad_alloc();
        case WM_APP:
            return 42;
        }
        return CWnd::WindowProc(nMsg, wParam, lParam);
    }
    // The test sends MAKEWPARAM(1234, BN_CLICKED) and expects 1234 here, so only the control id of
    // the wParam arrives in nId.
    BOOL OnCommand(UINT nId) override
    {
        m_nCommand = static_cast<int>(nId);
        return TRUE;
    }
    // Only sets a flag, which the tests read after DestroyWindow to see that this step ran.
    void PostNcDestroy() override { m_bPostNcDestroy = TRUE; }
};

class CTestDialog : public CDialog
{
public:
    CTestDialog() : CDialog(kTestDialog) {}

    CString m_strEdit = "typed";
    CString m_strStatic = "shown";
    UINT m_nEndWith = 0;  // posted from OnInitDialog when not 0
    BOOL m_bPostNcDestroy = FALSE;

protected:
    // The base call puts the members into the controls; the edit text is changed after it, so that
    // only an exchange back from the controls can bring "typed-in" into m_strEdit. The command is
    // posted, not sent, so that it reaches the dialog only once DoModal's own loop is running.
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (m_nEndWith != 0) {
            SetDlgItemText(kEdit, "typed-in");
            PostMessage(WM_COMMAND, m_nEndWith);
        }
        return TRUE;
    }
    // One map serves both directions: on Create the members fill the controls, and
    // UpdateData(TRUE) reads the controls back into the members.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, kEdit, m_strEdit);
        DDX_Text(pDX, kStatic, m_strStatic);
    }
    void PostNcDestroy() override { m_bPostNcDestroy = TRUE; }
};

class WindowTest : public ::testing::Test
{
protected:
    // Each test gets a fresh application object, so m_strEscaped and m_nMessage start empty.
    CTestApp m_app;
};

TEST_F(WindowTest, MessagesReachTheHandlersOfTheirObject)
{
    CTestWnd wnd;
    ASSERT_TRUE(wnd.Create());
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    EXPECT_EQ(wnd.SendMessage(WM_APP), 42);
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(1234, BN_CLICKED));
    EXPECT_EQ(wnd.m_nCommand, 1234);

    // The handle is kept because DestroyWindow clears m_hWnd, and the map must then forget the old
    // handle.
    HWND hWnd = wnd.m_hWnd;
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_TRUE(wnd.m_bPostNcDestroy);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST_F(WindowTest, AnEscapingExceptionGoesToTheApplicationAndIsDeleted)
{
    CTestWnd wnd;
    ASSERT_TRUE(wnd.Create());
    EXPECT_EQ(wnd.SendMessage(WM_THROW), 0);
    EXPECT_STREQ(m_app.m_strEscaped, "CException");
    EXPECT_EQ(m_app.m_nMessage, WM_THROW);
    EXPECT_EQ(wnd.m_nDeleted, 1);
    // The window lives on.
    EXPECT_EQ(wnd.SendMessage(WM_APP), 42);
}

// Out of memory in a plain new reaches the application as the framework's
// memory exception, from a handler and from start-up alike.
TEST_F(WindowTest, RunningOutOfMemoryReachesTheApplicationAsCMemoryException)
{
    CTestWnd wnd;
    ASSERT_TRUE(wnd.Create());
    EXPECT_EQ(wnd.SendMessage(WM_THROW_BAD_ALLOC), 0);
    EXPECT_STREQ(m_app.m_strEscaped, "CMemoryException");
    EXPECT_EQ(m_app.m_nMessage, WM_THROW_BAD_ALLOC);
    EXPECT_EQ(wnd.SendMessage(WM_APP), 42);

    m_app.m_strEscaped.Empty();
    m_app.m_bStartUpRunsOutOfMemory = TRUE;
    // The application is still the fixture's m_app. The bad_alloc thrown from InitInstance must
    // come back out of AfxWinMain as the return value 0, and not as an exception.
    EXPECT_EQ(AfxWinMain(::GetModuleHandleA(nullptr), nullptr, SW_SHOW), 0);
    EXPECT_STREQ(m_app.m_strEscaped, "CMemoryException");
}

TEST_F(WindowTest, DestroyingTheObjectDestroysItsWindow)
{
    HWND hWnd = nullptr;
    {
        // Leaving this scope runs the destructor of a window that is still open; the real window
        // must go with it.
        CTestWnd wnd;
        ASSERT_TRUE(wnd.Create());
        hWnd = wnd.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(hWnd));
}

TEST_F(WindowTest, ModelessDialogExchangesDataBothWays)
{
    CTestDialog dialog;
    ASSERT_TRUE(dialog.Create(kTestDialog));
    EXPECT_STREQ(dialog.GetDlgItemText(kEdit), "typed");
    EXPECT_STREQ(dialog.GetDlgItemText(kStatic), "shown");

    dialog.SetDlgItemText(kEdit, "changed");
    dialog.UpdateData(TRUE);
    EXPECT_STREQ(dialog.m_strEdit, "changed");

    EXPECT_TRUE(dialog.DestroyWindow());
    EXPECT_TRUE(dialog.m_bPostNcDestroy);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(WindowTest, DialogsArePaintedInTheApplicationsColours)
{
    // Grey background and navy text; each colour message below must give a brush of the grey, and
    // must set both colours on the DC it was given.
    m_app.SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 128));
    CTestDialog dialog;
    ASSERT_TRUE(dialog.Create(kTestDialog));
    HDC hDC = ::GetDC(dialog.m_hWnd);
    for (UINT nMsg : {WM_CTLCOLORDLG, WM_CTLCOLORSTATIC}) {
        SCOPED_TRACE(nMsg);
        const LRESULT lBrush =
            dialog.SendMessage(nMsg, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(dialog.m_hWnd));
        LOGBRUSH logBrush {};
        // GetObjectA returns nonzero only for a valid GDI object, so this checks that the LRESULT
        // really is a brush before its colour is read.
        ASSERT_NE(::GetObjectA(reinterpret_cast<HBRUSH>(lBrush), sizeof logBrush, &logBrush), 0);
        EXPECT_EQ(logBrush.lbColor, RGB(192, 192, 192));
        EXPECT_EQ(::GetBkColor(hDC), RGB(192, 192, 192));
        EXPECT_EQ(::GetTextColor(hDC), RGB(0, 0, 128));
    }
    ::ReleaseDC(dialog.m_hWnd, hDC);
}

TEST_F(WindowTest, ModalDialogEndsWithItsCommand)
{
    struct Case {
        UINT nCommand;
        INT_PTR nResult;
        const char* lpszEditAfter;  // OK saves the controls, Cancel does not
    };
    // With IDOK the edit's "typed-in" replaces "preset"; with IDCANCEL no data is read back, so
    // "preset" stays.
    const Case kCases[] = {{IDOK, IDOK, "typed-in"}, {IDCANCEL, IDCANCEL, "preset"}};
    for (const Case& c : kCases) {
        CTestDialog dialog;
        dialog.m_nEndWith = c.nCommand;
        dialog.m_strEdit = "preset";
        EXPECT_EQ(dialog.DoModal(), c.nResult);
        EXPECT_EQ(dialog.m_hWnd, nullptr);
        EXPECT_STREQ(dialog.m_strEdit, c.lpszEditAfter);
    }
    // No template has this id, so DoModal cannot create the dialog and returns -1.
    CDialog missing(4711);
    EXPECT_EQ(missing.DoModal(), -1);
}

// The main window's end ends the message loop (code 0), and the frame
// object goes with its window.
class CTestFrame : public CFrameWnd
{
public:
    explicit CTestFrame(BOOL* pDeleted) : m_pDeleted(pDeleted) {}
    ~CTestFrame() override { *m_pDeleted = TRUE; }
    BOOL* m_pDeleted;
};

// A frame whose window cannot be made is deleted, exactly once, whether it
// failed in its own WM_CREATE or before any message reached it.
class CCountedFrame : public CFrameWnd
{
public:
    CCountedFrame(int* pDeleted, BOOL bFailCreate) : m_pDeleted(pDeleted), m_bFailCreate(bFailCreate) {}
    ~CCountedFrame() override { ++*m_pDeleted; }

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        // A WM_CREATE answer of -1 makes window creation fail, so Create returns FALSE from inside
        // the frame's own handling.
        if (nMsg == WM_CREATE && m_bFailCreate)
            return -1;
        return CFrameWnd::WindowProc(nMsg, wParam, lParam);
    }

private:
    int* m_pDeleted;
    BOOL m_bFailCreate;
};

TEST_F(WindowTest, AFrameThatCannotBeMadeIsDeletedOnce)
{
    const struct {
        const char* lpszCase;
        BOOL bFailCreate;
        LPCTSTR lpszClass;
    } kCases[] = {{"its WM_CREATE fails", TRUE, AfxRegisterWndClass(0)},
                  {"no such window class", FALSE, "VelmoNoSuchClass"}};
    // The test never deletes pFrame itself; the count of 1 proves that the failed Create deleted
    // it, whether or not any message reached it.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.lpszCase);
        int nDeleted = 0;
        CCountedFrame* pFrame = new CCountedFrame(&nDeleted, c.bFailCreate);
        EXPECT_FALSE(pFrame->Create(c.lpszClass, "failing", WS_OVERLAPPEDWINDOW));
        EXPECT_EQ(nDeleted, 1);
    }
}

TEST_F(WindowTest, DestroyingTheMainWindowEndsTheMessageLoop)
{
    BOOL bDeleted = FALSE;
    CTestFrame* pFrame = new CTestFrame(&bDeleted);
    ASSERT_TRUE(pFrame->Create(AfxRegisterWndClass(0), "main", WS_OVERLAPPEDWINDOW));
    // Run's loop ends when this main window goes, and the test then expects m_pMainWnd to be
    // cleared.
    m_app.m_pMainWnd = pFrame;
    // Posted before Run, so the loop's first message closes the frame, and Run returns 0.
    pFrame->PostMessage(WM_CLOSE);
    EXPECT_EQ(m_app.Run(), 0);
    EXPECT_TRUE(bDeleted);
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
}

} // namespace
