// CCopyRun: the copy of an install, the work of the Copying page. It
// installs every selected record of the file list in install order, then
// creates the program items, and brings what it did into the install log:
//   1. the names of plain files are checked (one name in two destinations of
//      a group is a profile error, before anything is copied);
//   2. the install journal is started (an earlier run's journal merged
//      first) with the run's destinations, and with the log's sections;
//   3. every selected source file is installed (CSourceFile::Process, then
//      CInstallFile::Install for each file);
//   4. after the last one: the program items, and the final sections;
//   5. the journal is merged into the log, whether the copy ran to its end,
//      was cancelled or failed.
// It decides what the page shows and when; the page (CCopyDisplay) draws it
// and asks the user its questions.
#pragma once

#include "CFilePath.h"
#include "CInstallJournal.h"

#include <map>
#include <set>
#include <string>

class CCopyDisplay;
class CException;
class CGroup;
class CGroupMap;
class CInstallFile;
class CInstallSite;
class CSourceFileList;

class CCopyRun
{
public:
    CCopyRun(CInstallSite& site, CCopyDisplay& display);
    CCopyRun(const CCopyRun&) = delete;
    CCopyRun& operator=(const CCopyRun&) = delete;

    // The whole copy. TRUE when it ran to its end with the run still a
    // success; FALSE after a cancel or a failure the user did not go on
    // past. The sections go into the log only with bWriteLog. A profile
    // error, or a journal that another setup program holds, throws.
    BOOL Run(const CSourceFileList& files, const CGroupMap& groups, LPCTSTR lpszProgramGroup, BOOL bWriteLog);

    // What the source files and install files use while the run goes on.
    CInstallSite& GetSite() const { return m_site; }
    CInstallJournal& GetJournal() { return m_journal; }
    // 0 once the run's records are in the install log; otherwise the
    // system's error that kept them out (a read-only log, a full disk): they
    // then stay in the journal beside the log, which the next run merges
    // before anything else.
    LONG GetLogError() const { return m_lLogError; }
    // The destination's directory, made with its parents the first time the
    // run asks for it. An undefined destination throws
    // CInstallProfileException*, a directory that cannot be made
    // CFileException*.
    CFilePath PrepareDirectory(short nDestination);
    // The directory held nothing when the run first came to it: a file new
    // to it has no copy there to compare with or to replace.
    BOOL IsFreshDirectory(short nDestination) const { return m_freshDestinations.count(nDestination) != 0; }
    // The platform keeps moves for the restart (looked at once, when the
    // run starts, and set when the run hands a file over): only then may a
    // file have a pending replacement of an earlier install waiting for it.
    BOOL MayHavePendingReplacements() const { return m_bRestartMovesKept; }
    void NoteRestartMove() { m_bRestartMovesKept = TRUE; }
    // One file name of a group in one destination: the log keeps one record
    // per name and group, so the same name in another destination of the
    // group throws CInstallProfileException*.
    void ClaimFileName(const CGroup& group, const CString& strName, short nDestination);

    // The progress: bytes of finished files and records, and the file
    // being written (null between files).
    void AddDoneBytes(DWORD dwBytes) { m_dwDoneBytes += dwBytes; }
    CInstallFile* m_pCurrentFile = nullptr;

    // Called every 4096 bytes read and before each member: a few times a
    // second (and at once while a Cancel waits for its answer) it lets the
    // page's buttons work, asks a pending cancel and shows the progress. A
    // confirmed cancel fails the run and stops the decoding of the current
    // file.
    void HandleUserInputIfDue();
    // Shows the progress as it is now: the run is about to wait for the
    // user (a diskette, a question), who should see how far it got.
    void ShowProgressNow();
    // A source file failed: shown to the user, who may go on with the next.
    BOOL ContinueAfterFailure(CException* e, LPCTSTR lpszSourceFile);

    // Milliseconds between two looks at the user's input while a file is
    // written: more often than a person can see costs only time.
    enum { REFRESH_INTERVAL = 50 };

private:
    void StartJournal();
    void WriteSectionRecords(const CGroupMap& groups);

    CInstallSite& m_site;
    CCopyDisplay& m_display;
    CInstallJournal m_journal;
    LONG m_lLogError = 0;
    DWORD m_dwDoneBytes = 0;
    DWORD m_dwLastRefresh = 0;
    std::set<short> m_preparedDestinations;
    std::set<short> m_freshDestinations;
    BOOL m_bRestartMovesKept = FALSE;
    // Group and file name (as ProfileKey compares them) -> destination.
    std::map<std::wstring, short> m_claimedNames;
};
