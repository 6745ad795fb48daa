// CInstallFile: installs one file, a member of an archive or a plain file
// read as if it were one. Its steps, in the order that lets a run ended from
// outside at any instant be merged into the log and removed
// (InstallJournalMerge.h):
//   1. the target: the destination's directory (made once in a run) and the
//      file's own name;
//   2. a temporary name beside the target, announced in the journal, and the
//      file created under it in the one call that finds the name free (a
//      file new to a directory that held nothing when the run came to it is
//      created under its own name instead: it has no copy to compare with,
//      and a rename in a large directory costs as much as the file);
//   3. the data written through it, its time set on the same handle, the file
//      closed, and its attributes set where a new file's are not right
//      (CMultiFileEntry::CloseOutput);
//   4. the installed-file record in the journal, before the file is placed;
//   5. one move into place, replacing an older copy; where a copy cannot be
//      replaced now, the hand-over to the restart instead; where a copy
//      there is not older, the temporary file deleted. Every copy that the
//      move would overwrite or that goes after it (for -2 and -3, the copy
//      in the other special folder) is judged first: one the rule keeps
//      keeps the new file out;
//   6. the journal told that the temporary file is settled.
// An older copy is never deleted before the new one is in place, and the new
// one is deleted only where nothing depends on it.
//
// A file that cannot be installed throws, and leaves nothing behind: no
// temporary file, no record that holds, no installed path in its target.
#pragma once

#include "CFilePath.h"
#include "CMultiFileEntry.h"

#include <vector>

class CCopyRun;
class CSourceFile;

class CInstallFile : public CMultiFileEntry
{
    DECLARE_DYNAMIC(CInstallFile)
public:
    CInstallFile(CSourceFile* pSource, CCopyRun& run);
    ~CInstallFile() override;

    // The member whose header this entry holds (the header of a plain file
    // as CSourceFile::CopyPlainFile fills it). Destination -1: its data is
    // only read past.
    void Install();

    // The steps of Install.
    void PrepareTarget();
    // Destination -2 or -3: a copy may stand in either special folder.
    BOOL IsWindowsOrShared() const;

    // A copy of the file that is already there.
    struct CExistingCopy
    {
        CFilePath path;
        DWORD dwAttributes = 0;
        BOOL bOwnPlace = FALSE;  // at the target itself
    };
    // The copies of the target that are already there: the target itself;
    // for destinations -2 and -3 the copies in the Windows directory, then in
    // the System directory (one folder's copy once, should both be one).
    std::vector<CExistingCopy> FindExisting() const;
    // The replace rule, for the new file in m_temp.
    BOOL ShouldReplace(const CFilePath& existing) const;
    void PlaceFile();
    // The target of the profile that names this file learns where it went.
    void UpdateTarget() const;

    CFilePath m_target;
    CFilePath m_temp;
    CSourceFile* m_pSource;  // not owned
    BOOL m_bInstalled = FALSE;
    BOOL m_bReplaced = FALSE;

    enum
    {
        TEMPORARY_NAME_ATTEMPTS = 1000
    };

protected:
    // Step 2: a free temporary name, claimed by creating the file.
    void CreateOutputFile() override;

private:
    // Reads past the member's stored data, into the next volume if need be.
    void SkipData();
    // The installed-file record destination|installed|replaced as the flags
    // are now; a later record of the same file takes its place.
    void WriteFileRecord();
    // The temporary copies of earlier installs that wait for the restart to
    // move onto the target and still exist; strShortTarget gets the
    // target's short spelling, which wininit.ini uses.
    std::vector<CFilePath> FindPendingCopies(CString& strShortTarget) const;
    // The rule keeps a copy there, or one that waits for the restart
    // (bPendingKept): the new copy goes.
    void KeepExisting(BOOL bPendingKept);
    void ReplaceExisting(const std::vector<CExistingCopy>& copies);
    // The copy in the other special folder, once the new one is in place:
    // deleted unless another product counts it.
    static void RemoveOtherCopy(const CExistingCopy& copy);
    void HandOverToRestart();
    // The temporary file is gone: in place, or deleted.
    void Settle();
    // A failed file: its record withdrawn and its temporary file deleted.
    void DiscardTemporaryFile();
    CString GetTemporaryName() const;

    CCopyRun& m_run;
    // Written under its own name (m_temp is m_target): new to a directory
    // that held nothing, the file has no copy to be compared with.
    BOOL m_bOwnName = FALSE;
    BOOL m_bTemporaryThere = FALSE;  // m_temp is this file's to delete
    BOOL m_bRecorded = FALSE;        // the journal holds its file record
};
