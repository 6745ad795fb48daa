/*
 * Reads the preamble of a DVI document from a file. The file is opened read-only, the pre byte and
 * the format id are checked, three four-byte big-endian numbers are decoded, and then the comment
 * is copied, its length taken from the fifteenth byte. DviReadPreamble zeroes the caller's struct
 * first and again on any failure, so a caller never keeps a half-filled result.
 */
#include "DviPreamble.h"

#include <windows.h>

#include <cstring>

namespace
{
// The preamble: pre (247), the format's id (2), numerator, denominator and
// magnification (four bytes each, most significant first), the comment's
// length and the comment.
const unsigned char kPre = 247;
const unsigned char kFormatId = 2;
// 1 + 1 + 4 + 4 + 4 + 1: the two marker bytes, three numbers and the comment's length byte.
const DWORD kFixedPart = 15;

unsigned long BigEndian(const unsigned char* pBytes)
{
    // Example: bytes 01 83 92 C0 give 0x018392C0 = 25400000.
    return (static_cast<unsigned long>(pBytes[0]) << 24) | (static_cast<unsigned long>(pBytes[1]) << 16) |
           (static_cast<unsigned long>(pBytes[2]) << 8) | pBytes[3];
}

bool ReadExactly(HANDLE hFile, void* pBuffer, DWORD nBytes)
{
    DWORD nRead = 0;
    // A short read fails too, so a file cut anywhere in the preamble is refused.
    return ReadFile(hFile, pBuffer, nBytes, &nRead, nullptr) && nRead == nBytes;
}

int ReadFrom(HANDLE hFile, DviPreamble& preamble)
{
    unsigned char fixed[kFixedPart];
    if (!ReadExactly(hFile, fixed, kFixedPart) || fixed[0] != kPre || fixed[1] != kFormatId)
        return DVI_NOT_A_DOCUMENT;
    preamble.nNumerator = BigEndian(fixed + 2);
    preamble.nDenominator = BigEndian(fixed + 6);
    preamble.nMagnification = BigEndian(fixed + 10);
    // Zero units or a zero magnification make every length meaningless.
    if (preamble.nNumerator == 0 || preamble.nDenominator == 0 || preamble.nMagnification == 0)
        return DVI_NOT_A_DOCUMENT;
    // One byte, so at most 255 characters; with the terminator that fits szComment's 256. A length
    // of zero reads nothing and leaves an empty comment.
    const DWORD nCommentLength = fixed[14];
    if (!ReadExactly(hFile, preamble.szComment, nCommentLength))
        return DVI_NOT_A_DOCUMENT;
    preamble.szComment[nCommentLength] = '\0';
    return DVI_OK;
}
} // namespace

extern "C" DVICORE_API int DviReadPreamble(const char* pszPath, DviPreamble* pPreamble)
{
    if (pszPath == nullptr || pPreamble == nullptr)
        return DVI_CANNOT_OPEN;
    std::memset(pPreamble, 0, sizeof *pPreamble);
    HANDLE hFile = CreateFileA(pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return DVI_CANNOT_OPEN;
    const int nResult = ReadFrom(hFile, *pPreamble);
    CloseHandle(hFile);
    if (nResult != DVI_OK)
        std::memset(pPreamble, 0, sizeof *pPreamble);
    return nResult;
}
