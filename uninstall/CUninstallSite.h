// What the removal reads of the application's state: the collections that
// the Reading page loaded from the install log, the log itself, the program
// group, the running setup program and whether the run is still successful;
// and what it tells the application. The application implements it.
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
    // The run is still successful: no confirmed cancel, no confirmed close.
    virtual BOOL IsSuccess() const = 0;
    // Something of the product goes only at the next restart of Windows.
    virtual void SetRestartNeeded() = 0;

protected:
    ~CUninstallSite() = default;
};
