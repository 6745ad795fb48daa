// Which of the journal's section records the install log may take in.
#pragma once

#include "JournalRecord.h"

extern const char kDestinationsSection[];
extern const char kGroupsSection[];
extern const char kTargetsSection[];
extern const char kTemporaryFilesSection[];

// A record of the log's sections that its loaders take as it stands: the
// section is one of the three a run writes, the loader of that section
// accepts the record, a destination is one a removal may use, and a group is
// not named like a section of the log's own.
BOOL IsLoggableSectionRecord(const CJournalRecord& record);
