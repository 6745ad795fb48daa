/*
 * Reports errors in a dialog. A message is formatted from the string table with the caller's
 * values. The exception is brought into the family, and its texts are loaded into the dialog. A
 * helper also dispatches waiting messages.
 */
#include "ErrorReport.h"

#include "CErrorDialog.h"
#include "CWnd.h"
#include "CXException.h"

#include <cstdarg>
#include <memory>

namespace {

// The format of the string table filled with the caller's values. The text
// grows with them: a fixed buffer would cut a long path off mid-name.
CString FormatMessageText(UINT nMessageId, va_list args)
{
    CString strFormat;
    strFormat.LoadString(nMessageId);
    CString strMessage;
    strMessage.FormatV(strFormat, args);
    return strMessage;
}

} // namespace

INT_PTR ShowExceptionDialog(UINT nMessageId, LPCTSTR lpszMessage, CException* e, BOOL bCanCancel,
                            LPCTSTR lpszIconId)
{
    // Deletes any conversion on return, so pX is valid only inside this function.
    std::unique_ptr<CXException> pConverted;
    CXException* pX = AsXException(e, pConverted);
    const char* lpszClassName = pX->GetRuntimeClass()->m_lpszClassName;
    // Fills the shared texts, which are copied into the dialog right after.
    pX->LoadErrorText();

    CErrorDialog dialog;
    dialog.m_nMessageId = nMessageId;
    dialog.m_strMessage = lpszMessage;
    dialog.m_strShort = g_strErrorShort;
    dialog.m_strLong = g_strErrorLong;
    dialog.m_strErrorInfo.Format("%u.%d (%s)", nMessageId, pX->m_nCode, lpszClassName);
    dialog.m_bCanCancel = bCanCancel;
    // The icon arrives as an integer resource id in pointer form; the integer is recovered here.
    dialog.m_nIconId = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszIconId));
    return dialog.DoModal();
}

void ReportSetupError(UINT nMessageId, CException* e, ...)
{
    va_list args;
    va_start(args, e);
    const CString strMessage = FormatMessageText(nMessageId, args);
    va_end(args);
    ShowExceptionDialog(nMessageId, strMessage, e, FALSE, IDI_EXCLAMATION);
}

BOOL QuerySetupError(UINT nMessageId, CException* e, ...)
{
    va_list args;
    va_start(args, e);
    const CString strMessage = FormatMessageText(nMessageId, args);
    va_end(args);
    // Only IDOK counts as TRUE; any other result of the dialog gives FALSE.
    return ShowExceptionDialog(nMessageId, strMessage, e, TRUE, IDI_EXCLAMATION) == IDOK;
}

void PumpWaitingMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // WM_QUIT is posted again so the outer message loop also ends, and pumping stops here.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        // A message consumed by pretranslation is not dispatched.
        if (AfxPreTranslateMessage(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}
