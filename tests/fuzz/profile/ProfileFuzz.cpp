// Whole install profiles and logs from outside (a distributor's profile, a
// log left on the machine), loaded as the installer loads them: every record
// of "destinations", "groups", "targets" and "diskettes" through the
// collections' own loaders, in the installer's order; then the destinations
// resolved below an install folder, the groups selected, and every record
// saved and loaded back as the log keeps it. Every value also goes through
// the field extractors, held against a plain walk over its bytes.
//
// The INI text is split here the way the platform's private-profile services
// split it (those exist only on Windows): sections and keys compared without
// regard to case, the first line of a key wins, blanks around keys and
// values dropped, a text ending at its first NUL.
#include "CDestinationMap.h"
#include "CDisketteArray.h"
#include "CGroupMap.h"
#include "CInstallProfileException.h"
#include "CTargetMap.h"
#include "ProfileFields.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

void Check(bool bCondition)
{
    if (!bCondition)
        abort();
}

struct CIniSection
{
    CString strName;
    std::vector<std::pair<CString, CString>> keys;
};

CString Trimmed(const CString& str)
{
    CString strTrimmed(str);
    strTrimmed.TrimLeft();
    strTrimmed.TrimRight();
    return strTrimmed;
}

CIniSection* FindSection(std::vector<CIniSection>& sections, const CString& strName)
{
    for (CIniSection& section : sections)
        if (section.strName.CompareNoCase(strName) == 0)
            return &section;
    return nullptr;
}

std::vector<CIniSection> SplitIni(const char* pch, size_t nSize)
{
    std::vector<CIniSection> sections;
    CIniSection* pSection = nullptr;
    size_t nStart = 0;
    while (nStart < nSize) {
        const void* pNewline = memchr(pch + nStart, '\n', nSize - nStart);
        const size_t nEnd = pNewline != nullptr ? static_cast<const char*>(pNewline) - pch : nSize;
        const CString strLine = Trimmed(CString(pch + nStart, static_cast<int>(strnlen(pch + nStart, nEnd - nStart))));
        nStart = nEnd + 1;
        if (strLine.IsEmpty() || strLine[0] == ';')
            continue;
        if (strLine[0] == '[') {
            const int nClose = strLine.Find(']');
            const CString strName = Trimmed(strLine.Mid(1, nClose < 0 ? strLine.GetLength() - 1 : nClose - 1));
            pSection = FindSection(sections, strName);
            if (pSection == nullptr) {
                sections.push_back({strName, {}});
                pSection = &sections.back();
            }
            continue;
        }
        if (pSection == nullptr)
            continue;
        const int nEquals = strLine.Find('=');
        const CString strKey = Trimmed(nEquals < 0 ? strLine : strLine.Left(nEquals));
        const CString strValue = nEquals < 0 ? CString() : Trimmed(strLine.Mid(nEquals + 1));
        bool bKnown = false;
        for (const auto& key : pSection->keys)
            bKnown = bKnown || key.first.CompareNoCase(strKey) == 0;
        if (!bKnown && !strKey.IsEmpty())
            pSection->keys.emplace_back(strKey, strValue);
    }
    return sections;
}

// The field by a plain walk over the bytes, to hold ExtractField against.
// The double-byte rules of the platform do not apply natively.
bool NaiveField(const CString& strValue, int nField, CString& strOut)
{
    if (nField < 0)
        return false;
    int nStart = 0;
    for (int n = 0; n < nField; n++) {
        const char* pszValue = strValue;
        const void* pSeparator = memchr(pszValue + nStart, '|', strValue.GetLength() - nStart);
        if (pSeparator == nullptr)
            return false;
        nStart = static_cast<int>(static_cast<const char*>(pSeparator) - pszValue) + 1;
    }
    const char* pszValue = strValue;
    const void* pEnd = memchr(pszValue + nStart, '|', strValue.GetLength() - nStart);
    const int nEnd = pEnd != nullptr ? static_cast<int>(static_cast<const char*>(pEnd) - pszValue)
                                     : strValue.GetLength();
    strOut = strValue.Mid(nStart, nEnd - nStart);
    return true;
}

void CheckExtractors(const CString& strValue, int nField)
{
    CString strField;
    const BOOL bFound = ExtractField(strField, strValue, nField);
    CString strNaive;
    Check(static_cast<bool>(bFound) == NaiveField(strValue, nField, strNaive));
    Check(bFound ? strField == strNaive : strField.IsEmpty());

    LONG nLong = 12345;
    short nShort = 123;
    int nBool = 7;
    Check(ExtractLongField(nLong, strValue, nField) == bFound);
    Check(ExtractShortField(nShort, strValue, nField) == bFound);
    Check(ExtractBoolField(nBool, strValue, nField) == bFound);
    if (!bFound) {
        Check(nLong == 12345 && nShort == 123 && nBool == 7);
        return;
    }
    Check(nLong == ParseDecimal(strField));
    Check(nShort == static_cast<short>(static_cast<WORD>(nLong & 0xFFFF)));
    Check(nBool == (nLong != 0 ? 1 : 0));
}

// A saved record loads back into the same record.
template <class TMap, class TLookupKey, class TRecord>
void CheckRoundTrip(const CString& strKey, const TLookupKey& lookupKey, const TRecord* pRecord)
{
    Check(pRecord != nullptr);
    const CString strSaved = TMap::FormatRecord(*pRecord);
    TMap again;
    again.LoadRecord(strKey, strSaved);
    const TRecord* pAgain = again.Lookup(lookupKey);
    Check(pAgain != nullptr);
    Check(TMap::FormatRecord(*pAgain) == strSaved);
}

const std::vector<std::pair<CString, CString>>& KeysOf(std::vector<CIniSection>& sections, const char* pszName)
{
    static const std::vector<std::pair<CString, CString>> s_none;
    const CIniSection* pSection = FindSection(sections, pszName);
    return pSection != nullptr ? pSection->keys : s_none;
}

// Destinations as the Select Directory step leaves them: every path a
// directory within the limit, and the removal order puts every directory
// after the ones inside it.
void CheckResolved(const CDestinationMap& destinations)
{
    CPtrArray deepest;
    destinations.GetDeepestFirst(deepest);
    for (int i = 0; i < deepest.GetSize(); i++) {
        const CString& strPath = static_cast<const CDestination*>(deepest[i])->m_path.GetPath();
        Check(strPath.GetLength() <= CFilePath::MAX_PATH_TEXT && EndsWithChar(strPath, '\\'));
        for (int j = i + 1; j < deepest.GetSize(); j++) {
            // A directory inside an earlier one would be left non-empty.
            const CString& strLater = static_cast<const CDestination*>(deepest[j])->m_path.GetPath();
            Check(!(strPath.GetLength() < strLater.GetLength() &&
                    strLater.Left(strPath.GetLength()).CompareNoCase(strPath) == 0));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    std::vector<CIniSection> sections = SplitIni(reinterpret_cast<const char*>(pData), nSize);
    const int nField = nSize > 0 ? pData[0] % 9 - 1 : 0;  // -1 asks for no field
    for (const CIniSection& section : sections)
        for (const auto& key : section.keys)
            CheckExtractors(key.second, nField);

    // The installer's order. Without destinations it stops at once.
    const auto& destinationKeys = KeysOf(sections, "destinations");
    if (destinationKeys.empty())
        return 0;
    CDestinationMap destinations;
    try {
        for (const auto& key : destinationKeys)
            destinations.LoadRecord(key.first, key.second);
    } catch (CInstallProfileException* e) {
        Check(e->m_nCode == PROFILE_UNRESOLVED_DESTINATIONS);  // a path beyond the limit
        e->Delete();
        return 0;
    }
    CGroupMap groups;
    for (const auto& key : KeysOf(sections, "groups"))
        groups.LoadRecord(key.first, key.second);
    CTargetMap targets;
    for (const auto& key : KeysOf(sections, "targets"))
        targets.LoadRecord(key.first, key.second);
    CDisketteArray diskettes;
    for (const auto& key : KeysOf(sections, "diskettes"))
        diskettes.LoadRecord(key.first, key.second);
    Check(diskettes.GetSize() <= CDisketteArray::MAX_DISKETTE + 1);
    diskettes.GetLabel(nField);

    // Select Directory: the install folder, the other destinations derived
    // from it, the groups of one setup type.
    destinations.SetPath(0, "C:\\PLUG\\Velmopi\\");
    try {
        destinations.ResolveAll();
        CheckResolved(destinations);
    } catch (CInstallProfileException* e) {
        Check(e->m_nCode == PROFILE_UNRESOLVED_DESTINATIONS);
        e->Delete();
    }
    groups.SelectByType(nField);

    // The log: what Save writes loads back as it was.
    POSITION position = destinations.GetStartPosition();
    while (position != nullptr) {
        WORD nKey = 0;
        void* pDestination = nullptr;
        destinations.GetNextAssoc(position, nKey, pDestination);
        const CDestination* pRecord = static_cast<const CDestination*>(pDestination);
        if (pRecord->m_nId < 0)
            continue;
        CString strKey;
        strKey.Format("%d", pRecord->m_nId);
        CheckRoundTrip<CDestinationMap>(strKey, pRecord->m_nId, pRecord);
    }
    position = groups.GetStartPosition();
    while (position != nullptr) {
        CString strKey;
        void* pGroup = nullptr;
        groups.GetNextAssoc(position, strKey, pGroup);
        CheckRoundTrip<CGroupMap>(strKey, strKey, static_cast<const CGroup*>(pGroup));
    }
    position = targets.GetStartPosition();
    while (position != nullptr) {
        CString strKey;
        void* pTarget = nullptr;
        targets.GetNextAssoc(position, strKey, pTarget);
        CheckRoundTrip<CTargetMap>(strKey, strKey, static_cast<const CTarget*>(pTarget));
    }
    return 0;
}
