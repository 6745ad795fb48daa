#include "LaunchUninstallFinisher.h"

#include <vector>

namespace
{
const int kSystemFolder = 2;
const char kFinisherName[] = "_iwdinst.exe";

// The short (8.3) form; empty when the file does not exist. The short form
// may be longer than the long one (a folder "x y" becomes "X_Y~~R0B"), so
// the buffer is sized by the platform's answer.
CString GetShortPath(const CString& strPath)
{
    const DWORD dwSize = GetShortPathNameA(strPath, nullptr, 0);
    if (dwSize == 0)
        return CString();
    std::vector<char> buffer(dwSize + 1, '\0');
    const DWORD dwLength = GetShortPathNameA(strPath, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (dwLength == 0 || dwLength >= buffer.size())
        return CString();
    return CString(buffer.data());
}
}

CString FormatFinisherCommandLine(const CFilePath& programPath)
{
    CFilePath profile(programPath);
    profile.SetExtension("ini");
    const CString strShortProfile = GetShortPath(profile.GetPath());
    CFilePath finisher(kSystemFolder);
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
