/*
 * Runs dialogs built from resource templates through one static dialog procedure, DlgProc, which
 * hands each message to the framework's Dispatch and turns the answer into the dialog manager's
 * convention. DoModal and Create call SetCreatingWindow(this) before asking the system for the
 * window, and DlgProc gets the object back from BindCreatingWindow. Default and DlgProc share the
 * g_pDialogDefault flag, which lets a handler pass a message back to the dialog manager. Data
 * moves through DoDataExchange: OnInitDialog copies fields into controls, and OnOK copies controls
 * back into fields before it ends the dialog.
 */
#include "CDialog.h"

#include "CWinApp.h"

namespace {

// Set by Default() while a dialog message is dispatched: the dialog
// procedure then answers FALSE and the dialog manager handles the message.
BOOL* g_pDialogDefault = nullptr;

// The brush of the application's dialog background, remade when the colour changes.
HBRUSH DialogBackBrush(COLORREF crBack)
{
    // Shared by every dialog. The old brush is deleted before a new one is made, so at most one
    // brush exists at a time.
    static HBRUSH s_hbrBack = nullptr;
    static COLORREF s_crBrush = 0;
    if (s_hbrBack == nullptr || s_crBrush != crBack) {
        if (s_hbrBack != nullptr)
            ::DeleteObject(s_hbrBack);
        s_hbrBack = ::CreateSolidBrush(crBack);
        s_crBrush = crBack;
    }
    return s_hbrBack;
}

// Messages whose dialog-procedure result is the answer itself rather than
// a "handled" flag with the answer stored in DWLP_MSGRESULT.
bool AnswersDirectly(UINT nMsg)
{
    // For WM_INITDIALOG the result is the focus answer, and for the WM_CTLCOLOR* messages it is
    // the brush handle, so these results cannot go through DWLP_MSGRESULT.
    switch (nMsg) {
    case WM_INITDIALOG:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
        return true;
    default:
        return false;
    }
}

} // namespace

void DDX_Text(CDataExchange* pDX, int nIdc, CString& strValue)
{
    // TRUE reads the control into the field; FALSE writes the field into the control.
    if (pDX->m_bSaveAndValidate)
        strValue = pDX->m_pDlgWnd->GetDlgItemText(nIdc);
    else
        pDX->m_pDlgWnd->SetDlgItemText(nIdc, strValue);
}

IMPLEMENT_DYNAMIC(CDialog, CWnd)

CDialog::CDialog(UINT nIdTemplate, CWnd* pParentWnd) : m_nIdTemplate(nIdTemplate), m_pParentWnd(pParentWnd) {}

HWND CDialog::OwnerHandle(CWnd* pParentWnd) const
{
    if (pParentWnd != nullptr)
        return pParentWnd->m_hWnd;
    CWinApp* pApp = AfxGetApp();
    // With no parent, no application or no main window, the owner is null and the dialog has no
    // owner.
    return pApp != nullptr && pApp->m_pMainWnd != nullptr ? pApp->m_pMainWnd->m_hWnd : nullptr;
}

INT_PTR CDialog::DoModal()
{
    // Set before the modal loop starts, so an EndDialog called from a handler inside the loop uses
    // ::EndDialog.
    m_bModal = TRUE;
    SetCreatingWindow(this);
    // Returns only when the dialog ends. The result is the code given to ::EndDialog.
    const INT_PTR nResult = ::DialogBoxParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_nIdTemplate),
                                              OwnerHandle(m_pParentWnd), DlgProc, 0);
    SetCreatingWindow(nullptr);
    m_bModal = FALSE;
    return nResult;
}

BOOL CDialog::Create(UINT nIdTemplate, CWnd* pParentWnd)
{
    m_nIdTemplate = nIdTemplate;
    m_pParentWnd = pParentWnd;
    SetCreatingWindow(this);
    HWND hWnd = ::CreateDialogParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIdTemplate),
                                     OwnerHandle(pParentWnd), DlgProc, 0);
    return EndCreation(hWnd);
}

void CDialog::EndDialog(int nResult)
{
    // A modal dialog must end through ::EndDialog so that DialogBoxParamA returns nResult. A
    // modeless one is destroyed, and nResult is dropped.
    if (m_bModal)
        ::EndDialog(m_hWnd, nResult);
    else
        DestroyWindow();
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx = {this, bSaveAndValidate};
    DoDataExchange(&dx);
    // Always TRUE here, so OnOK ends the dialog after every exchange.
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

LRESULT CDialog::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_INITDIALOG:
        // The BOOL is widened to LRESULT, and DlgProc passes it back unchanged.
        return OnInitDialog();
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: {
        CWinApp* pApp = AfxGetApp();
        // With no application the message falls through to CWnd::WindowProc and gets no colours.
        if (pApp == nullptr)
            break;
        HDC hDC = reinterpret_cast<HDC>(wParam);
        ::SetTextColor(hDC, pApp->m_crDialogText);
        ::SetBkColor(hDC, pApp->m_crDialogBack);
        // Colours are set on the control's DC before the brush is returned. The brush paints the
        // background behind them.
        return reinterpret_cast<LRESULT>(DialogBackBrush(pApp->m_crDialogBack));
    }
    }
    return CWnd::WindowProc(nMsg, wParam, lParam);
}

BOOL CDialog::OnCommand(UINT nId)
{
    switch (nId) {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    }
    return CWnd::OnCommand(nId);
}

LRESULT CDialog::Default(UINT, WPARAM, LPARAM)
{
    // Outside a dispatch by DlgProc the pointer is null, so only 0 is returned.
    if (g_pDialogDefault != nullptr)
        *g_pDialogDefault = TRUE;
    return 0;
}

INT_PTR CALLBACK CDialog::DlgProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = BindCreatingWindow(hWnd);
    if (pWnd == nullptr)
        return FALSE;
    // Saved and restored: handlers send messages that come back here.
    BOOL bDefault = FALSE;
    BOOL* pOuterDefault = g_pDialogDefault;
    g_pDialogDefault = &bDefault;
    // Dispatch may call Default, which sets bDefault through the pointer installed just above.
    const LRESULT lResult = static_cast<CDialog*>(pWnd)->Dispatch(nMsg, wParam, lParam);
    g_pDialogDefault = pOuterDefault;
    // FALSE gives the message to the dialog manager's own handling, and lResult is ignored.
    if (bDefault)
        return FALSE;
    if (AnswersDirectly(nMsg))
        return static_cast<INT_PTR>(lResult);
    ::SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, lResult);
    return TRUE;
}
