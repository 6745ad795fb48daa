// The destinations a removal would use, checked (SafeDestinations.h) before
// it changes anything.
#pragma once

#include "SafeDestinations.h"

#include <vector>

class CFilePath;
struct CJournalRecord;

// For the destinations the log names, and for those that the journal of an
// install ended from outside would bring into it when it is merged (its
// directories and its "destinations" records). A refused removal then
// leaves the log, the journal and the files they name as they were.
void CheckDestinationsToRecover(const CFilePath& installLog, const std::vector<CJournalRecord>& journal);
