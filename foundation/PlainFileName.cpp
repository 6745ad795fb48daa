#include "PlainFileName.h"

#include "TextOperations.h"

#include <cstring>

namespace
{
BOOL IsForbiddenInName(BYTE ch)
{
    return ch < ' ' || std::strchr("\\/:*?\"<>|", ch) != nullptr;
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
    return !bOnlyDotsAndBlanks;
}
