// CUninstallEngine: the work of the Removing files page. It undoes what the
// install log records, in this order: the fonts of the install folder, every
// group's installed files, the program items and their group, then the
// destination directories. Each file is shown on the page before it is
// handled, and the user's cancel request is answered there; a confirmed
// cancel only marks the run as failed, the removal still goes to its end.
//
// Everything is removed best effort: a file, a count or a directory that
// cannot be removed is passed over without a word.
//   - Files of the system directory (destination -3) are shared with other
//     programs: they lose one count of their shared use and stay.
//   - Read-only files are deleted all the same.
//   - A log entry whose destination the log does not define, or whose name
//     is not a plain file name, is skipped: it names no place of the install.
//   - The running setup program and its profile are left to the finishing
//     program, which deletes them once this program has ended.
//   - Directories go deepest first and only when empty, so a directory that
//     still holds something the install did not put there stays. The
//     Windows, system and temporary directories are never removed.
#pragma once

#include "CFilePath.h"

class CDestinationMap;
class CGroup;
class CGroupMap;
class CRemovalProgress;
class CUninstallSite;

class CUninstallEngine
{
public:
    CUninstallEngine(CUninstallSite& context, CRemovalProgress& page);

    // The whole removal; returns the page to show next.
    int RemoveAll();
    // Every group's files, as the log's sections list them, then the
    // program items.
    void RemoveGroups(const CGroupMap& groups, const CFilePath& logPath);
    void RemoveGroupFiles(const CGroup& group, const CFilePath& logPath);
    void RemoveLoggedFile(const CString& strFileName, short nDestination);
    // Shows the path and answers a pending cancel request.
    void ShowRemovalProgress(const CString& strPath);
    void RemoveDestinationDirs(const CDestinationMap& destinations);

private:
    void DeleteInstalledFile(const CFilePath& file);
    // The running program's profile is kept while the removal has not met the
    // program itself; without it there is no one to hand the profile to.
    void DeleteProfileUnlessHandedOver();

    CUninstallSite& m_context;
    CRemovalProgress& m_page;
    CFilePath m_ownProfile;       // the running program's profile
    BOOL m_bProgramMet = FALSE;   // the log holds the running program
    CFilePath m_loggedProfile;    // the log's entry for the profile; empty if none
};
