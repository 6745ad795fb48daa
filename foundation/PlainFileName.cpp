#include "PlainFileName.h"

#include "TextOperations.h"

#include <cstring>

namespace
{
BOOL IsForbiddenInName(BYTE ch)
{
    return ch < ' ' || std::strchr("\\/:*?\"<>|", ch) != nullptr;
}

// CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9, with or without an
// extension: the system opens the device wherever the name is joined.
BOOL IsDeviceName(const CString& strName)
{
    const int nDot = strName.Find('.');
    CString strBase = nDot >= 0 ? strName.Left(nDot) : strName;
    strBase.TrimRight();
    strBase.MakeUpper();
    if (strBase == "CON" || strBase == "PRN" || strBase == "AUX" || strBase == "NUL")
        return TRUE;
    return strBase.GetLength() == 4 && (strBase.Left(3) == "COM" || strBase.Left(3) == "LPT") && strBase[3] >= '1'
           && strBase[3] <= '9';
}
}

BOOL IsPlainFileName(const CString& strName)
{
    BOOL bOnlyDotsAndBlanks = TRUE;
    for (int nIndex = 0; nIndex < strName.GetLength();)
    {
        const int nNext = NextCharIndex(strName, nIndex);
        const BYTE ch = static_cast<BYTE>(strName[nIndex]);
        // The trail byte of a double-byte character may equal '\' or '|'.
        if (nNext - nIndex == 1 && IsForbiddenInName(ch))
            return FALSE;
        if (ch != '.' && ch != ' ')
            bOnlyDotsAndBlanks = FALSE;
        nIndex = nNext;
    }
    return !bOnlyDotsAndBlanks && !IsDeviceName(strName);
}
