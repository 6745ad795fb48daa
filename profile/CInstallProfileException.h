// The install profile (or, on the uninstall road, the install log) is missing
// or does not describe a usable set of destinations.
#pragma once

#include "CXException.h"

DECLARE_X_EXCEPTION(CInstallProfileException)

// The codes it is raised with; one message pair covers them all.
enum
{
    PROFILE_NO_DESTINATIONS = 0,          // "destinations" missing or without keys
    PROFILE_UNRESOLVED_DESTINATIONS = 1,  // a parent missing, without a path, or a cycle
    PROFILE_UNSAFE_DESTINATIONS = 2,      // the log's destinations would aim a removal at other places
    PROFILE_NAME_IN_TWO_DESTINATIONS = 3  // one file name of a group goes to two destinations
};
