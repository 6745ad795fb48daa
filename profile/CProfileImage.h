// CProfileImage: an INI file read whole into memory, changed there section by
// section, and written back whole. The new text is written beside the file
// and then takes its place in one replacing move, so that the file on the
// disk is always the old one or the new one, never half of either, however
// this program ends.
//
// The platform's own INI writes rewrite the whole file for every key written
// (and, under Wine, look every key up in a list), which makes a section of n
// keys cost in the order of n squared; an image costs one read and one write.
//
// Lines the image does not change stay as they were, comments and all. Keys
// and sections are matched as the platform's profile functions match them
// (ProfileKey); a key or section given twice is changed where it first stands.
#pragma once

#include "CFilePath.h"
#include "CString.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class CProfileImage
{
public:
    // The text of an INI file (parsed as the platform reads one).
    void SetText(const CString& strText);
    // The text to write back: every line ended by CR LF.
    CString GetText() const;

    // Every key=value line of a section in file order, with key and value
    // trimmed as the platform trims them; lines without "=" are passed over.
    void ForEachRecord(LPCTSTR lpszSection,
                       const std::function<void(const CString& strKey, const CString& strValue)>& fnRecord) const;
    BOOL Lookup(LPCTSTR lpszSection, LPCTSTR lpszKey, CString& strValue) const;
    // The key's first line takes the new value; a new key goes at the end of
    // its section, a new section at the end of the text.
    void SetValue(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue);
    // Header and lines.
    void DeleteSection(LPCTSTR lpszSection);
    // A value or a section changed since the text was set.
    BOOL IsChanged() const { return m_bChanged; }

#ifdef _WIN32
    // The file's text; a file that is not there is an empty text. FALSE when
    // it cannot be read, with the system's error in GetLastError. A file a replacement did not finish on a system
    // without a replacing move (the file gone, its new text beside it) is
    // read from that new text.
    BOOL Load(const CFilePath& file);
    // The text into the file loaded. FALSE, and the file as it was, on any
    // failure, with the system's error in GetLastError.
    BOOL Save() const;
#endif

private:
    struct CSection
    {
        CString strName;             // empty for the lines before the first header
        std::vector<CString> lines;  // the header (if any) first
        // ProfileKey of a key -> index in lines of its first line; built on
        // demand.
        mutable std::unordered_map<std::wstring, size_t> keyLines;
        mutable BOOL bIndexed = FALSE;
    };

    const CSection* FindSection(LPCTSTR lpszSection) const;
    CSection& FindOrAddSection(LPCTSTR lpszSection);
    static void IndexKeys(const CSection& section);
    void IndexSections();

    std::vector<CSection> m_sections;
    std::unordered_map<std::wstring, size_t> m_sectionIndex;  // ProfileKey of a name -> index
    BOOL m_bChanged = FALSE;
#ifdef _WIN32
    CFilePath m_file;
#endif
};
