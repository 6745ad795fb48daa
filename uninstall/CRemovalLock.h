// CRemovalLock: a removal holds the install journal (Velmopi.jnl beside the
// install log) for its whole run, as an install holds it while it copies:
// one setup program at a time changes the product. An install started while
// a removal runs is refused at its start, as a removal is while an install
// copies, with a sharing violation on the journal.
//
// Taking it is the removal's first step. Nothing is changed before the
// destinations are checked (CheckDestinationsToRecover): a refused removal
// leaves the log, the journal and every file as they were. Then what an
// install ended from outside left in the journal is merged into the log,
// with the temporary files it names settled, and the journal is taken again,
// empty, until the removal ends.
#pragma once

#include "CFilePath.h"
#include "CInstallJournal.h"

class CRemovalLock
{
public:
    explicit CRemovalLock(const CFilePath& installLog);
    // Lets go of the journal, and deletes it when it holds nothing: one
    // whose records could not go into the log stays for the next run.
    ~CRemovalLock();
    CRemovalLock(const CRemovalLock&) = delete;
    CRemovalLock& operator=(const CRemovalLock&) = delete;

    // Another setup program holding the journal throws CFileException*
    // (sharingViolation); unsafe destinations throw CInstallProfileException*
    // (PROFILE_UNSAFE_DESTINATIONS).
    void TakeAndRecover();

private:
    CFilePath m_installLog;
    CInstallJournal m_journal;
    BOOL m_bRecovered = FALSE;  // the journal went into the log
};
