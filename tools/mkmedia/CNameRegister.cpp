/*
 * Keeps the names of one kind with the line that gave each, keyed by their caseless form from
 * CaselessKey. Add refuses a second name with the same key, and LineOf finds a name however it is
 * cased.
 */
#include "CNameRegister.h"

#include "CManifest.h"
#include "CodePage.h"

CNameRegister::CNameRegister(unsigned nCodePage, const char* pszClaim, const char* pszReason)
    : m_nCodePage(nCodePage), m_pszClaim(pszClaim), m_pszReason(pszReason)
{
}

std::wstring CNameRegister::Key(const std::string& strName, int nLine) const
{
    std::wstring strKey;
    if (CaselessKey(strName, m_nCodePage, strKey))
        return strKey;
    // ASCII names always get a key, so only non-ASCII names reach these refusals; the first one is
    // taken when no code page is set.
    if (m_nCodePage == 0)
        RefuseWithoutCodePage(nLine, strName);
    RefuseAt(nLine, "\"" + strName + "\" is not text in code page " + std::to_string(m_nCodePage));
}

void CNameRegister::Add(const std::string& strName, int nLine)
{
    // emplace keeps the first entry for a key, so on a duplicate inserted.first holds the first
    // name and line, which the message quotes.
    auto inserted = m_names.emplace(Key(strName, nLine), CEntry{strName, nLine});
    if (inserted.second)
        return;
    const CEntry& first = inserted.first->second;
    std::string strText = "both " + std::string(m_pszClaim) + " \"" + first.m_strName + "\"";
    // For example, "Readme.txt" after "README.TXT" adds the note on letter case, since the bytes
    // differ but the keys match.
    if (strName != first.m_strName)
        strText += " (written \"" + strName + "\" on line " + std::to_string(nLine) +
                   ": letter case does not tell names apart)";
    RefuseLines(first.m_nLine, nLine, strText + m_pszReason);
}

int CNameRegister::LineOf(const std::string& strName) const
{
    std::wstring strKey;
    // A name that gets no key here cannot have been added, so this returns 0 instead of refusing
    // as Key does.
    if (!CaselessKey(strName, m_nCodePage, strKey))
        return 0;
    auto found = m_names.find(strKey);
    return found == m_names.end() ? 0 : found->second.m_nLine;
}
