// What the removal tests share: a hand-written install log on a machine of
// the test's own, the collections read back from it as the Reading page
// reads them, and stand-ins for the application and the Removing page that
// record what the removal asked of them.
#pragma once

#include "CDestinationMap.h"
#include "CFilePath.h"
#include "CGroupMap.h"
#include "CTargetMap.h"
#include "CRemovalDisplay.h"
#include "CUninstallSite.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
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
    BOOL IsSuccess() const override { return m_bSuccess; }
    void SetRestartNeeded() override { m_bRestartNeeded = TRUE; }

    int m_nLeftToFinisher = 0;
    BOOL m_bSuccess = TRUE;
    BOOL m_bRestartNeeded = FALSE;

private:
    CDestinationMap m_destinations;
    CGroupMap m_groups;
    CTargetMap m_targets;
    CFilePath m_logPath;
    CString m_strGroupName;
    CFilePath m_programPath;
};

// The Removing page: Cancel is pressed while the files of the given numbers
// (counted from 1) are shown; the questions are answered in turn. A confirmed
// cancel fails the run, as the page does; m_fnOnFile, when set, runs whenever
// a file is shown (the user doing something meanwhile).
class CRecordingPage : public CRemovalDisplay
{
public:
    explicit CRecordingPage(CRecordingContext& context) : m_context(context) {}

    void ShowRemovingFile(LPCTSTR lpszPath) override;
    BOOL IsCancelRequested() const override { return m_bCancelRequested; }
    void ClearCancelRequest() override { m_bCancelRequested = FALSE; }
    BOOL ConfirmCancel() override;
    void FailRemoval() override;
    void ReportFilesLeft(const std::vector<CString>& files) override
    {
        for (const CString& strFile : files)
            m_filesLeft.push_back(static_cast<LPCTSTR>(strFile));
    }
    int GetNextPage() const override { return m_nNextPage; }

    std::set<size_t> m_cancelAtFiles;
    std::deque<bool> m_answers;
    std::vector<std::string> m_shown;
    std::vector<size_t> m_askedAtFiles;  // the number of the file shown when asked
    int m_nFailures = 0;
    std::vector<std::string> m_filesLeft;
    int m_nNextPage = 1550;
    std::function<void(size_t nFile)> m_fnOnFile;

private:
    CRecordingContext& m_context;
    BOOL m_bCancelRequested = FALSE;
};

void WriteText(const char* pszPath, const std::string& strText);
bool Exists(const char* pszPath);
// The SharedDLLs count of a path; -1 when there is no such value.
long GetSharedCount(const CString& strPath);
void SetSharedCount(const CString& strPath, DWORD dwCount);
// A count as another product may keep it: a text value; "" when there is none.
void SetSharedCountText(const CString& strPath, const char* pszCount);
std::string GetSharedCountText(const CString& strPath);
// The keys of a section of an INI file, in file order.
std::vector<std::string> SectionKeys(const char* pszFile, const char* pszSection);
std::string ReadText(const char* pszPath);
// A plain string in place of the platform's list of delayed moves makes Wine
// refuse every delayed move; FALSE removes it again.
bool BlockDelayedMoves(bool bBlock);
// The system directory, ending with a backslash.
CString SystemDirectory();
