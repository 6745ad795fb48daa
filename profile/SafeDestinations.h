// Where a destination may lead. The destinations that a removal takes from
// the install log decide where it deletes, and those of an install journal
// where its merge settles files. A damaged, hand-edited or forged log or
// journal must not aim either at other places, so the destinations are
// checked first:
//   - a path that is not absolute would be taken from the current directory;
//   - a drive's root, or the Windows, system or temporary directory itself
//     as a destination (id 0 or more), would have the product's file names
//     deleted among everyone's files (shared files without their counts);
//   - the fixed ids (-2 Windows, -3 system, -4 temporary directory) are the
//     machine's own; the log redefining them, or naming any other negative
//     id, would move those places.
#pragma once

#include "Platform.h"

class CDestination;
class CDestinationMap;

// FALSE for a destination that is one of the above.
BOOL IsSafeDestination(const CDestination& destination);

// Throws CInstallProfileException* (PROFILE_UNSAFE_DESTINATIONS) when any
// destination is one of the above.
void CheckRemovalDestinations(const CDestinationMap& destinations);
