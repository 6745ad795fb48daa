/*
 * Checks text for ASCII and for well-formed UTF-8, converts UTF-8 text into a Windows code page,
 * builds caseless keys for names and gives the name a file gets in the file system. Each platform
 * function comes in two builds: on Windows it uses the system's code page conversions, elsewhere
 * iconv with the code page named "CP" and its number. ASCII names take a shortcut in CaselessKey
 * and in the native FileSystemName, so they need no code page. Other names need a nonzero code
 * page, and natively SystemCodePage gives 0.
 */
#include "CodePage.h"

#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstring>
#include <cwctype>
#include <iconv.h>
#include <locale.h>
#endif

bool IsAscii(const std::string& strText)
{
    for (char ch : strText)
        if (static_cast<unsigned char>(ch) >= 0x80)
            return false;
    return true;
}

bool IsUtf8(const std::string& strText)
{
    const size_t nSize = strText.size();
    // Each pass reads one sequence: the lead byte gives the count of trail bytes and the first
    // payload bits, and each trail byte then adds six more bits.
    for (size_t i = 0; i < nSize;) {
        const unsigned char chLead = static_cast<unsigned char>(strText[i]);
        size_t nTrail = 0;
        unsigned long nCode = 0;
        if (chLead < 0x80) {
            ++i;
            continue;
        } else if (chLead >= 0xC2 && chLead <= 0xDF) {
            nTrail = 1;
            nCode = chLead & 0x1F;
        } else if (chLead >= 0xE0 && chLead <= 0xEF) {
            nTrail = 2;
            nCode = chLead & 0x0F;
        } else if (chLead >= 0xF0 && chLead <= 0xF4) {
            nTrail = 3;
            nCode = chLead & 0x07;
        } else {
            return false;
        }
        // The remaining bytes include the lead. With 2 bytes left and a three-byte lead (nTrail
        // 2), 2 <= 2 refuses the cut-off sequence.
        if (nSize - i <= nTrail)
            return false;
        for (size_t k = 1; k <= nTrail; ++k) {
            const unsigned char chTrail = static_cast<unsigned char>(strText[i + k]);
            if ((chTrail & 0xC0) != 0x80)
                return false;
            nCode = (nCode << 6) | (chTrail & 0x3F);
        }
        // The shortest form only; no surrogates, nothing beyond U+10FFFF.
        const unsigned long nLeast[] = {0, 0x80, 0x800, 0x10000};
        // For example, E0 80 80 decodes to 0, which is below 0x800, so it is refused as overlong.
        if (nCode < nLeast[nTrail] || (nCode >= 0xD800 && nCode <= 0xDFFF) || nCode > 0x10FFFF)
            return false;
        i += nTrail + 1;
    }
    return true;
}

namespace {

void AsciiKey(const std::string& strName, std::wstring& strKey)
{
    strKey.clear();
    // Only A to Z are folded, byte by byte, so the key of an ASCII name does not depend on any
    // code page.
    for (char ch : strName)
        strKey += static_cast<wchar_t>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
}

} // namespace

#ifdef _WIN32

unsigned SystemCodePage()
{
    return GetACP();
}

bool IsKnownCodePage(unsigned nCodePage)
{
    // UTF-7 and UTF-8 are refused even though the system knows them, so only single code page text
    // counts as known.
    return nCodePage != CP_UTF7 && nCodePage != CP_UTF8 && IsValidCodePage(nCodePage);
}

namespace {

bool ToWide(const std::string& strText, unsigned nCodePage, std::wstring& strWide)
{
    strWide.clear();
    if (strText.empty())
        return true;
    // The first call only measures. With MB_ERR_INVALID_CHARS it returns 0 for bytes that are no
    // text in the code page, and that becomes false.
    const int nLength = MultiByteToWideChar(nCodePage, MB_ERR_INVALID_CHARS, strText.data(),
                                            static_cast<int>(strText.size()), nullptr, 0);
    if (nLength == 0)
        return false;
    strWide.resize(static_cast<size_t>(nLength));
    MultiByteToWideChar(nCodePage, MB_ERR_INVALID_CHARS, strText.data(), static_cast<int>(strText.size()),
                        &strWide[0], nLength);
    return true;
}

} // namespace

bool Utf8ToCodePage(const std::string& strText, unsigned nCodePage, std::string& strConverted)
{
    std::wstring strWide;
    if (!ToWide(strText, CP_UTF8, strWide))
        return false;
    strConverted.clear();
    if (strWide.empty())
        return true;
    // Without "no best fit" an Ā would quietly become an A.
    BOOL bUsedDefault = FALSE;
    const int nLength = WideCharToMultiByte(nCodePage, WC_NO_BEST_FIT_CHARS, strWide.data(),
                                            static_cast<int>(strWide.size()), nullptr, 0, nullptr, &bUsedDefault);
    // bUsedDefault is set when some character had to become the code page's default character, so
    // such text is refused instead of written with a replacement.
    if (nLength == 0 || bUsedDefault)
        return false;
    strConverted.resize(static_cast<size_t>(nLength));
    WideCharToMultiByte(nCodePage, WC_NO_BEST_FIT_CHARS, strWide.data(), static_cast<int>(strWide.size()),
                        &strConverted[0], nLength, nullptr, &bUsedDefault);
    return true;
}

bool CaselessKey(const std::string& strName, unsigned nCodePage, std::wstring& strKey)
{
    if (IsAscii(strName)) {
        AsciiKey(strName, strKey);
        return true;
    }
    if (nCodePage == 0 || !ToWide(strName, nCodePage, strKey))
        return false;
    // The UTF-16 units are lowered in place, one by one.
    CharLowerBuffW(&strKey[0], static_cast<DWORD>(strKey.size()));
    return true;
}

// On Windows the medium's code page is the system's, so the bytes stay as they are.
std::string FileSystemName(const std::string& strName, unsigned)
{
    return strName;
}

#else

namespace {

std::string IconvName(unsigned nCodePage)
{
    // For example, 1252 gives "CP1252".
    return "CP" + std::to_string(nCodePage);
}

// The whole text converted, or false at the first byte or character that
// does not convert.
bool Convert(const std::string& strTo, const std::string& strFrom, const std::string& strText, std::string& strOut)
{
    iconv_t converter = iconv_open(strTo.c_str(), strFrom.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;
    // iconv moves a non-const input pointer, so it works on a copy of the text.
    std::string strInput = strText;
    char* pIn = &strInput[0];
    size_t nIn = strInput.size();
    // The room given is four output bytes per input byte plus 16. It is never enlarged, so text
    // that needs more fails as a whole.
    strOut.assign(4 * strText.size() + 16, '\0');
    char* pOut = &strOut[0];
    size_t nOut = strOut.size();
    // Success needs both no iconv error and every input byte consumed.
    const bool bDone = iconv(converter, &pIn, &nIn, &pOut, &nOut) != static_cast<size_t>(-1) && nIn == 0;
    iconv_close(converter);
    // nOut is the room left, so this trims the output to the bytes written, on failure too.
    strOut.resize(strOut.size() - nOut);
    return bDone;
}

} // namespace

unsigned SystemCodePage()
{
    return 0;
}

bool IsKnownCodePage(unsigned nCodePage)
{
    // A code page counts as known when iconv can open a conversion from UTF-8 into it.
    iconv_t converter = iconv_open(IconvName(nCodePage).c_str(), "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv_close(converter);
    return true;
}

bool Utf8ToCodePage(const std::string& strText, unsigned nCodePage, std::string& strConverted)
{
    return Convert(IconvName(nCodePage), "UTF-8", strText, strConverted);
}

bool CaselessKey(const std::string& strName, unsigned nCodePage, std::wstring& strKey)
{
    if (IsAscii(strName)) {
        AsciiKey(strName, strKey);
        return true;
    }
    std::string strWide;
    if (nCodePage == 0 || !Convert("WCHAR_T", IconvName(nCodePage), strName, strWide))
        return false;
    // WCHAR_T output is raw wchar_t units, so the byte count divided by sizeof(wchar_t) gives the
    // characters.
    strKey.assign(strWide.size() / sizeof(wchar_t), L'\0');
    std::memcpy(&strKey[0], strWide.data(), strKey.size() * sizeof(wchar_t));
    // Letter case by the Unicode tables, whatever locale the program runs in.
    static const locale_t s_unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    // When C.UTF-8 cannot be made, s_unicode is null, and towlower then follows the current
    // locale.
    for (wchar_t& ch : strKey)
        ch = s_unicode != static_cast<locale_t>(nullptr) ? static_cast<wchar_t>(towlower_l(static_cast<wint_t>(ch), s_unicode))
                                                         : static_cast<wchar_t>(std::towlower(static_cast<wint_t>(ch)));
    return true;
}

std::string FileSystemName(const std::string& strName, unsigned nCodePage)
{
    std::string strUtf8;
    // ASCII names are their own UTF-8. Other names are converted from the code page, and a missing
    // code page or a failed conversion throws.
    if (IsAscii(strName))
        return strName;
    if (nCodePage == 0 || !Convert("UTF-8", IconvName(nCodePage), strName, strUtf8))
        throw std::runtime_error("\"" + strName + "\" is no text in code page " + std::to_string(nCodePage));
    return strUtf8;
}

#endif
