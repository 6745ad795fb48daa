// CInstallFile: installs one file, a member of an archive or a plain file
// read as if it were one. The data is decoded into a temporary file beside
// the target; the replace rule then puts it in place, keeps a newer copy
// that is already there, or leaves it for the next restart to replace a
// copy in use. Every file dealt with gets its line in the install log.
//
// A file that cannot be installed throws, and leaves nothing behind: no
// temporary file, no log line, no installed path in its target.
#pragma once

#include "CFilePath.h"
#include "CMultiFileEntry.h"

class CSourceFile;

class CInstallFile : public CMultiFileEntry
{
    DECLARE_DYNAMIC(CInstallFile)
public:
    explicit CInstallFile(CSourceFile* pSource);
    ~CInstallFile() override;

    // The member whose header this entry holds (the header of a plain file
    // as CSourceFile::CopyPlainFile fills it). Destination -1: its data is
    // only read past.
    void Install();

    // The steps of Install.
    // The target in the destination's directory (created if need be) and a
    // free temporary name beside it.
    void PrepareTarget();
    // A copy of the target that is already there; an empty path when none.
    // Destinations -2 and -3 look in the Windows directory, then in the
    // System directory.
    CFilePath FindExisting() const;
    // The replace rule, for the new file in m_temp.
    BOOL ShouldReplace(const CFilePath& existing) const;
    void PlaceFile();
    // The installed-file record destination|installed|replaced, and for
    // destination -3 one more use of the shared file.
    void WriteLogLine() const;
    // The target of the profile that names this file learns where it went.
    void UpdateTarget() const;

    CFilePath m_target;
    CFilePath m_temp;
    CSourceFile* m_pSource;  // not owned
    BOOL m_bInstalled = FALSE;
    BOOL m_bReplaced = FALSE;

    enum
    {
        DESTINATION_NONE = -1,
        DESTINATION_WINDOWS = -2,
        DESTINATION_SHARED = -3,
        TEMPORARY_NAME_ATTEMPTS = 1000
    };

private:
    // Reads past the member's stored data, into the next volume if need be.
    void SkipData();
    void RemoveTemporaryFile();
};
