// The install journal (CInstallJournal) merged into the install log.
//
// Every temporary file the journal names is settled first, by what its
// records and the disk show:
//   - no installed-file record: the file was not finished; it is deleted;
//   - a record of a file moved into place: it counts once the temporary file
//     is gone. A temporary file still there beside its target means the move
//     did not happen (the file is deleted, the record dropped); one whose
//     target is gone as well is moved into place now;
//   - a record of a kept copy: it counts, and the temporary file is deleted;
//   - a record of a replacement at the restart: it counts, and the
//     temporary file is handed to the restart if that hand-over may not have
//     been completed; it is never deleted.
// Then, in one write of the log (CProfileImage):
//   - the run's "destinations" and "groups" (and, from a run that copied to
//     its end, "targets") go in, unless the run never finished and the log
//     names another install folder (destination 0): the log then stays with
//     the install it describes;
//   - the installed-file records go into their groups' sections, each only
//     where the log's destination has the directory the run used; a record
//     that a file was kept never replaces an earlier record of the same file
//     that says it was installed;
//   - "temporary files" keeps the temporary files that could not be deleted,
//     for the next run to try again.
// Last, the shared counts of the system directory's files are raised, each
// announced in the journal with the count it had, so that a merge done again
// raises none twice. Only then is the journal discarded: a merge ended from
// outside at any point can simply be done again.
#pragma once

#include "CFilePath.h"

class CDestinationMap;
class CInstallJournal;

// Merges the open journal into the log and discards it: 0. When the log
// cannot be read or written the journal is kept, for a later run, and the
// system's error that stopped the merge is returned. pRunDestinations: the
// destinations of the run that wrote the journal, when it is this process's
// own; null for a journal that an earlier run left.
LONG MergeInstallJournal(CInstallJournal& journal, const CFilePath& installLog,
                         const CDestinationMap* pRunDestinations);

// What an earlier run left: its journal merged, and the temporary files the
// log names deleted. Called by every run before it reads the log. While
// another setup program holds the journal it throws CFileException*
// (sharingViolation): that program is about to change the log.
void RecoverInstallJournal(const CFilePath& installLog);
