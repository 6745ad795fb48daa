// What the copy run's tests share: a page and an application site of the
// test's own, archives built with the medium builder's packer, and the run
// over the source files a test makes.
#pragma once

#include "CArchiveBuilder.h"
#include "CCopyDisplay.h"
#include "CCopyRun.h"
#include "CDestinationMap.h"
#include "CGroup.h"
#include "CGroupMap.h"
#include "CInstallFile.h"
#include "CInstallProfileException.h"
#include "CInstallSite.h"
#include "CSourceFile.h"
#include "CSourceFileList.h"
#include "CTargetMap.h"
#include "CXException.h"
#include "FaultPoint.h"
#include "InstallTestSupport.h"
#include "TemporaryFileName.h"
#include "TextOperations.h"

#include <functional>
#include <memory>
#include <set>

// The page: records what the run shows and answers its questions as the
// test says.
class CFakeDisplay : public CCopyDisplay
{
public:
    void SetTotal(DWORD dwTotal) override { m_dwTotal = dwTotal; }
    void ShowSourceFile(LPCTSTR lpszName) override { m_sourceFiles.push_back(lpszName); }
    void ShowProgress(DWORD dwDone, LPCTSTR lpszTarget, int nPercent) override
    {
        ++m_nShows;
        m_dwShownDone = dwDone;
        EXPECT_GE(nPercent, 0);
        EXPECT_LE(nPercent, 100);
        if (lpszTarget != nullptr)
            m_strShownTarget = lpszTarget;
        m_nShownPercent = nPercent;
    }
    BOOL IsCancelRequested() const override { return m_bCancelRequested; }
    BOOL AskToCancel() override
    {
        ++m_nCancelQuestions;
        m_bCancelRequested = m_bConfirmCancel;
        return m_bConfirmCancel;
    }
    BOOL ContinueAfterFailure(CException* e, LPCTSTR lpszSourceFile) override
    {
        std::unique_ptr<CXException> pConverted;
        const CXException* pX = AsXException(e, pConverted);
        CString strFailure;
        strFailure.Format("%s: %d (%s)", lpszSourceFile, pX->m_nCode, pX->GetRuntimeClass()->m_lpszClassName);
        m_failures.push_back(static_cast<const char*>(strFailure));
        return m_bContinue;
    }

    DWORD m_dwTotal = 0;
    std::vector<std::string> m_sourceFiles;
    int m_nShows = 0;
    DWORD m_dwShownDone = 0;
    CString m_strShownTarget;
    int m_nShownPercent = 0;
    BOOL m_bCancelRequested = FALSE;
    BOOL m_bConfirmCancel = FALSE;
    int m_nCancelQuestions = 0;
    BOOL m_bContinue = TRUE;
    std::vector<std::string> m_failures;
};

// What the application gives the engine: destinations 0 (dest\) and 1
// (dest\sub\), the Windows and System directories (win\ and sys\), the
// source directory, the log. Files are looked for in the source directory,
// then in the directory of the wanted diskette beside it (DISK02 ...), which
// then becomes the source directory.
class CFakeSite : public CInstallSite
{
public:
    CDestinationMap& GetDestinations() override { return m_destinations; }
    CTargetMap& GetTargets() override { return m_targets; }
    const CFilePath& GetSourceDirectory() const override { return m_sourceDirectory; }
    const CFilePath& GetInstallLog() const override { return m_log; }
    int GetLastDiskette() const override { return m_nLastDiskette; }
    BOOL IsSuccess() const override { return m_bSuccess; }
    void ClearSuccess() override { m_bSuccess = FALSE; }
    void SetRestartNeeded() override { m_bRestartNeeded = TRUE; }
    BOOL LocateSourceFile(LPCTSTR lpszFileName, int nDiskette) override
    {
        CString strCall;
        strCall.Format("%s@%d", lpszFileName, nDiskette);
        m_located.push_back(static_cast<const char*>(strCall));
        m_shownBeforeLocating.push_back(m_pDisplay->m_dwShownDone);
        if (m_strMissing == lpszFileName)
            return FALSE;
        if (FileExists(m_sourceDirectory.GetPath() + lpszFileName))
            return TRUE;
        CFilePath disk(m_sourceDirectory);
        disk.RemoveLastDirectory();
        CString strDisk;
        strDisk.Format("DISK%02d", nDiskette);
        disk.AppendDirectory(strDisk);
        if (!FileExists(disk.GetPath() + lpszFileName))
            return FALSE;
        m_sourceDirectory = disk;
        return TRUE;
    }

    CDestinationMap m_destinations;
    CTargetMap m_targets;
    CFilePath m_sourceDirectory;
    CFilePath m_log;
    BOOL m_bSuccess = TRUE;
    BOOL m_bRestartNeeded = FALSE;
    CString m_strMissing;  // a file the user does not provide
    int m_nLastDiskette = 99;
    std::vector<std::string> m_located;
    // How far the page had shown the run when each file was located: the
    // user sees that while the diskette is asked for.
    std::vector<DWORD> m_shownBeforeLocating;
    const CFakeDisplay* m_pDisplay = nullptr;
};

struct CMember {
    std::string strName;
    std::string strBytes;
    short nDestination;
    WORD wAttributes;
    LONG tModified;
};

constexpr LONG kTime = 870000000;  // 1997-07-27, in seconds since 1970

// The fault points the run passes, as a test sees them: fnPoint is called
// with each point's name while the test runs.
inline std::function<void(const char*)> g_fnFaultPoint;

inline void ObserveFaultPoint(const char* pszPoint)
{
    if (g_fnFaultPoint)
        g_fnFaultPoint(pszPoint);
}

class CopyEngineTest : public CTestDirectoryTest
{
protected:
    void SetUp() override
    {
        CTestDirectoryTest::SetUp();
        m_site.m_sourceDirectory = InDir("src\\");
        ASSERT_TRUE(CFilePath(InDir("src\\")).CreateDirectories(TRUE));
        m_site.m_destinations.SetPath(0, InDir("dest\\"));
        m_site.m_destinations.SetNameParent(1, "sub", 0);
        m_site.m_destinations.SetPath(CDestinationMap::WINDOWS_DIRECTORY, InDir("win\\"));
        m_site.m_destinations.SetPath(CDestinationMap::SYSTEM_DIRECTORY, InDir("sys\\"));
        m_site.m_destinations.ResolveAll();
        m_site.m_log = InDir("Velmopi.log");
        m_site.m_pDisplay = &m_display;
        m_group.m_bSelected = TRUE;
        g_pfnFaultPoint = ObserveFaultPoint;
    }
    void TearDown() override
    {
        g_pfnFaultPoint = nullptr;
        g_fnFaultPoint = nullptr;
        CTestDirectoryTest::TearDown();
    }

    // An archive of the members in the source directory; with a volume
    // size, in volumes DISK01\NAME, DISK02\... beside it. The stream offset
    // of every member's data.
    std::vector<long long> WriteArchive(const char* lpszName, const std::vector<CMember>& members,
                                        long long nVolumeSize = 0, BOOL bStored = FALSE)
    {
        CreateDirectoryA(InDir("pack"), nullptr);
        CArchiveBuilder builder(static_cast<const char*>(InDir("pack\\spool")));
        for (const CMember& member : members) {
            const CString strSource = InDir("pack\\") + member.strName.c_str();
            WriteBytes(strSource, member.strBytes);
            CPackRequest request;
            request.m_strSource = static_cast<const char*>(strSource);
            request.m_bStored = bStored;
            request.m_nDestination = member.nDestination;
            request.m_bGivenAttributes = TRUE;
            request.m_wAttributes = member.wAttributes;
            request.m_bGivenTime = TRUE;
            request.m_tModified = member.tModified;
            builder.Add(request);
        }
        std::vector<long long> cuts;
        if (nVolumeSize != 0)
            cuts = builder.PlanCuts([&](int) { return nVolumeSize; });
        builder.Write(cuts, [&](int nVolume) {
            CString strName(lpszName);
            strName.SetAt(strName.GetLength() - 1, static_cast<char>('1' + nVolume));
            CString strPath;
            if (nVolumeSize == 0) {
                strPath = InDir("src\\") + strName;
            } else {
                strPath.Format("%sDISK%02d\\", static_cast<const char*>(InDir("")), nVolume + 1);
                CreateDirectoryA(strPath, nullptr);
                strPath += strName;
            }
            return std::string(strPath);
        });
        std::vector<long long> offsets;
        long long nOffset = VOLUME_HEADER_SIZE;
        for (const CPackedMember& packed : builder.GetMembers()) {
            offsets.push_back(nOffset + MultiFileEntryHeader::SIZE);
            nOffset += MultiFileEntryHeader::SIZE + packed.m_header.dwStoredSize;
        }
        return offsets;
    }

    CSourceFile* MakeSource(const char* lpszName, int nType, int nSize, int nDestination = 0, int nDisk = 1)
    {
        CSourceFile* pSource = new CSourceFile(lpszName, nType, nSize, 1, nDisk, FALSE, nDestination, "", &m_group);
        m_files.InsertSorted(pSource);
        return pSource;
    }

    // The copy run over the sources made so far; TRUE when it ran to its end.
    BOOL Run()
    {
        CGroupMap groups;
        groups.LoadRecord(m_group.m_strName, "|Program|1|1|1");
        CCopyRun run(m_site, m_display);
        m_pRun = &run;
        const BOOL bCopied = run.Run(m_files, groups, "", TRUE);
        m_pRun = nullptr;
        EXPECT_EQ(run.m_pCurrentFile, nullptr);
        return bCopied;
    }

    CString LogLine(const char* lpszKey, const char* lpszSection = "Main") const
    {
        char szValue[512] = "";
        ::GetPrivateProfileStringA(lpszSection, lpszKey, "", szValue, sizeof szValue, m_site.m_log.GetPath());
        return szValue;
    }

    CFakeSite m_site;
    CFakeDisplay m_display;
    CGroup m_group{"Main"};
    CSourceFileList m_files;
    CCopyRun* m_pRun = nullptr;  // while Run runs
};
inline LONGLONG WriteTimeOf(const CString& strPath)
{
    LONGLONG nTime = 0;
    CFilePath(strPath).GetModificationTime(nTime);
    return nTime;
}
