// The destinations a removal takes from the install log decide where it
// deletes. A damaged or hand-edited log must not aim it at other places, so
// before anything is removed the log's destinations are checked:
//   - a path that is not absolute would be taken from the current directory;
//   - a drive's root, or the Windows, system or temporary directory itself
//     as a destination (id 0 or more), would have the product's file names
//     deleted among everyone's files (shared files without their counts);
//   - the fixed ids (-2 Windows, -3 system, -4 temporary directory) are the
//     machine's own; the log redefining them, or naming any other negative
//     id, would move those places.
#pragma once

#include <vector>

class CDestinationMap;
class CFilePath;
struct CJournalRecord;

// Throws CInstallProfileException* (PROFILE_UNSAFE_DESTINATIONS) when any
// destination is one of the above.
void CheckRemovalDestinations(const CDestinationMap& destinations);

// The same before a removal changes anything: for the destinations the log
// names, and for those that the journal of an install ended from outside
// would bring into it when it is merged (its directories and its
// "destinations" records). A refused removal then leaves the log, the
// journal and the files they name as they were.
void CheckDestinationsToRecover(const CFilePath& installLog, const std::vector<CJournalRecord>& journal);
