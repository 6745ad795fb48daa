// CMultiFileEntry: one member of an archive. It holds the member's header
// and is itself the output file the member is extracted into, so the counted
// write checksums the decoded bytes.
#pragma once

#include "CMultiFile.h"
#include "MultiFileEntryHeader.h"

class CMultiFileArchive;

class CMultiFileEntry : public CMultiFile
{
    DECLARE_DYNAMIC(CMultiFileEntry)
public:
    CMultiFileEntry();
    // Starts at the archive's first member.
    explicit CMultiFileEntry(const CMultiFileArchive* pArchive);
    ~CMultiFileEntry() override;

    // The next member's header from the archive: SIZE, or 0 at the end.
    UINT ReadHeader(CMultiFileArchive* pArchive);
    void SetOutputPath(LPCTSTR pszPath);
    // Creates the output file (CreateOutputFile) and restarts the write
    // count and checksum.
    void OpenOutput();
    // Finishes the output file: its data on the disk, the header's
    // last-write time set through the same handle, closed, then the
    // header's attribute byte where it differs from what a new file has.
    void CloseOutput();
    // Time, attributes and size of the plain file m_strName.
    void FillFromFile();

    // The final component of the member's name: what the installer writes.
    // Empty when nothing usable is left ("", ".", "..").
    CString GetFinalName() const { return FinalComponent(m_strName); }
    // The same for any path, with '\', '/' and ':' all taken as separators
    // (never the trail byte of a double-byte character).
    static CString FinalComponent(const CString& strPath);

protected:
    // The file m_szOutputPath, created (an existing one is truncated).
    virtual void CreateOutputFile();

public:
    LONG m_nOffset;
    char m_szOutputPath[MultiFileEntryHeader::NAME_SIZE];
    MultiFileEntryHeader m_header;
    CString m_strName;
    CString m_strNote;

private:
    void StampModificationTime();
    void ApplyAttributes() const;
};
