/*
 * Asks for a diskette and stays open until the expected file name exists in the directory that the
 * edit box names. OnInitDialog fills both texts and seeds m_strDirectory. OnOK reads the box back
 * and ends with IDOK only when the file is found. Browse moves m_strDirectory through the data
 * exchange both ways.
 */
#include "CInsertDiskDialog.h"

#include "CFolderDialog.h"
#include "TextOperations.h"
#include "resource.h"

namespace {
const char kInsertLabelled[] = "Please insert the diskette labelled '%s' in drive %s:";
const char kInsertNumbered[] = "Please insert diskette %d in drive %s:";
}

IMPLEMENT_DYNAMIC(CInsertDiskDialog, CDialog)

CInsertDiskDialog::CInsertDiskDialog(CWnd* pParentWnd, const CFilePath& pathExpected, int nDiskNumber,
                                     const CString& strLabel, const CString& strDrive)
    : CDialog(IDD_INSERT_DISK, pParentWnd),
      m_nDiskNumber(nDiskNumber),
      m_pathExpected(pathExpected),
      m_strLabel(strLabel),
      m_strDrive(strDrive)
{
}

BOOL CInsertDiskDialog::OnInitDialog()
{
    // The label is only shown: the volume label of the inserted diskette is
    // never read.
    CString strRequest;
    // A diskette with a label is asked for by its label; otherwise it is asked for by its number.
    if (!m_strLabel.IsEmpty())
        FormatText(strRequest, kInsertLabelled, static_cast<LPCTSTR>(m_strLabel), static_cast<LPCTSTR>(m_strDrive));
    else
        FormatText(strRequest, kInsertNumbered, m_nDiskNumber, static_cast<LPCTSTR>(m_strDrive));
    SetDlgItemText(IDC_DISK_REQUEST, strRequest);

    CString strExplanation;
    // The explanation names the full path where the file was looked for.
    FormatResourceText(strExplanation, IDS_DISK_NOT_FOUND, static_cast<LPCTSTR>(m_pathExpected.GetPath()));
    SetDlgItemText(IDC_DISK_EXPLANATION, strExplanation);

    // Set before the base class's OnInitDialog, so the box can start from the directory where the
    // file was looked for.
    m_pathExpected.GetDriveAndDirectory(m_strDirectory);
    return CDialog::OnInitDialog();
}

void CInsertDiskDialog::OnOK()
{
    // Takes what the user typed or browsed to.
    UpdateData(TRUE);
    CString strFileName;
    m_pathExpected.GetFileName(strFileName);
    // An empty text names no directory (it would mean the root of whatever
    // drive is current).
    CFilePath candidate;
    candidate.SetFullDirectory(m_strDirectory);
    candidate.SetFileName(strFileName);
    // With "b:\disk02\" and SETUP.DLL, the candidate is b:\disk02\SETUP.DLL. On a miss the dialog
    // stays open, with a flash and a beep.
    if (!m_strDirectory.IsEmpty() && candidate.Exists()) {
        EndDialog(IDOK);
        return;
    }
    ::FlashWindow(m_hWnd, TRUE);
    ::FlashWindow(m_hWnd, FALSE);
    ::MessageBeep(MB_ICONASTERISK);
}

BOOL CInsertDiskDialog::OnCommand(UINT nId)
{
    switch (nId) {
    // Handled here and answered TRUE, so the base class does not also take the command.
    case IDC_DISK_BROWSE:
        OnBrowse();
        return TRUE;
    }
    return CDialog::OnCommand(nId);
}

void CInsertDiskDialog::OnBrowse()
{
    // The typed text goes in first, so the folder chooser starts from it; the chosen folder is
    // shown afterwards.
    UpdateData(TRUE);
    CFolderDialog dialog(nullptr);
    dialog.ChooseFolder(m_strDirectory, FALSE);
    UpdateData(FALSE);
}

void CInsertDiskDialog::DoDataExchange(CDataExchange* pDX)
{
    // The directory box is the only control exchanged.
    DDX_Text(pDX, IDC_DISK_DIRECTORY, m_strDirectory);
}
