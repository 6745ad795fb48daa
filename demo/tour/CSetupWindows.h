// The dialogs of one running setup.exe, known by what they hold and how wide
// they are: their captions and texts differ between the languages, their
// controls do not, and pages of one template width are equally wide.
#pragma once

#include "CString.h"

#include <functional>

// How long the X server may take to show what a window has drawn.
const DWORD kDrawingDelay = 400;

class CSetupWindows
{
public:
    using CDialogTest = std::function<bool(HWND hDialog)>;

    explicit CSetupWindows(DWORD dwProcessId) : m_dwProcessId(dwProcessId) {}

    // A visible dialog of the process, other than hOther, that passes the
    // test; null when none came within dwTimeout ms.
    HWND WaitFor(const CDialogTest& test, HWND hOther = nullptr, DWORD dwTimeout = 30000) const;

    static bool Holds(HWND hDialog, int nControlId);
    static int ClientWidth(HWND hDialog);
    // Returns once the dialog has handled what was sent to it before and
    // the display has had time to show it.
    static void WaitUntilDrawn(HWND hDialog);

private:
    DWORD m_dwProcessId;
};
