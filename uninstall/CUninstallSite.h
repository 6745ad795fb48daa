// What the removal reads of the application's state: the collections that
// the Reading page loaded from the install log, the log itself, the program
// group and the running setup program. The application implements it.
#pragma once

#include "CString.h"

class CDestinationMap;
class CFilePath;
class CGroupMap;
class CTargetMap;

class CUninstallSite
{
public:
    virtual const CDestinationMap& GetDestinations() const = 0;
    virtual const CGroupMap& GetGroups() const = 0;
    virtual const CTargetMap& GetTargets() const = 0;
    virtual const CFilePath& GetLogPath() const = 0;
    virtual const CString& GetGroupName() const = 0;
    // The setup program that runs the removal.
    virtual const CFilePath& GetProgramPath() const = 0;
    // The removal met the running program among the installed files and left
    // it, with its profile, to the finishing program (LaunchUninstallFinisher).
    virtual void LeaveToFinisher() = 0;

protected:
    ~CUninstallSite() = default;
};
