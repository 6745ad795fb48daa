/*
 * Reads the manifest, a text of [sections] and key = value lines, into CManifest. That means the
 * [medium] settings, raw line lists for destinations, diskettes, groups and targets, and one item
 * for each [archive NAME] or [file NAME] section. Load reads the whole file and drops a UTF-8
 * byte-order mark. For UTF-8 text beyond ASCII it parses twice: the second pass starts from a
 * fresh object with the code page the first pass found, so that Name can convert text into that
 * code page. Every error throws std::runtime_error with its line number. Relative paths count from
 * the manifest's own folder.
 */
#include "CManifest.h"

#include "CodePage.h"
#include "ToolSupport.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace {

std::string Trim(const std::string& strText)
{
    // For example, "  a b \r" becomes "a b", and a line of blanks becomes empty.
    size_t nFirst = strText.find_first_not_of(" \t\r\n");
    if (nFirst == std::string::npos)
        return std::string();
    size_t nLast = strText.find_last_not_of(" \t\r\n");
    return strText.substr(nFirst, nLast - nFirst + 1);
}

// The line without its comment: from a ';' that starts it or follows a blank.
std::string WithoutComment(const std::string& strLine)
{
    // A ';' inside a word is kept: "a;b" stays whole, while "a ;b" becomes "a ".
    for (size_t i = 0; i < strLine.size(); ++i)
        if (strLine[i] == ';' && (i == 0 || strLine[i - 1] == ' ' || strLine[i - 1] == '\t'))
            return strLine.substr(0, i);
    return strLine;
}

std::string Relative(const std::string& strBase, const std::string& strPath)
{
    // A leading slash or backslash, or a drive such as "C:", makes a path absolute. Anything else
    // is joined to the base: with base "media/", "src/a.txt" becomes "media/src/a.txt".
    bool bAbsolute = !strPath.empty() && (strPath[0] == '/' || strPath[0] == '\\' ||
                                          (strPath.size() > 1 && strPath[1] == ':'));
    return bAbsolute || strBase.empty() ? strPath : strBase + strPath;
}

// What each kind of section takes, for the message about a line it does not.
const char kMediumKeys[] = "setup = PATH, diskette-size = BYTES, uninstall = GROUP | FINISHER, code-page = N";
const char kArchiveKeys[] = "group = GROUP, text = TEXT, member = SOURCE | DESTINATION [| deflate|stored [| NOTE]]";
const char kFileKeys[] = "group = GROUP, text = TEXT, source = PATH, destination = ID";

// The noreturn marking lets callers go on without a return after Fail.
[[noreturn]] void Fail(int nLine, const std::string& strText)
{
    throw std::runtime_error("manifest line " + std::to_string(nLine) + ": " + strText);
}

} // namespace

void Refuse(const std::string& strText)
{
    // Every refusal is a std::runtime_error, so the same handler catches refusals and parse
    // errors.
    throw std::runtime_error("manifest refused: " + strText);
}

void RefuseAt(int nLine, const std::string& strText)
{
    Refuse("line " + std::to_string(nLine) + ": " + strText);
}

void WarnAt(int nLine, const std::string& strText)
{
    ReportWarning("line " + std::to_string(nLine) + ": " + strText);
}

void RefuseLines(int nLine, int nOtherLine, const std::string& strText)
{
    // The lower line number is always named first, whatever order the arguments come in.
    Refuse("lines " + std::to_string(std::min(nLine, nOtherLine)) + " and " +
           std::to_string(std::max(nLine, nOtherLine)) + " " + strText);
}

void RefuseWithoutCodePage(int nLine, const std::string& strText)
{
    RefuseAt(nLine, "\"" + strText + "\" is outside ASCII: give the code page of the "
           "systems the medium is for, as code-page = N in [medium] (such as 1252 Western European, 1250 Central "
           "European, 1251 Cyrillic, 932 Japanese, 949 Korean)");
}

std::vector<std::string> SplitFields(const std::string& strValue)
{
    // Fields are trimmed, and there is always at least one. For example, "a | | c" gives "a", ""
    // and "c", and "" gives one empty field.
    std::vector<std::string> fields;
    size_t nStart = 0;
    for (;;) {
        size_t nBar = strValue.find('|', nStart);
        fields.push_back(Trim(strValue.substr(nStart, nBar == std::string::npos ? std::string::npos : nBar - nStart)));
        if (nBar == std::string::npos)
            return fields;
        nStart = nBar + 1;
    }
}

bool ParseInteger(const std::string& strText, long long nMin, long long nMax, long long& nValue)
{
    char* pEnd = nullptr;
    // Text must be a whole base-10 number within [nMin, nMax]. "12x" fails because pEnd stops at
    // 'x'. An empty string fails although strtoll returns 0 for it.
    nValue = std::strtoll(strText.c_str(), &pEnd, 10);
    return !strText.empty() && *pEnd == '\0' && nValue >= nMin && nValue <= nMax;
}

int CManifest::GetLastNamedDiskette() const
{
    // Keys that are not numbers from 1 to LAST_DISKETTE are ignored. With none at all, the result
    // is 0.
    long long nLast = 0;
    for (const CManifestLine& line : m_diskettes) {
        long long n = 0;
        if (ParseInteger(line.m_strKey, 1, LAST_DISKETTE, n) && n > nLast)
            nLast = n;
    }
    return static_cast<int>(nLast);
}

void CManifest::LoadUninstall(const CManifestLine& line, const std::string& strBase)
{
    std::vector<std::string> fields = SplitFields(line.m_strValue);
    // Exactly two non-empty fields are accepted: "Main | fin.exe" passes, while "Main" or "Main |
    // a | b" is refused.
    if (fields.size() != 2 || fields[0].empty() || fields[1].empty())
        Fail(line.m_nLine, "uninstall needs the group that installs the uninstaller and the finishing program: "
                           "GROUP | PATH");
    m_strUninstallGroup = Name(fields[0], line.m_nLine);
    m_strFinisher = Path(strBase, fields[1], line.m_nLine);
    m_nUninstallLine = line.m_nLine;
}

void CManifest::Load(const std::string& strPath)
{
    std::ifstream input(FileSystemPath(strPath), std::ios::binary);
    if (!input)
        throw std::runtime_error("cannot read the manifest " + strPath);
    // Binary mode keeps every byte as it is. A '\r' at the end of a line is removed later by Trim.
    std::string strText((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    size_t nSlash = strPath.find_last_of("/\\");
    std::string strBase = nSlash == std::string::npos ? std::string() : strPath.substr(0, nSlash + 1);

    // Today's editors write UTF-8; older ones the system's code page, which
    // is hardly ever well-formed UTF-8 once it leaves ASCII. A UTF-8 manifest
    // is read twice: first for the code page it names, then converting.
    const char kByteOrderMark[] = "\xEF\xBB\xBF";
    // compare on a text shorter than three bytes just reports a difference, so a short file is
    // handled as well.
    const bool bMarked = strText.compare(0, 3, kByteOrderMark) == 0;
    if (bMarked)
        strText.erase(0, 3);
    // Plain ASCII needs no conversion, so bUtf8 is set only for well-formed UTF-8 that goes beyond
    // ASCII.
    const bool bUtf8 = !IsAscii(strText) && IsUtf8(strText);
    // A marked file in plain ASCII is accepted. A marked file that is not well-formed UTF-8 is
    // refused.
    if (bMarked && !bUtf8 && !IsAscii(strText))
        throw std::runtime_error("the manifest " + strPath + " begins like UTF-8 but is not UTF-8 throughout");
    // In the first pass m_bFromUtf8 is false, so Name returns text unchanged. That pass serves to
    // find a code-page line, if there is one.
    m_nCodePage = SystemCodePage();
    Parse(strText, strBase);
    if (!bUtf8)
        return;
    const unsigned nCodePage = m_nCodePage;
    *this = CManifest();
    m_nCodePage = nCodePage;
    m_bFromUtf8 = true;
    Parse(strText, strBase);
}

std::string CManifest::Name(const std::string& strText, int nLine) const
{
    // Text changes only when the manifest is UTF-8 and the text goes beyond ASCII.
    if (!m_bFromUtf8 || IsAscii(strText))
        return strText;
    // With no code page at all, non-ASCII text cannot be converted, so the line is refused and the
    // message asks for code-page = N.
    if (m_nCodePage == 0)
        RefuseWithoutCodePage(nLine, strText);
    std::string strConverted;
    if (!Utf8ToCodePage(strText, m_nCodePage, strConverted))
        Fail(nLine, "\"" + strText + "\" has a character that code page " + std::to_string(m_nCodePage) +
                        " cannot hold, the code page the setup program reads names in");
    return strConverted;
}

std::string CManifest::Path(const std::string& strBase, const std::string& strText, int nLine) const
{
    // Natively file names are the UTF-8 bytes themselves; on Windows they
    // are opened in the system's code page, the medium's.
    return Relative(strBase, SystemCodePage() == 0 ? strText : Name(strText, nLine));
}

void CManifest::Parse(const std::string& strText, const std::string& strBase)
{
    std::istringstream input(strText);
    std::string strSection;
    std::vector<CManifestLine>* pLines = nullptr;
    CManifestItem* pItem = nullptr;
    std::string strLine;
    // Blank and comment lines are counted too, so line numbers match the ones an editor shows.
    for (int nLine = 1; std::getline(input, strLine); ++nLine) {
        strLine = Trim(WithoutComment(strLine));
        // A '#' at the start makes the whole line a comment.
        if (strLine.empty() || strLine[0] == '#')
            continue;
        if (strLine[0] == '[') {
            // For example, "[medium" is refused.
            if (strLine.back() != ']')
                Fail(nLine, "a section name must end with ']'");
            strSection = Trim(strLine.substr(1, strLine.size() - 2));
            // Each new section clears both targets, so key lines always go to the latest section.
            pLines = nullptr;
            pItem = nullptr;
            if (strSection == "destinations")
                pLines = &m_destinations;
            else if (strSection == "diskettes")
                pLines = &m_diskettes;
            else if (strSection == "groups")
                pLines = &m_groups;
            else if (strSection == "targets")
                pLines = &m_targets;
            else if (strSection.compare(0, 8, "archive ") == 0 || strSection.compare(0, 5, "file ") == 0) {
                CManifestItem item;
                // Only "archive " or "file " reach this point, so the first letter tells them
                // apart.
                item.m_bArchive = strSection[0] == 'a';
                item.m_strName = Name(Trim(strSection.substr(item.m_bArchive ? 8 : 5)), nLine);
                item.m_nLine = nLine;
                // The name is checked after conversion. A separator, a ':', a '|' or a '=' makes
                // it unusable as a file name on the medium.
                if (item.m_strName.empty() || item.m_strName.find_first_of("/\\:|=") != std::string::npos)
                    Fail(nLine, "not a file name for the medium: " + item.m_strName);
                m_items.push_back(item);
                // pItem is taken again after each push_back, because push_back may move the
                // elements of m_items.
                pItem = &m_items.back();
            } else if (strSection != "medium")
                Fail(nLine, "unknown section [" + strSection + "]");
            continue;
        }
        size_t nEqual = strLine.find('=');
        // A key line before the first section is refused. After [medium], strSection is set and
        // both pointers are null, so such lines go to the [medium] branch.
        if (nEqual == std::string::npos || strSection.empty())
            Fail(nLine, "expected \"key = value\" inside a section");
        CManifestLine line;
        line.m_strKey = Trim(strLine.substr(0, nEqual));
        // The split is at the first '=', so a value may itself contain '='.
        line.m_strValue = Trim(strLine.substr(nEqual + 1));
        line.m_nLine = nLine;
        if (line.m_strKey.empty())
            Fail(nLine, "empty key");
        long long n = 0;
        // List sections keep the converted key and value as they are, to be checked later, for
        // instance by CDestinationTable.
        if (pLines != nullptr) {
            line.m_strKey = Name(line.m_strKey, nLine);
            line.m_strValue = Name(line.m_strValue, nLine);
            pLines->push_back(line);
        } else if (pItem == nullptr) {
            if (line.m_strKey == "setup") {
                m_strSetup = Path(strBase, line.m_strValue, nLine);
                // The setup program's name on the medium comes from the same value, through
                // MemberName.
                m_strSetupName = Name(MemberName(line.m_strValue), nLine);
                m_nSetupLine = nLine;
            } else if (line.m_strKey == "diskette-size") {
                // A size is accepted from 0 to 0x7FFFFFFF bytes.
                if (!ParseInteger(line.m_strValue, 0, 0x7FFFFFFF, n))
                    Fail(nLine, "diskette-size must be a number of bytes, such as 1457664 (0 or no line: one "
                                "flat directory), not \"" + line.m_strValue + "\"");
                m_nDisketteSize = n;
                m_nDisketteSizeLine = nLine;
            } else if (line.m_strKey == "uninstall") {
                LoadUninstall(line, strBase);
            } else if (line.m_strKey == "code-page") {
                if (!ParseInteger(line.m_strValue, 1, 65535, n) || !IsKnownCodePage(static_cast<unsigned>(n)))
                    Fail(nLine, "code-page must be the number of a Windows code page, such as 1252 or 949, not \"" +
                                    line.m_strValue + "\"");
                // Files are opened and written under names in the system's
                // code page: a medium for another needs the native mkmedia.
                if (SystemCodePage() != 0 && n != SystemCodePage())
                    Fail(nLine, "this mkmedia builds media for code page " + std::to_string(SystemCodePage()) +
                                    ", its system's; build a medium for code page " + line.m_strValue +
                                    " on a system of that code page, or with the native mkmedia");
                // In the second pass the same line sets the same value, so the code page kept from
                // the first pass stays in force.
                m_nCodePage = static_cast<unsigned>(n);
            } else {
                Fail(nLine, "[medium] takes " + std::string(kMediumKeys) + ", not \"" + line.m_strKey + "\"");
            }
        } else if (line.m_strKey == "group") {
            pItem->m_strGroup = Name(line.m_strValue, nLine);
            pItem->m_nGroupLine = nLine;
        } else if (line.m_strKey == "text") {
            pItem->m_strText = Name(line.m_strValue, nLine);
        } else if (!pItem->m_bArchive && line.m_strKey == "source") {
            pItem->m_strSource = Path(strBase, line.m_strValue, nLine);
            pItem->m_nSourceLine = nLine;
        } else if (!pItem->m_bArchive && line.m_strKey == "destination") {
            if (!ParseInteger(line.m_strValue, -32768, 32767, n))
                Fail(nLine, "destination must be a number: " + line.m_strValue);
            // The range check keeps the value within a short before the cast.
            pItem->m_nDestination = static_cast<short>(n);
            pItem->m_nDestinationLine = nLine;
        } else if (pItem->m_bArchive && line.m_strKey == "member") {
            std::vector<std::string> fields = SplitFields(line.m_strValue);
            CManifestMember member;
            member.m_nLine = nLine;
            CPackRequest& request = member.m_request;
            // fields[0] is always there, because SplitFields returns at least one field.
            if (fields[0].empty())
                Fail(nLine, "member without a source file");
            request.m_strSource = Path(strBase, fields[0], nLine);
            request.m_strName = Name(MemberName(fields[0]), nLine);
            if (fields.size() > 1 && !ParseInteger(fields[1], -32768, 32767, n))
                Fail(nLine, "member destination must be a number: " + fields[1]);
            // n is used only when a second field exists and was parsed just above. Without one,
            // the destination is 0.
            request.m_nDestination = fields.size() > 1 ? static_cast<short>(n) : 0;
            if (fields.size() > 2 && fields[2] != "deflate" && fields[2] != "stored")
                Fail(nLine, "member method must be deflate or stored: " + fields[2]);
            // The method defaults to deflate unless the third field says "stored". The fourth
            // field, a note, is optional.
            request.m_bStored = fields.size() > 2 && fields[2] == "stored";
            request.m_strNote = fields.size() > 3 ? Name(fields[3], nLine) : std::string();
            pItem->m_members.push_back(member);
        } else {
            Fail(nLine, "[" + strSection + "] takes " + (pItem->m_bArchive ? kArchiveKeys : kFileKeys) + ", not \"" +
                            line.m_strKey + "\"");
        }
    }
}
