// CInstallSite: what the copy engine needs of the program that runs it: the
// destinations and targets of the install profile, the source medium, the
// install log and the run's two flags. The application object implements it
// and hands itself to the copy run; the engine never sees the application
// itself.
#pragma once

#include "CFilePath.h"

class CDestinationMap;
class CTargetMap;

class CInstallSite
{
public:
    CInstallSite(const CInstallSite&) = delete;
    CInstallSite& operator=(const CInstallSite&) = delete;

    virtual CDestinationMap& GetDestinations() = 0;
    virtual CTargetMap& GetTargets() = 0;
    // Where the source files are read from; LocateSourceFile may move it.
    virtual const CFilePath& GetSourceDirectory() const = 0;
    // TRUE once lpszFileName lies in the source directory: there already,
    // in the numbered directory of diskette nDiskette, or where the user
    // said when asked for the diskette. FALSE: the user cancelled.
    virtual BOOL LocateSourceFile(LPCTSTR lpszFileName, int nDiskette) = 0;
    // The last diskette the profile names (0: none). An archive whose data
    // runs on past it is damaged: there is no diskette to ask for.
    virtual int GetLastDiskette() const = 0;
    virtual const CFilePath& GetInstallLog() const = 0;
    // The run's success: TRUE until a failure or a confirmed cancel.
    virtual BOOL IsSuccess() const = 0;
    virtual void ClearSuccess() = 0;
    // A file waits for the next restart to take its place.
    virtual void SetRestartNeeded() = 0;

protected:
    CInstallSite() = default;
    virtual ~CInstallSite() = default;
};
