/*
 * Encodes and decodes the journal's lines. EncodeJournalRecord joins the kind letter and the
 * escaped fields with tabs, then appends the CRC of that body as eight lowercase hex digits and CR
 * LF. DecodeJournal splits the bytes at LF, keeps only lines ended by CR LF whose checksum
 * matches, and unescapes their fields. Escape and Unescape are exact inverses, so no field ever
 * holds a literal tab and splitting at tabs is exact.
 */
#include "JournalRecord.h"

#include "CMultiFileCrc.h"

#include <cstdio>
#include <cstdlib>

namespace
{
const char kFieldSeparator = '\t';
const char kLineEnd[] = "\r\n";
const int kChecksumDigits = 8;

CString Escape(const CString& strField)
{
    CString strEscaped;
    for (int n = 0; n < strField.GetLength(); n++)
    {
        const char ch = strField[n];
        switch (ch)
        {
        case '\t': strEscaped += "\\t"; break;
        case '\r': strEscaped += "\\r"; break;
        case '\n': strEscaped += "\\n"; break;
        case '\\': strEscaped += "\\\\"; break;
        default: strEscaped += ch; break;
        }
    }
    return strEscaped;
}

// FALSE for an escape that Escape never writes.
BOOL Unescape(const char* pBegin, const char* pEnd, CString& strField)
{
    strField.Empty();
    for (const char* p = pBegin; p < pEnd; p++)
    {
        if (*p != '\\')
        {
            strField += *p;
            continue;
        }
        // A backslash at the very end of a field has nothing to escape, so the line is invalid.
        if (++p == pEnd)
            return FALSE;
        switch (*p)
        {
        case 't': strField += '\t'; break;
        case 'r': strField += '\r'; break;
        case 'n': strField += '\n'; break;
        case '\\': strField += '\\'; break;
        default: return FALSE;
        }
    }
    return TRUE;
}

DWORD ChecksumOf(const char* pData, size_t nSize)
{
    CMultiFileCrc crc;
    crc.Update(pData, nSize);
    return crc.GetValue();
}

BOOL IsHexDigit(char ch)
{
    // Lowercase only, as %08lx writes it; a checksum in uppercase makes its line invalid.
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f');
}

// One line without its line end; FALSE when it is not a record.
BOOL DecodeLine(const char* pBegin, const char* pEnd, CJournalRecord& record)
{
    // Kind, at least the separator before the checksum, and the checksum.
    if (pEnd - pBegin < 2 + kChecksumDigits || pEnd[-kChecksumDigits - 1] != kFieldSeparator)
        return FALSE;
    // The separator before these eight digits was checked above, so the body ends one character
    // before them.
    const char* pChecksum = pEnd - kChecksumDigits;
    for (const char* p = pChecksum; p < pEnd; p++)
    {
        if (!IsHexDigit(*p))
            return FALSE;
    }
    const CString strChecksum(pChecksum, kChecksumDigits);
    const char* pBody = pBegin;
    const char* pBodyEnd = pChecksum - 1;
    // The checksum covers the kind and fields but not the tab before it, just as
    // EncodeJournalRecord computes it over strBody.
    if (std::strtoul(strChecksum, nullptr, 16) != ChecksumOf(pBody, static_cast<size_t>(pBodyEnd - pBody)))
        return FALSE;

    record.chKind = *pBody;
    record.fields.clear();
    // A body of only the kind letter is a record without fields; anything longer must start with
    // the separator.
    if (pBodyEnd - pBody == 1)
        return TRUE;
    if (pBody[1] != kFieldSeparator)
        return FALSE;
    // Example: the body "S\ta\t" gives the fields "a" and an empty one, because the trailing tab
    // starts a last field that ends at pBodyEnd.
    for (const char* pField = pBody + 2;;)
    {
        const char* pFieldEnd = pField;
        while (pFieldEnd < pBodyEnd && *pFieldEnd != kFieldSeparator)
            pFieldEnd++;
        CString strField;
        if (!Unescape(pField, pFieldEnd, strField))
            return FALSE;
        record.fields.push_back(strField);
        if (pFieldEnd == pBodyEnd)
            return TRUE;
        pField = pFieldEnd + 1;
    }
}
}

const CString& CJournalRecord::Field(size_t nIndex) const
{
    // This is one shared empty text, so the reference returned for a missing field stays valid
    // after the record is gone.
    static const CString s_strNone;
    return nIndex < fields.size() ? fields[nIndex] : s_strNone;
}

CString EncodeJournalRecord(EJournalKind kind, std::initializer_list<CString> fields)
{
    CString strBody(static_cast<char>(kind));
    for (const CString& strField : fields)
    {
        strBody += kFieldSeparator;
        strBody += Escape(strField);
    }
    char szChecksum[kChecksumDigits + 1];
    // Eight digits and the NUL fill szChecksum exactly; a 32-bit value never needs more digits.
    std::snprintf(szChecksum, sizeof szChecksum, "%08lx",
                  static_cast<unsigned long>(ChecksumOf(strBody, static_cast<size_t>(strBody.GetLength()))));
    return strBody + kFieldSeparator + szChecksum + kLineEnd;
}

std::vector<CJournalRecord> DecodeJournal(const char* pData, size_t nSize, int* pnPassedOver)
{
    std::vector<CJournalRecord> records;
    int nPassedOver = 0;
    const char* pEnd = pData + nSize;
    for (const char* pLine = pData; pLine < pEnd;)
    {
        const char* pLineEnd = pLine;
        while (pLineEnd < pEnd && *pLineEnd != '\n')
            pLineEnd++;
        // A line without its line end was being written when its writer ended.
        const BOOL bWhole = pLineEnd < pEnd && pLineEnd > pLine && pLineEnd[-1] == '\r';
        CJournalRecord record;
        // The CR is dropped before decoding. An empty line, or an LF alone, is not whole and is
        // counted as passed over.
        if (bWhole && DecodeLine(pLine, pLineEnd - 1, record))
            records.push_back(record);
        else
            nPassedOver++;
        // Steps past the LF; a last line without one ends the loop.
        pLine = pLineEnd < pEnd ? pLineEnd + 1 : pEnd;
    }
    if (pnPassedOver != nullptr)
        *pnPassedOver = nPassedOver;
    return records;
}
