// The removal's view of the application: the collections read from the
// install log, the log, the program group and the running setup program.
#pragma once

#include "CFilePath.h"
#include "CUninstallSite.h"

class CUninstallContext : public CUninstallSite
{
public:
    CUninstallContext();

    const CDestinationMap& GetDestinations() const override;
    const CGroupMap& GetGroups() const override;
    const CTargetMap& GetTargets() const override;
    const CFilePath& GetLogPath() const override;
    const CString& GetGroupName() const override;
    const CFilePath& GetProgramPath() const override { return m_programPath; }
    // The application then hands off to the finishing program at its end.
    void LeaveToFinisher() override;
    BOOL IsSuccess() const override;
    // The Removed page then says what waits for the restart.
    void SetRestartNeeded() override;

private:
    CFilePath m_programPath;
};
