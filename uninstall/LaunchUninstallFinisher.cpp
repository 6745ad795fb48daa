/*
 * Builds the finisher's command line from the running program's path and starts it without
 * waiting; FormatFinisherCommandLine can also be called on its own for any program path.
 */
#include "LaunchUninstallFinisher.h"

#include "SameFile.h"

namespace
{
const char kFinisherName[] = "_iwdinst.exe";
}

CString FormatFinisherCommandLine(const CFilePath& programPath)
{
    CFilePath profile(programPath);
    profile.SetExtension("ini");
    CString strProfile = GetShortPath(profile.GetPath());
    // Where the platform gives no short form (a folder on a server, under
    // Wine), the full path.
    if (strProfile.IsEmpty() && profile.Exists())
        strProfile = profile.GetPath();
    CFilePath finisher(CFilePath::SYSTEM_FOLDER);
    // No profile to name, or no system folder to hold the finisher: the empty line tells
    // LaunchUninstallFinisher to start nothing.
    if (strProfile.IsEmpty() || finisher.GetPath().IsEmpty())
        return CString();
    finisher.SetFileName(kFinisherName);
    return finisher.GetPath() + " /U /PP:" + strProfile;
}

void LaunchUninstallFinisher()
{
    CFilePath program;
    program.SetToModulePath();
    const CString strCommandLine = FormatFinisherCommandLine(program);
    if (!strCommandLine.IsEmpty())
        WinExec(strCommandLine, SW_SHOW);
}
