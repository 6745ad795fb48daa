// What the removal tests share: a hand-written install log on a machine of
// the test's own, the collections read back from it as the Reading page
// reads them, and stand-ins for the application and the Removing page that
// record what the removal asked of them.
#pragma once

#include "CDestinationMap.h"
#include "CFilePath.h"
#include "CGroupMap.h"
#include "CTargetMap.h"
#include "CRemovalProgress.h"
#include "CUninstallSite.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

class CRecordingContext : public CUninstallSite
{
public:
    // Loads the collections from the log.
    CRecordingContext(const CFilePath& logPath, const CFilePath& programPath);

    const CDestinationMap& GetDestinations() const override { return m_destinations; }
    const CGroupMap& GetGroups() const override { return m_groups; }
    const CTargetMap& GetTargets() const override { return m_targets; }
    const CFilePath& GetLogPath() const override { return m_logPath; }
    const CString& GetGroupName() const override { return m_strGroupName; }
    const CFilePath& GetProgramPath() const override { return m_programPath; }
    void LeaveToFinisher() override { m_nLeftToFinisher++; }

    int m_nLeftToFinisher = 0;

private:
    CDestinationMap m_destinations;
    CGroupMap m_groups;
    CTargetMap m_targets;
    CFilePath m_logPath;
    CString m_strGroupName;
    CFilePath m_programPath;
};

// The Removing page: Cancel is pressed while the files of the given numbers
// (counted from 1) are shown; the questions are answered in turn.
class CRecordingPage : public CRemovalProgress
{
public:
    void ShowRemovingFile(LPCTSTR lpszPath) override;
    BOOL IsCancelRequested() const override { return m_bCancelRequested; }
    void ClearCancelRequest() override { m_bCancelRequested = FALSE; }
    BOOL ConfirmCancel() override;
    void FailRemoval() override;
    int GetNextPage() const override { return m_nNextPage; }

    std::set<size_t> m_cancelAtFiles;
    std::deque<bool> m_answers;
    std::vector<std::string> m_shown;
    std::vector<size_t> m_askedAtFiles;  // the number of the file shown when asked
    int m_nFailures = 0;
    int m_nNextPage = 1550;

private:
    BOOL m_bCancelRequested = FALSE;
};

void WriteText(const char* pszPath, const std::string& strText);
bool Exists(const char* pszPath);
// The SharedDLLs count of a path; -1 when there is no such value.
long GetSharedCount(const CString& strPath);
void SetSharedCount(const CString& strPath, DWORD dwCount);
// The system directory, ending with a backslash.
CString SystemDirectory();
