// The hand-off at the end of a successful removal: the setup program cannot
// delete itself nor its profile while it runs, so it starts the finishing
// program _iwdinst.exe of the system directory, names its profile to it and
// ends without waiting:
//   <system directory>\_iwdinst.exe /U /PP:<short path of the profile>
// The profile is the running program's own path with the extension "ini".
#pragma once

#include "CFilePath.h"

// Nothing is started when the profile's short form cannot be had (the file is
// gone): the finishing program would have nothing to go by.
void LaunchUninstallFinisher();

// The command line for a program path; empty when the profile's short form
// cannot be had.
CString FormatFinisherCommandLine(const CFilePath& programPath);
