// The page the removal runs on (Removing files): it shows the file being
// handled, holds the user's cancel request and asks the cancel question.
// The application's page implements it.
#pragma once

#include "CString.h"
#include "Platform.h"

#include <vector>

class CRemovalDisplay
{
public:
    virtual void ShowRemovingFile(LPCTSTR lpszPath) = 0;
    // Cancel was pressed and the question is still to be asked.
    virtual BOOL IsCancelRequested() const = 0;
    virtual void ClearCancelRequest() = 0;
    // TRUE when the user really wants to give up.
    virtual BOOL ConfirmCancel() = 0;
    // The run has failed: the page then leads to the Not-installed page.
    virtual void FailRemoval() = 0;
    // Installed files that could be neither deleted nor left to the restart:
    // they stay, with their records, for a removal run again.
    virtual void ReportFilesLeft(const std::vector<CString>& files) = 0;
    virtual int GetNextPage() const = 0;

protected:
    ~CRemovalDisplay() = default;
};
