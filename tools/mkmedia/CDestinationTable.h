// CDestinationTable: the manifest's [destinations], checked as the installer
// will take them: every destination resolves to a directory within the
// installer's limits, and the files name only destinations it has.
#pragma once

#include "CManifest.h"

#include <map>
#include <string>
#include <vector>

class CDestinationTable
{
public:
    // Refuses a destination the installer could not take, naming its line.
    explicit CDestinationTable(const CManifest& manifest);

    // Refuses the line nLine, where strWhat names destination nId, when the
    // installer would have no directory for it.
    void RequireDefined(long long nId, int nLine, const std::string& strWhat) const;
    // The installer registers the fonts it finds in the folder ttf below
    // destination 0, and no others: a font anywhere else is warned of.
    void WarnOfAStrayFont(const std::string& strName, long long nId, int nLine) const;

private:
    struct CEntry
    {
        std::vector<std::string> m_fields;  // name | parent | path
        int m_nLine;
    };
    void Add(const CManifestLine& line);
    // A path, or a parent that leads to one (0 is the user's choice, -2 to -4
    // the system's).
    bool Resolves(long long nId) const;

    std::map<long long, CEntry> m_entries;
    unsigned m_nCodePage;
};
