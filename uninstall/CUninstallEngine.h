// CUninstallEngine: the work of the Removing files page. It undoes what the
// install log records, in this order: the fonts of the install folder, every
// group's installed files, the program items and their group, then the
// destination directories. Each file is shown on the page before it is
// handled, and the user's cancel request is answered there.
//
// The removal stops, as the copy does, once the run is no longer successful
// (a confirmed cancel here, or a confirmed close of the background window):
// what is left stays, with the Uninstall entry, for a removal run again, and
// the page leads to the Not-installed page.
//
// Before anything is removed, the log's destinations are checked (see
// RemovalDestinations.h). Each log record whose work is done is dropped from
// the log (see CLoggedFileSection.h), so a removal run again never does it
// twice; a record that failed stays.
//
// Everything is removed best effort: a count or a directory that cannot be
// removed is passed over without a word. An installed file that can neither
// be deleted nor left to the restart keeps its record, the removal goes on
// with the others, and at its end the page names the files left and the run
// fails: the Uninstall entry stays for a removal run again.
//   - Files of the system directory (destination -3) are shared with other
//     programs: they lose one count of their shared use and stay. Their
//     record goes first, so a removal ended in between leaves one use too
//     many, never one too few.
//   - A file of the Windows directory (-2) that the install neither placed
//     nor replaced (the copy there was newer) is another product's: it stays.
//   - Read-only files are deleted all the same.
//   - A file in use (the plug-in in a running browser) is deleted at the next
//     restart, and so is each destination directory that it keeps from
//     being removed now: after the restart the product is gone.
//   - A log entry whose destination the log does not define, or whose name
//     is not a plain file name, is skipped: it names no place of the install.
//   - A log entry that names a folder is skipped too, and its record stays:
//     the install writes files only, so the folder is someone else's. It
//     is neither deleted nor handed to the restart as a file in use.
//   - A group named like one of the log's own sections ("destinations",
//     "Events", ...) is skipped: those sections hold no installed files.
//   - The running setup program and its profile are left to the finishing
//     program, which deletes them once this program has ended.
//   - Directories go deepest first and only when empty, so a directory that
//     still holds something the install did not put there stays. The
//     Windows, system and temporary directories are never removed.
#pragma once

#include "CFilePath.h"

#include <vector>

class CDestinationMap;
class CGroup;
class CGroupMap;
class CLoggedFileSection;
class CRemovalDisplay;
class CUninstallSite;

class CUninstallEngine
{
public:
    CUninstallEngine(CUninstallSite& context, CRemovalDisplay& page);

    // The whole removal; returns the page to show next. Destinations that
    // would aim it at other places throw CInstallProfileException* before
    // anything is removed.
    int RemoveAll();
    // Every group's files, as the log's sections list them, then the
    // program items.
    void RemoveGroups(const CGroupMap& groups, const CFilePath& logPath);
    void RemoveGroupFiles(const CGroup& group, const CFilePath& logPath);
    // The work of one record of the section; the record is dropped once done.
    void RemoveLoggedFile(CLoggedFileSection& section, int nRecord);
    // Shows the path and answers a pending cancel request.
    void ShowFileAndHandleUserInput(const CString& strPath);
    void RemoveDestinationDirs(const CDestinationMap& destinations);

private:
    BOOL IsStopped() const;
    // The install raised a path's count once, however many records of a
    // hand-edited log name it: it goes down once in a run.
    BOOL WasCountLowered(const CString& strPath) const;
    // The full path of a logged file; empty when the entry names no place of
    // the install.
    CFilePath LocateLoggedFile(const CString& strFileName, short nDestination) const;
    // TRUE once the file is gone, or goes at the next restart.
    BOOL DeleteInstalledFile(const CFilePath& file);
    BOOL DeleteAtNextRestart(const CString& strPath);
    // Something below the directory goes at the next restart.
    BOOL HoldsDeletedAtRestart(const CFilePath& directory) const;
    // The running program's profile is kept while the removal has not met the
    // program itself; without it there is no one to hand the profile to.
    void DeleteProfileUnlessHandedOver();

    CUninstallSite& m_context;
    CRemovalDisplay& m_page;
    CFilePath m_ownProfile;       // the running program's profile
    BOOL m_bProgramMet = FALSE;   // the log holds the running program
    CFilePath m_loggedProfile;    // the log's entry for the profile; empty if none
    std::vector<CString> m_deletedAtRestart;
    std::vector<CString> m_loweredCounts;
    std::vector<CString> m_filesLeft;  // neither deleted nor left to the restart
};
