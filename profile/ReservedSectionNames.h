// The sections of the install profile and the install log that are not a
// group's section of files: destinations, diskettes, groups, targets,
// license, Events and temporary files. A group named like one of them would
// mix its file records into that section, and a removal would read that
// section's records as files.
#pragma once

#include "CString.h"
#include "Platform.h"

// As the platform finds sections (ProfileKey).
BOOL IsReservedSectionName(const CString& strName);
// "destinations, diskettes, ...": the names as the profile and the log write
// them, for a message that names them.
CString ListReservedSectionNames();
