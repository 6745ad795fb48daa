// CNameRegister: the names of one kind a medium gives (the files it installs,
// the files on its diskettes, its program items ...), each with the manifest
// line that gives it. Windows takes names that differ only in letter case for
// one, so they are compared as it compares them: by whole characters of the
// code page, never byte by byte, where a trail byte can look like a letter.
#pragma once

#include <map>
#include <string>

class CNameRegister
{
public:
    // A second name is refused as "lines A and B both <claim> "NAME"<reason>".
    CNameRegister(unsigned nCodePage, const char* pszClaim, const char* pszReason = "");

    // Refuses a name given already, and one that is no text in the code page.
    void Add(const std::string& strName, int nLine);
    // The line that gave the name, or 0.
    int LineOf(const std::string& strName) const;

private:
    std::wstring Key(const std::string& strName, int nLine) const;

    struct CEntry
    {
        std::string m_strName;
        int m_nLine;
    };
    unsigned m_nCodePage;
    const char* m_pszClaim;
    const char* m_pszReason;
    std::map<std::wstring, CEntry> m_names;
};
