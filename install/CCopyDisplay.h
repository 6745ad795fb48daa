// CCopyDisplay: what the copy run needs of the page that shows it. The run
// decides what to show and when (a few times a second while data is
// written, and at once before it waits for the user); the page only draws
// it and puts the run's questions to the user.
#pragma once

#include "Platform.h"

class CException;

class CCopyDisplay
{
public:
    CCopyDisplay(const CCopyDisplay&) = delete;
    CCopyDisplay& operator=(const CCopyDisplay&) = delete;

    // The bytes the whole run installs.
    virtual void SetTotal(DWORD dwTotal) = 0;
    // The source file being read, by its name on the medium.
    virtual void ShowSourceFile(LPCTSTR lpszName) = 0;
    // dwDone bytes of the total installed; lpszTarget, when not null, is
    // the file being written, nPercent of it so far.
    virtual void ShowProgress(DWORD dwDone, LPCTSTR lpszTarget, int nPercent) = 0;

    // The user pressed Cancel since the last answer.
    virtual BOOL IsCancelRequested() const = 0;
    // Asks whether to cancel the install: TRUE for yes. No withdraws the
    // request.
    virtual BOOL AskToCancel() = 0;
    // A source file could not be installed (e tells why): TRUE to go on
    // with the next source file, FALSE to give up the install.
    virtual BOOL ContinueAfterFailure(CException* e, LPCTSTR lpszSourceFile) = 0;

protected:
    CCopyDisplay() = default;
    virtual ~CCopyDisplay() = default;
};
