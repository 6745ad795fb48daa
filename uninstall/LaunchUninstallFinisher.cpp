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
    const CString strShortProfile = GetShortPath(profile.GetPath());
    CFilePath finisher(CFilePath::SYSTEM_FOLDER);
    if (strShortProfile.IsEmpty() || finisher.GetPath().IsEmpty())
        return CString();
    finisher.SetFileName(kFinisherName);
    return finisher.GetPath() + " /U /PP:" + strShortProfile;
}

void LaunchUninstallFinisher()
{
    CFilePath program;
    program.SetToModulePath();
    const CString strCommandLine = FormatFinisherCommandLine(program);
    if (!strCommandLine.IsEmpty())
        WinExec(strCommandLine, SW_SHOW);
}
