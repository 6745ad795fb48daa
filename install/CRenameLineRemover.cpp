/*
 * Rewrites a text file line by line through CTextFileRewriter, leaving out picked lines of its
 * [rename] section and collecting their sources.
 */
#include "CRenameLineRemover.h"

CRenameLineRemover::CRenameLineRemover(LPCTSTR pszPath) : CTextFileRewriter(pszPath) {}

CRenameLineRemover::~CRenameLineRemover() = default;

void CRenameLineRemover::RemoveLines(const CPicker& fnPick, std::vector<CString>& rSources)
{
    m_fnPick = fnPick;
    m_pSources = &rSources;
    // Cleared so that each call starts outside any section.
    m_strCurrentSection.Empty();
    OpenFiles(m_path.GetPath());
    Run();
}

BOOL CRenameLineRemover::ProcessLine()
{
    CString strLine(m_strLine);
    strLine.TrimLeft();
    strLine.TrimRight();
    if (!strLine.IsEmpty() && strLine[0] == '[')
    {
        const int nEnd = strLine.ReverseFind(']');
        // Without a closing bracket the rest of the line is the name: "[rename" gives "rename", as
        // "[rename]" does.
        m_strCurrentSection = strLine.Mid(1, (nEnd > 0 ? nEnd : strLine.GetLength()) - 1);
        return TRUE;
    }
    const int nEquals = strLine.Find('=');
    // Lines without '=' and lines of any other section are kept.
    if (nEquals < 0 || m_strCurrentSection.CompareNoCase("rename") != 0)
        return TRUE;
    CString strDestination = strLine.Left(nEquals);
    strDestination.TrimRight();
    CString strSource = strLine.Mid(nEquals + 1);
    strSource.TrimLeft();
    if (!m_fnPick(strDestination, strSource))
        return TRUE;
    m_pSources->push_back(strSource);
    // A line left out is a change: the rewritten file takes the old one's place.
    m_bChanged = TRUE;
    // FALSE leaves this line out of the rewritten file.
    return FALSE;
}
