#include "CProfileItem.h"

#include "CException.h"

#include <climits>

namespace {
const int kFirstBufferSize = 256;
}

CProfileItem::CProfileItem(LPCTSTR lpszSection, LPCTSTR lpszKey, const CFilePath& file,
                           BOOL bWriteOnDestroy, BOOL bReadOnCreate)
    : m_bWriteOnDestroy(bWriteOnDestroy), m_bReadOnCreate(bReadOnCreate),
      m_strSection(lpszSection), m_strKey(lpszKey), m_file(file)
{
}

CString GetProfileFileText(const CFilePath& file)
{
    if (!file.GetPath().IsEmpty())
        return file.GetPath();
    CFilePath program;
    program.SetToModulePath();
    CString strTitle;
    program.GetFileTitle(strTitle);
    return strTitle + ".INI";
}

CString GetWholeProfileString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, const CFilePath& file)
{
    const CString strFile = GetProfileFileText(file);
    // The platform answers a buffer too small with as much as fits: a value
    // of size - 1 characters, a key list of size - 2. Only a shorter answer
    // is known to be whole.
    const DWORD nCutLength = lpszKey != nullptr ? 1 : 2;
    CString strAnswer;
    for (int nSize = kFirstBufferSize;; nSize *= 2)
    {
        char* pchAnswer = strAnswer.GetBufferSetLength(nSize);
        const DWORD nLength = GetPrivateProfileStringA(lpszSection, lpszKey, lpszDefault, pchAnswer,
                                                       static_cast<DWORD>(nSize), strFile);
        if (nLength < static_cast<DWORD>(nSize) - nCutLength)
        {
            // A key list keeps the empty name that ends it.
            strAnswer.ReleaseBuffer(static_cast<int>(nLength) + (lpszKey != nullptr ? 0 : 1));
            return strAnswer;
        }
        if (nSize > INT_MAX / 2)
            AfxThrowMemoryException();
    }
}
