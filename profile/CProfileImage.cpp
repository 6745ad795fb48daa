/*
 * Keeps an INI text as a list of sections, each holding the lines from its header up to the next
 * header, with the lines before the first header as an unnamed section at index 0. SetText splits
 * the text and rebuilds the section index. A lookup goes through m_sectionIndex to a section, then
 * through that section's keyLines, built on first use, to a line. SetValue and FindOrAddSection
 * keep both indexes in step as they add lines and sections. Load and Save read the file whole, and
 * write a side file that ReplaceByMove puts in the file's place.
 */
#include "CProfileImage.h"

#include "ProfileKey.h"

#ifdef _WIN32
#include "CFile.h"
#include "ReplacingMove.h"
#endif

namespace
{
CString Trimmed(const CString& str)
{
    CString strTrimmed(str);
    strTrimmed.TrimLeft();
    strTrimmed.TrimRight();
    return strTrimmed;
}

// The name of a section header line, or FALSE for any other line.
BOOL ParseHeader(const CString& strLine, CString& strName)
{
    const CString strTrimmed = Trimmed(strLine);
    if (strTrimmed.IsEmpty() || strTrimmed[0] != '[')
        return FALSE;
    const int nClose = strTrimmed.ReverseFind(']');
    // Without a closing bracket the rest of the line is the name; with one, only what lies before
    // the last ']' is: "[ Files ] ; x" gives "Files".
    strName = Trimmed(nClose > 0 ? strTrimmed.Mid(1, nClose - 1) : strTrimmed.Mid(1));
    return TRUE;
}

BOOL ParseRecord(const CString& strLine, CString& strKey, CString& strValue)
{
    const int nEquals = strLine.Find('=');
    if (nEquals < 0)
        return FALSE;
    strKey = Trimmed(strLine.Left(nEquals));
    strValue = Trimmed(strLine.Mid(nEquals + 1));
    // A line with a blank key, such as "=x", is not a record.
    return !strKey.IsEmpty();
}
}

void CProfileImage::SetText(const CString& strText)
{
    m_sections.clear();
    // Index 0 always exists for the lines before the first header, even when the text begins with
    // a header.
    m_sections.emplace_back();
    m_bChanged = FALSE;
    const int nLength = strText.GetLength();
    for (int nStart = 0; nStart < nLength;)
    {
        int nEnd = nStart;
        while (nEnd < nLength && strText[nEnd] != '\n')
            nEnd++;
        CString strLine = strText.Mid(nStart, nEnd - nStart);
        // Lines end at LF and a trailing CR is dropped, so CR LF and LF texts parse alike; a text
        // ending in LF gives no empty last line, because the loop stops at nLength.
        if (!strLine.IsEmpty() && strLine[strLine.GetLength() - 1] == '\r')
            strLine = strLine.Left(strLine.GetLength() - 1);
        CString strName;
        if (ParseHeader(strLine, strName))
        {
            m_sections.emplace_back();
            m_sections.back().strName = strName;
        }
        // The header is stored as its section's first line, which is why ForEachRecord starts at
        // index 1.
        m_sections.back().lines.push_back(strLine);
        nStart = nEnd + 1;
    }
    IndexSections();
}

CString CProfileImage::GetText() const
{
    CString strText;
    for (const CSection& section : m_sections)
    {
        for (const CString& strLine : section.lines)
        {
            strText += strLine;
            strText += "\r\n";
        }
    }
    return strText;
}

void CProfileImage::ForEachRecord(
    LPCTSTR lpszSection, const std::function<void(const CString& strKey, const CString& strValue)>& fnRecord) const
{
    const CSection* pSection = FindSection(lpszSection);
    if (pSection == nullptr)
        return;
    for (size_t nLine = 1; nLine < pSection->lines.size(); nLine++)
    {
        CString strKey, strValue;
        if (ParseRecord(pSection->lines[nLine], strKey, strValue))
            fnRecord(strKey, strValue);
    }
}

BOOL CProfileImage::Lookup(LPCTSTR lpszSection, LPCTSTR lpszKey, CString& strValue) const
{
    const CSection* pSection = FindSection(lpszSection);
    if (pSection == nullptr)
        return FALSE;
    // The key index is built on first use; keyLines and bIndexed are mutable so that this also
    // works on a const section.
    IndexKeys(*pSection);
    const auto found = pSection->keyLines.find(ProfileKey(lpszKey));
    if (found == pSection->keyLines.end())
        return FALSE;
    CString strKey;
    return ParseRecord(pSection->lines[found->second], strKey, strValue);
}

void CProfileImage::SetValue(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue)
{
    CSection& section = FindOrAddSection(lpszSection);
    IndexKeys(section);
    const CString strLine = CString(lpszKey) + "=" + lpszValue;
    const std::wstring strKeyOfName = ProfileKey(lpszKey);
    const auto found = section.keyLines.find(strKeyOfName);
    if (found != section.keyLines.end())
    {
        CString strKey, strValue;
        ParseRecord(section.lines[found->second], strKey, strValue);
        // Writing back an unchanged value touches neither the line nor m_bChanged.
        if (strValue == lpszValue)
            return;
        section.lines[found->second] = strLine;
        m_bChanged = TRUE;
        return;
    }
    // After the section's last line that is not blank: a blank line before
    // the next header stays where it was.
    size_t nAt = section.lines.size();
    // nAt never drops below 1, so a new line stays after the header. For the lines header, "a=1",
    // blank, nAt ends at 2 and the key goes between "a=1" and the blank line.
    while (nAt > 1 && Trimmed(section.lines[nAt - 1]).IsEmpty())
        nAt--;
    section.lines.insert(section.lines.begin() + static_cast<std::ptrdiff_t>(nAt), strLine);
    // Every record line lies before nAt, because blank lines hold no key, so the indexes already
    // in keyLines stay right after the insert.
    section.keyLines[strKeyOfName] = nAt;
    m_bChanged = TRUE;
}

void CProfileImage::DeleteSection(LPCTSTR lpszSection)
{
    const CSection* pSection = FindSection(lpszSection);
    if (pSection == nullptr)
        return;
    // pSection points into m_sections, so its distance from data() is its index. The erase shifts
    // the later sections down, so the whole section index is rebuilt.
    m_sections.erase(m_sections.begin() + (pSection - m_sections.data()));
    IndexSections();
    m_bChanged = TRUE;
}

const CProfileImage::CSection* CProfileImage::FindSection(LPCTSTR lpszSection) const
{
    const auto found = m_sectionIndex.find(ProfileKey(lpszSection));
    return found != m_sectionIndex.end() ? &m_sections[found->second] : nullptr;
}

CProfileImage::CSection& CProfileImage::FindOrAddSection(LPCTSTR lpszSection)
{
    const CSection* pSection = FindSection(lpszSection);
    if (pSection != nullptr)
        return m_sections[static_cast<size_t>(pSection - m_sections.data())];
    // An image never given text has no section 0 yet. One is added first so that a named section
    // never sits at index 0, which IndexSections passes over.
    if (m_sections.empty())
        m_sections.emplace_back();
    m_sections.emplace_back();
    CSection& section = m_sections.back();
    section.strName = lpszSection;
    section.lines.push_back("[" + section.strName + "]");
    m_sectionIndex.emplace(ProfileKey(lpszSection), m_sections.size() - 1);
    m_bChanged = TRUE;
    return section;
}

void CProfileImage::IndexKeys(const CSection& section)
{
    // SetValue records each key it adds, so a section's index is built only once.
    if (section.bIndexed)
        return;
    // Index 0 is the header, except in the lines before the first one.
    for (size_t nLine = section.strName.IsEmpty() ? 0 : 1; nLine < section.lines.size(); nLine++)
    {
        CString strKey, strValue;
        if (ParseRecord(section.lines[nLine], strKey, strValue))
            section.keyLines.emplace(ProfileKey(strKey), nLine);
    }
    section.bIndexed = TRUE;
}

void CProfileImage::IndexSections()
{
    // Starting at 1 leaves section 0 out, so no name can reach the lines before the first header.
    m_sectionIndex.clear();
    // The first of two sections of one name is the one the platform reads.
    for (size_t nSection = 1; nSection < m_sections.size(); nSection++)
        m_sectionIndex.emplace(ProfileKey(m_sections[nSection].strName), nSection);
}

#ifdef _WIN32
namespace
{
// Where the new text is written before it takes the file's place.
CString NewTextPath(const CFilePath& file)
{
    return file.GetPath() + ".new";
}

// 0, or the system's error when the file cannot be read.
LONG ReadWholeFile(LPCTSTR lpszPath, CString& strText)
{
    CFile file;
    CFileException error;
    if (!file.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error))
        return error.m_lOsError;
    try
    {
        const DWORD dwLength = file.GetLength();
        // The buffer is sized from the file's length and released at the count actually read, so a
        // short read leaves no stray bytes.
        char* pText = strText.GetBufferSetLength(static_cast<int>(dwLength));
        const UINT nRead = file.Read(pText, dwLength);
        strText.ReleaseBuffer(static_cast<int>(nRead));
        file.Close();
        return 0;
    }
    catch (CException* e)
    {
        CExceptionGuard guard(e);
        return ERROR_READ_FAULT;
    }
}
}

BOOL CProfileImage::Load(const CFilePath& file)
{
    m_file = file;
    CString strText;
    const LONG lError = ReadWholeFile(file.GetPath(), strText);
    if (lError == ERROR_FILE_NOT_FOUND)
    {
        // No file: perhaps a replacement without a replacing move was ended
        // between deleting the file and renaming its complete new text.
        if (ReadWholeFile(NewTextPath(file), strText) != 0)
            strText.Empty();
    }
    else if (lError != 0)
    {
        // Any other read failure returns before SetText, so the image keeps its previous text.
        SetLastError(static_cast<DWORD>(lError));
        return FALSE;
    }
    SetText(strText);
    return TRUE;
}

BOOL CProfileImage::Save() const
{
    const CString strNewPath = NewTextPath(m_file);
    const CString strText = GetText();
    try
    {
        CFile newText(strNewPath, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary);
        newText.Write(strText, static_cast<UINT>(strText.GetLength()));
        newText.Close();
    }
    catch (CException* e)
    {
        CExceptionGuard guard(e);
        // The partly written new text is removed, so Load cannot later read it in the file's
        // place.
        DeleteFileA(strNewPath);
        SetLastError(static_cast<DWORD>(CFileException::OsErrorOf(e, ERROR_WRITE_FAULT)));
        return FALSE;
    }
    switch (ReplaceByMove(strNewPath, m_file.GetPath()))
    {
    case MOVE_DONE:
        return TRUE;
    case MOVE_TARGET_GONE:
        // The old file is gone: the new text is all there is, and Load
        // reads it.
        return FALSE;
    case MOVE_REFUSED:
        break;
    }
    // DeleteFileA may overwrite the last error, so the move's error is kept and restored for the
    // caller.
    const DWORD dwError = GetLastError();
    DeleteFileA(strNewPath);
    SetLastError(dwError);
    return FALSE;
}
#endif
