#include "ProfileKey.h"

namespace
{
wchar_t FoldLetter(wchar_t ch)
{
    return ch >= L'A' && ch <= L'Z' ? static_cast<wchar_t>(ch - L'A' + L'a') : ch;
}

// The characters of a name as the profile functions read them: decoded in the
// ANSI code page, an invalid sequence as the system decodes it. Without a code
// page (the native build) every byte is one character.
std::wstring Characters(const CString& strName)
{
    const int nLength = strName.GetLength();
    if (nLength == 0)
        return std::wstring();
#ifdef _WIN32
    std::wstring strWide(static_cast<size_t>(nLength), L'\0');
    const int nWide = MultiByteToWideChar(CP_ACP, 0, strName, nLength, &strWide[0], nLength);
    strWide.resize(static_cast<size_t>(nWide > 0 ? nWide : 0));
    return strWide;
#else
    const char* pchName = strName;
    std::wstring strWide;
    strWide.reserve(static_cast<size_t>(nLength));
    for (int i = 0; i < nLength; i++)
        strWide += static_cast<wchar_t>(static_cast<unsigned char>(pchName[i]));
    return strWide;
#endif
}
}

std::wstring ProfileKey(const CString& strName)
{
    std::wstring strKey = Characters(strName);
    for (wchar_t& ch : strKey)
        ch = FoldLetter(ch);
    return strKey;
}
