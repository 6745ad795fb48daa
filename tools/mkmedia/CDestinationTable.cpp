/*
 * Builds a table from the manifest's [destinations] lines, keyed by id, with each value split into
 * name | parent | path. The constructor adds every line and refuses a bad id, a bad parent, a
 * duplicate id, a path that is too long or a name that is too long. It then requires destination 0
 * and checks that every entry reaches a directory through its parents. The Refuse helpers throw,
 * so the first problem stops construction. RequireDefined and WarnOfAStrayFont then check the
 * destinations that files name.
 */
#include "CDestinationTable.h"

#include "CFilePath.h"
#include "CodePage.h"

#include <set>

namespace {

bool IsSystemDestination(long long nId)
{
    return nId == -2 || nId == -3 || nId == -4;
}

bool ParseDestinationId(const std::string& strText, long long& nId)
{
    // Ids are kept within the range of a short, the same range the manifest allows for a file's
    // destination.
    return ParseInteger(strText, -32768, 32767, nId);
}

} // namespace

CDestinationTable::CDestinationTable(const CManifest& manifest) : m_nCodePage(manifest.m_nCodePage)
{
    for (const CManifestLine& line : manifest.m_destinations)
        Add(line);
    if (m_entries.find(0) == m_entries.end())
        Refuse("[destinations] must define destination 0, the install folder");
    for (const auto& entry : m_entries)
        if (!Resolves(entry.first))
            RefuseAt(entry.second.m_nLine, "destination " + std::to_string(entry.first) +
                                               " cannot be resolved (no path, and no parent that leads to one)");
}

void CDestinationTable::Add(const CManifestLine& line)
{
    long long nId = 0;
    // -1 can never be a defined id: it is the value that means "no parent" here and "not
    // installed" for files.
    if (!ParseDestinationId(line.m_strKey, nId) || nId == -1)
        RefuseAt(line.m_nLine, "destination id must be a number other than -1: " + line.m_strKey);
    std::vector<std::string> fields = SplitFields(line.m_strValue);
    long long nParent = -1;
    // An empty parent field is allowed and means no parent. The parent is only checked here;
    // Resolves parses it again.
    if (fields.size() > 1 && !fields[1].empty() && !ParseDestinationId(fields[1], nParent))
        RefuseAt(line.m_nLine, "parent of destination " + line.m_strKey + " must be a number");
    // emplace keeps the first definition of an id. A second one is refused, and the message names
    // both lines.
    auto inserted = m_entries.emplace(nId, CEntry{fields, line.m_nLine});
    if (!inserted.second)
        RefuseLines(inserted.first->second.m_nLine, line.m_nLine, "both define destination " + std::to_string(nId));
    // What the installer would refuse: a directory beyond the path limit
    // (with the final backslash it adds), a name that no directory can have.
    std::string strPath = fields.size() > 2 ? fields[2] : std::string();
    // The limit counts the final backslash the installer adds: "C:\App" is measured as "C:\App\",
    // which is 7 characters.
    if (!strPath.empty() && strPath.back() != '\\' && strPath.back() != '/')
        strPath += '\\';
    if (strPath.size() > static_cast<size_t>(CFilePath::MAX_PATH_TEXT))
        RefuseAt(line.m_nLine, "the path of destination " + line.m_strKey + " is longer than the installer's limit of " +
                                   std::to_string(CFilePath::MAX_PATH_TEXT) + " characters");
    // fields[0] is always there, because SplitFields returns at least one field.
    if (fields[0].size() > static_cast<size_t>(CFilePath::MAX_COMPONENT))
        RefuseAt(line.m_nLine, "the name of destination " + line.m_strKey + " is longer than a directory name can be (" +
                                   std::to_string(CFilePath::MAX_COMPONENT) + " characters)");
}

bool CDestinationTable::Resolves(long long nId) const
{
    // seen stops a loop of parents. For example, 5 with parent 6 and 6 with parent 5, neither with
    // a path, returns false when 5 comes up a second time.
    std::set<long long> seen;
    for (;;) {
        if (nId == 0 || IsSystemDestination(nId))
            return true;
        auto found = m_entries.find(nId);
        if (found == m_entries.end() || !seen.insert(nId).second)
            return false;
        const std::vector<std::string>& fields = found->second.m_fields;
        // A path of its own ends the search. For example, "5 = data | 0 |" has no path, so the
        // search follows parent 0 and returns true.
        if (fields.size() > 2 && !fields[2].empty())
            return true;
        long long nParent = -1;
        // A missing or empty parent field, or parent -1, ends the chain without reaching a
        // directory.
        if (fields.size() < 2 || !ParseDestinationId(fields[1], nParent) || nParent == -1)
            return false;
        nId = nParent;
    }
}

// Ids -1, -2 and -3 pass without an entry. Any other id, -4 included, must have an entry in the
// table.
void CDestinationTable::RequireDefined(long long nId, int nLine, const std::string& strWhat) const
{
    // -1: not installed; -4, the temporary directory, takes no file.
    if (nId != -1 && nId != -2 && nId != -3 && m_entries.find(nId) == m_entries.end())
        RefuseAt(nLine, strWhat + " names destination " + std::to_string(nId) + ", which [destinations] does not define");
}

void CDestinationTable::WarnOfAStrayFont(const std::string& strName, long long nId, int nLine) const
{
    std::wstring strExtension, strFolder;
    // The extension is compared without regard to case, so ".TTF" is checked as well.
    if (nId == -1 || strName.size() < 4 || !CaselessKey(strName.substr(strName.size() - 4), 0, strExtension) ||
        strExtension != L".ttf")
        return;
    auto found = m_entries.find(nId);
    long long nParent = -1;
    if (found != m_entries.end()) {
        const std::vector<std::string>& fields = found->second.m_fields;
        // Only an entry named ttf in any case, with parent 0 and no path of its own, is accepted.
        // "7 = TTF | 0 |" passes, while "7 = ttf | 0 | C:\Fonts" is warned of, and so is an id
        // with no entry.
        if (CaselessKey(fields[0], m_nCodePage, strFolder) && strFolder == L"ttf" && fields.size() > 1 &&
            ParseDestinationId(fields[1], nParent) && nParent == 0 && (fields.size() < 3 || fields[2].empty()))
            return;
    }
    WarnAt(nLine, "the font " + strName + " goes to destination " + std::to_string(nId) +
                      ", not to ttf below destination 0 (a destination \"N = ttf | 0 |\"), the only folder whose "
                      "fonts the installer registers");
}
