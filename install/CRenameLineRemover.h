// CRenameLineRemover: takes lines out of the [rename] section of a
// wininit.ini, where Windows 95 keeps the moves to make at the next restart
// (destination=source). A predicate picks the lines; every other line of the
// file stays as it is. Section names are compared without regard to case.
#pragma once

#include "CTextFileRewriter.h"

#include <functional>
#include <vector>

class CRenameLineRemover : public CTextFileRewriter
{
public:
    // Destination and source of one line, without the blanks around them.
    typedef std::function<BOOL(const CString& strDestination, const CString& strSource)> CPicker;

    explicit CRenameLineRemover(LPCTSTR pszPath);
    ~CRenameLineRemover() override;

    // Removes the lines fnPick picks; their sources go to rSources. A file
    // that cannot be rewritten throws CFileException* and stays as it was.
    void RemoveLines(const CPicker& fnPick, std::vector<CString>& rSources);

protected:
    BOOL ProcessLine() override;

private:
    CPicker m_fnPick;
    std::vector<CString>* m_pSources = nullptr;
    CString m_strCurrentSection;
};
