#include "LocateSourceFile.h"

#include "CDisketteArray.h"
#include "CInsertDiskDialog.h"

#include <cstdlib>

BOOL RenumberDisketteDirectory(CString& strDirectory, int nDiskette)
{
    const int nLength = strDirectory.GetLength();
    if (nLength <= 2 || std::atoi(strDirectory.Right(2)) == 0)
        return FALSE;
    CString strNumber;
    strNumber.Format("%02d", nDiskette);
    strDirectory = strDirectory.Left(nLength - 2) + strNumber;
    return TRUE;
}

BOOL LocateSourceFile(CFilePath& sourceDirectory, const CDisketteArray& diskettes, LPCTSTR lpszFileName,
                      int nDiskette)
{
    CFilePath expected(sourceDirectory);
    expected.SetFileName(lpszFileName);
    if (expected.Exists())
        return TRUE;

    CString strDirectory;
    expected.GetDirectory(strDirectory);
    if (RenumberDisketteDirectory(strDirectory, nDiskette)) {
        // From here on the file is expected in the wanted diskette's
        // directory: the prompt names that one.
        expected.SetDirectory(strDirectory);
        if (expected.Exists()) {
            // The directory itself rather than GetDriveAndDirectory, which is
            // empty for a source without a drive letter (\\server\share).
            CFilePath found(expected);
            found.SetFileName("");
            sourceDirectory.SetFullDirectory(found.GetPath());
            return TRUE;
        }
    }

    CString strDrive;
    sourceDirectory.GetDrive(strDrive);
    CInsertDiskDialog dialog(nullptr, expected, nDiskette, diskettes.GetLabel(nDiskette), strDrive);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    sourceDirectory.SetFullDirectory(dialog.m_strDirectory);
    return TRUE;
}
