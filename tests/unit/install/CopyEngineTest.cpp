// The copy engine on real files: CSourceFile::Process installs a plain file
// or the members of an archive built here, through an application site and a
// Copying page of the test's own. Failures are answered in the real error
// dialog from a second thread, as a user answers them.
#include "CArchiveBuilder.h"
#include "CCopyProgress.h"
#include "CDestinationMap.h"
#include "CGroup.h"
#include "CInstallFile.h"
#include "CInstallSite.h"
#include "CSourceFile.h"
#include "CTargetMap.h"
#include "GuiDriver.h"
#include "InstallTestSupport.h"
#include "TextOperations.h"
#include "resource.h"

#include <atomic>
#include <functional>
#include <set>
#include <thread>

namespace {

// The Copying page: counts what the engine tells it and notes the
// temporary files it sees being written.
class CFakePage : public CCopyProgress
{
public:
    void UpdateProgress() override
    {
        ++m_nSteps;
        m_temporaries.insert(static_cast<const char*>(m_pCurrentFile->m_temp.GetPath()));
        if (m_fnOnStep)
            m_fnOnStep(*m_pCurrentFile);
    }
    // What the page showed last before the copy waited for the user.
    void ShowProgress() override
    {
        ++m_nShows;
        m_dwShownWritten = m_pCurrentFile != nullptr ? static_cast<DWORD>(m_pCurrentFile->m_nWritten) : 0;
    }
    void AddDoneBytes(const CInstallFile& file) override { m_nDoneBytes += file.m_header.dwExpandedSize; }
    void AddDoneBytes(const CSourceFile& sourceFile) override { m_nDoneBytes += static_cast<DWORD>(sourceFile.m_nSize); }
    void FailInstall() override { ++m_nFailures; }

    int m_nSteps = 0;
    int m_nShows = 0;
    DWORD m_dwShownWritten = 0;
    DWORD m_nDoneBytes = 0;
    int m_nFailures = 0;
    std::set<std::string> m_temporaries;
    std::function<void(CInstallFile&)> m_fnOnStep;
};

// What the application gives the engine: destinations 0 (dest\) and 1
// (dest\sub\), the source directory, the log. Files are looked for in the
// source directory, then in the directory of the wanted diskette beside it
// (DISK02 ...), which then becomes the source directory.
class CFakeSite : public CInstallSite
{
public:
    CDestinationMap& GetDestinations() override { return m_destinations; }
    CTargetMap& GetTargets() override { return m_targets; }
    const CFilePath& GetSourceDirectory() const override { return m_sourceDirectory; }
    const CFilePath& GetInstallLog() const override { return m_log; }
    BOOL IsSuccess() const override { return m_bSuccess; }
    void ClearSuccess() override { m_bSuccess = FALSE; }
    void SetRestartNeeded() override { m_bRestartNeeded = TRUE; }
    BOOL LocateSourceFile(LPCTSTR lpszFileName, int nDiskette) override
    {
        CString strCall;
        strCall.Format("%s@%d", lpszFileName, nDiskette);
        m_located.push_back(static_cast<const char*>(strCall));
        m_shownBeforeLocating.push_back(m_pPage->m_dwShownWritten);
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
    std::vector<std::string> m_located;
    // How far the page had shown the file being written when each file was
    // located: the user sees that while the diskette is asked for.
    std::vector<DWORD> m_shownBeforeLocating;
    const CFakePage* m_pPage = nullptr;
};

struct CMember {
    std::string strName;
    std::string strBytes;
    short nDestination;
    WORD wAttributes;
    LONG tModified;
};

const LONG kTime = 870000000;  // 1997-07-27, in seconds since 1970

// The error report the engine shows, answered with a button; the message and
// the error information line it showed.
struct CReport {
    CString strMessage;
    CString strInfo;
    int nShown = 0;
};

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
        m_site.m_destinations.ResolveAll();
        m_site.m_log = InDir("Velmopi.log");
        m_group.m_bSelected = TRUE;
        g_pCopyPage = &m_page;
        m_site.m_pPage = &m_page;
    }
    void TearDown() override
    {
        g_pCopyPage = nullptr;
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
        m_sources.emplace_back(new CSourceFile(lpszName, nType, nSize, 1, nDisk, FALSE, nDestination, "", &m_group));
        return m_sources.back().get();
    }

    // Process on this thread; the error reports it shows answered with nButton.
    CReport Process(CSourceFile& source, int nButton = IDOK)
    {
        CReport report;
        std::atomic<bool> bDone(false);
        std::thread user([&] {
            const CGuiDriver driver(::GetCurrentProcessId());
            while (!bDone) {
                HWND hReport = driver.WaitForDialog("Warning", 0, nullptr, 100);
                if (hReport == nullptr)
                    continue;
                ++report.nShown;
                report.strMessage = CGuiDriver::GetControlText(hReport, IDC_ERROR_MESSAGE);
                report.strInfo = CGuiDriver::GetControlText(hReport, IDC_ERROR_INFO);
                CGuiDriver::Click(hReport, nButton);
                driver.WaitForWindowGone(hReport);
            }
        });
        source.Process(m_page);
        bDone = true;
        user.join();
        return report;
    }

    CString LogLine(const char* lpszKey) const
    {
        char szValue[64] = "";
        ::GetPrivateProfileStringA("Main", lpszKey, "", szValue, sizeof szValue, m_site.m_log.GetPath());
        return szValue;
    }

    CFakeSite m_site;
    CFakePage m_page;
    CGroup m_group{"Main"};
    std::vector<std::unique_ptr<CSourceFile>> m_sources;
};

LONGLONG WriteTimeOf(const CString& strPath)
{
    LONGLONG nTime = 0;
    CFilePath(strPath).GetModificationTime(nTime);
    return nTime;
}

TEST_F(CopyEngineTest, ArchiveInstallsEveryMemberWithItsTimeAttributesAndLogLine)
{
    const std::string strBig = NoiseBytes(20000, 1);
    const std::string strText = TextBytes(30000, 't');
    WriteArchive("DATA.Z01", {{"npdvi.dll", strBig, 0, 0x20, kTime},
                              {"help.txt", strText, 0, 0x20, kTime},
                              {"skipped.txt", "not installed", -1, 0x20, kTime},
                              {"read.me", "read me", 1, 0x23, kTime + 2},  // read-only, hidden, archive
                              {"empty.dat", "", 0, 0x20, kTime}});
    m_site.m_targets.Add(new CTarget("NPDVI.DLL"));
    CSourceFile& archive = *MakeSource("DATA.Z01", CSourceFile::TYPE_ARCHIVE, 20007);

    EXPECT_EQ(Process(archive).nShown, 0);

    EXPECT_EQ(FilesBelow(InDir("dest\\")),
              (std::set<std::string>{"empty.dat", "help.txt", "npdvi.dll", "sub\\read.me"}));
    EXPECT_EQ(ReadBytes(InDir("dest\\npdvi.dll")), strBig);
    EXPECT_EQ(ReadBytes(InDir("dest\\help.txt")), strText);
    EXPECT_EQ(ReadBytes(InDir("dest\\sub\\read.me")), "read me");
    EXPECT_EQ(ReadBytes(InDir("dest\\empty.dat")), "");
    EXPECT_EQ(WriteTimeOf(InDir("dest\\npdvi.dll")), kTime);
    EXPECT_EQ(WriteTimeOf(InDir("dest\\sub\\read.me")), kTime + 2);
    EXPECT_EQ(::GetFileAttributesA(InDir("dest\\sub\\read.me")), 0x23u);
    EXPECT_EQ(::GetFileAttributesA(InDir("dest\\npdvi.dll")), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));

    EXPECT_STREQ(LogLine("npdvi.dll"), "0|1|0");
    EXPECT_STREQ(LogLine("read.me"), "1|1|0");
    EXPECT_STREQ(LogLine("empty.dat"), "0|1|0");
    EXPECT_STREQ(LogLine("skipped.txt"), "");
    EXPECT_STREQ(m_site.m_targets.Lookup("npdvi.dll")->m_installedPath.GetPath(), InDir("dest\\npdvi.dll"));

    EXPECT_TRUE(m_site.m_bSuccess);
    EXPECT_EQ(m_page.m_nFailures, 0);
    EXPECT_EQ(m_page.m_pCurrentFile, nullptr);
    EXPECT_EQ(m_page.m_nDoneBytes, 20000u + 30000 + 13 + 7);
    EXPECT_EQ(m_site.m_located, std::vector<std::string>{"DATA.Z01@1"});
    EXPECT_FALSE(archive.IsOpen());

    // Progress came every 4096 bytes read; the data went first into a file
    // of eight hexadecimal digits with the target's extension, beside it.
    EXPECT_GE(m_page.m_nSteps, 2);
    CString strTemporary;
    for (const std::string& strSeen : m_page.m_temporaries)
        if (CString(strSeen.c_str()).Right(4) == ".dll")
            strTemporary = strSeen.c_str();
    CString strTitle;
    CFilePath(strTemporary).GetFileTitle(strTitle);
    EXPECT_STREQ(strTemporary.Left(strTemporary.GetLength() - 12), InDir("dest\\"));
    EXPECT_EQ(strTitle.GetLength(), 8);
    EXPECT_EQ(std::string(strTitle).find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_STREQ(strTemporary.Right(4), ".dll");
}

TEST_F(CopyEngineTest, ExistingCopyIsKeptWhenNotOlderAndReplacedWhenOlder)
{
    ASSERT_TRUE(CFilePath(InDir("dest\\")).CreateDirectories(TRUE));
    WriteBytes(InDir("dest\\old.txt"), "older copy");
    SetWriteTime(InDir("dest\\old.txt"), (kTime - 60) * 1000LL);
    WriteBytes(InDir("dest\\new.txt"), "newer copy");
    SetWriteTime(InDir("dest\\new.txt"), (kTime + 60) * 1000LL);
    WriteBytes(InDir("dest\\same.txt"), "same time");
    SetWriteTime(InDir("dest\\same.txt"), kTime * 1000LL);
    WriteArchive("DATA.Z01", {{"fresh.txt", "fresh", 0, 0x20, kTime},
                              {"new.txt", "from the medium", 0, 0x20, kTime},
                              {"old.txt", "from the medium", 0, 0x20, kTime},
                              {"same.txt", "from the medium", 0, 0x20, kTime}});

    EXPECT_EQ(Process(*MakeSource("DATA.Z01", CSourceFile::TYPE_ARCHIVE, 0)).nShown, 0);

    EXPECT_STREQ(LogLine("fresh.txt"), "0|1|0");
    EXPECT_STREQ(LogLine("new.txt"), "0|0|0");
    EXPECT_STREQ(LogLine("same.txt"), "0|0|0");
    EXPECT_STREQ(LogLine("old.txt"), "0|1|1");
    EXPECT_EQ(ReadBytes(InDir("dest\\new.txt")), "newer copy");
    EXPECT_EQ(ReadBytes(InDir("dest\\same.txt")), "same time");
    EXPECT_EQ(ReadBytes(InDir("dest\\old.txt")), "from the medium");
    // No temporary file stays beside a kept copy.
    EXPECT_EQ(FilesBelow(InDir("dest\\")), (std::set<std::string>{"fresh.txt", "new.txt", "old.txt", "same.txt"}));
    EXPECT_FALSE(m_site.m_bRestartNeeded);
}

// A plain file is installed whole, whatever size its profile line gives;
// one shorter than that size is damaged.
struct PlainCase {
    int nProfileSize;
    BOOL bInstalled;
    const char* lpszName;
};

class PlainFileTest : public CopyEngineTest, public ::testing::WithParamInterface<PlainCase>
{
};

TEST_P(PlainFileTest, IsCopiedWholeOrReportedShort)
{
    const std::string strBytes = TextBytes(10000, 'p');
    WriteBytes(InDir("src\\README.TXT"), strBytes);
    SetWriteTime(InDir("src\\README.TXT"), kTime * 1000LL);
    const CReport report = Process(*MakeSource("README.TXT", CSourceFile::TYPE_PLAIN, GetParam().nProfileSize, 1));

    if (GetParam().bInstalled) {
        EXPECT_EQ(report.nShown, 0);
        EXPECT_EQ(ReadBytes(InDir("dest\\sub\\README.TXT")), strBytes);
        EXPECT_EQ(WriteTimeOf(InDir("dest\\sub\\README.TXT")), kTime);
        EXPECT_STREQ(LogLine("README.TXT"), "1|1|0");
        EXPECT_EQ(m_page.m_nDoneBytes, 10000u);
    } else {
        EXPECT_EQ(report.nShown, 1);
        EXPECT_STREQ(report.strInfo, "17.14 (CXFileException)");  // end of file
        EXPECT_EQ(FilesBelow(InDir("dest\\")), std::set<std::string>{});
        EXPECT_STREQ(LogLine("README.TXT"), "");
    }
    EXPECT_TRUE(m_site.m_bSuccess);  // answered "Continue Operation"
}

INSTANTIATE_TEST_SUITE_P(ProfileSizes, PlainFileTest,
                         ::testing::Values(PlainCase{10000, TRUE, "Exact"}, PlainCase{100, TRUE, "Smaller"},
                                           PlainCase{0, TRUE, "Zero"}, PlainCase{10001, FALSE, "Larger"}),
                         [](const ::testing::TestParamInfo<PlainCase>& info) { return info.param.lpszName; });

TEST_F(CopyEngineTest, PlainFileWithoutDestinationIsOnlyLocatedAndCounted)
{
    WriteBytes(InDir("src\\EXTRA.TXT"), "extra");
    const CReport report = Process(*MakeSource("EXTRA.TXT", CSourceFile::TYPE_PLAIN, 321, -1, 3));
    EXPECT_EQ(report.nShown, 0);
    EXPECT_EQ(m_site.m_located, std::vector<std::string>{"EXTRA.TXT@3"});
    EXPECT_EQ(m_page.m_nDoneBytes, 321u);
    EXPECT_EQ(FilesBelow(InDir("dest\\")), std::set<std::string>{});
}

// Failures of one file: each reported once with the source file's name, the
// rest of that source file skipped, nothing left behind. "Continue
// Operation" keeps the run going, "Cancel Operation" fails it.
enum Failure { DAMAGED_MEMBER, UNDEFINED_DESTINATION, NO_FREE_TEMPORARY_NAME, DIRECTORY_IN_THE_WAY };

struct FailureCase {
    Failure failure;
    const char* lpszInfo;
    const char* lpszName;
};

class FailureTest : public CopyEngineTest, public ::testing::WithParamInterface<std::tuple<FailureCase, int>>
{
};

TEST_P(FailureTest, IsAskedOnceAndLeavesNothingBehind)
{
    const FailureCase& c = std::get<0>(GetParam());
    const int nAnswer = std::get<1>(GetParam());
    const short nDestination = c.failure == UNDEFINED_DESTINATION ? 7 : 0;
    const std::vector<long long> offsets =
        WriteArchive("DATA.Z01", {{"first.txt", "installed before", 0, 0x20, kTime},
                                  {"victim.dll", TextBytes(9000, 'v'), nDestination, 0x20, kTime},
                                  {"after.txt", "never reached", 0, 0x20, kTime}},
                     0, TRUE);
    switch (c.failure) {
    case DAMAGED_MEMBER: {
        std::string strArchive = ReadBytes(InDir("src\\DATA.Z01"));
        strArchive[static_cast<size_t>(offsets[1] + 4500)] ^= 0x55;
        WriteBytes(InDir("src\\DATA.Z01"), strArchive);
        break;
    }
    case NO_FREE_TEMPORARY_NAME: {
        // The names the engine will try, in the order it tries them: the
        // first member takes one, the second finds all the others taken.
        CreateDirectoryA(InDir("dest"), nullptr);
        RestartRandomNamesForTesting();
        MakeRandomName(8);
        for (int i = 0; i < CInstallFile::TEMPORARY_NAME_ATTEMPTS; i++)
            WriteBytes(InDir("dest\\") + MakeRandomName(8) + ".dll", "taken");
        RestartRandomNamesForTesting();
        break;
    }
    case DIRECTORY_IN_THE_WAY:
        CFilePath(InDir("dest\\victim.dll\\")).CreateDirectories(TRUE);
        break;
    case UNDEFINED_DESTINATION:
        break;
    }
    const std::set<std::string> before = FilesBelow(InDir("dest\\"));

    const CReport report = Process(*MakeSource("DATA.Z01", CSourceFile::TYPE_ARCHIVE, 0), nAnswer);

    EXPECT_EQ(report.nShown, 1);
    EXPECT_STREQ(report.strMessage, "Cannot install files from 'DATA.Z01':");
    EXPECT_STREQ(report.strInfo, c.lpszInfo);
    std::set<std::string> expected = before;
    expected.insert("first.txt");
    EXPECT_EQ(FilesBelow(InDir("dest\\")), expected);
    EXPECT_STREQ(LogLine("first.txt"), "0|1|0");
    EXPECT_STREQ(LogLine("victim.dll"), "");
    EXPECT_STREQ(LogLine("after.txt"), "");
    EXPECT_EQ(m_site.m_bSuccess, nAnswer == IDOK);
    EXPECT_EQ(m_page.m_nFailures, 0);
    EXPECT_EQ(m_page.m_pCurrentFile, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    ContinueOrCancel, FailureTest,
    ::testing::Combine(
        ::testing::Values(FailureCase{DAMAGED_MEMBER, "17.5 (CMultiFileException)", "DamagedMember"},
                          FailureCase{UNDEFINED_DESTINATION, "17.1 (CInstallProfileException)", "UndefinedDestination"},
                          FailureCase{NO_FREE_TEMPORARY_NAME, "17.8 (CXFileException)", "NoFreeTemporaryName"},
                          FailureCase{DIRECTORY_IN_THE_WAY, "17.5 (CXFileException)", "DirectoryInTheWay"}),
        ::testing::Values(IDOK, IDCANCEL)),
    [](const ::testing::TestParamInfo<std::tuple<FailureCase, int>>& info) {
        return std::string(std::get<0>(info.param).lpszName) +
               (std::get<1>(info.param) == IDOK ? "AnsweredContinue" : "AnsweredCancel");
    });

TEST_F(CopyEngineTest, ConfirmedCancelFinishesTheMemberAndKeepsNothingOfIt)
{
    const std::string strBig = TextBytes(40000, 'c');
    WriteArchive("DATA.Z01", {{"first.txt", "installed before", 0, 0x20, kTime},
                              {"big.dat", strBig, 0, 0x20, kTime},
                              {"after.txt", "never reached", 0, 0x20, kTime}},
                 0, TRUE);
    // The user confirms a cancel at the first step of big.dat, as the
    // Copying page does: the source's decode is told to stop.
    m_page.m_fnOnStep = [&](CInstallFile& file) {
        ASSERT_EQ(file.GetFinalName(), CString("big.dat"));
        file.m_pSource->Abort();
        m_site.ClearSuccess();
    };
    CSourceFile& archive = *MakeSource("DATA.Z01", CSourceFile::TYPE_ARCHIVE, 0);

    EXPECT_EQ(Process(archive).nShown, 0);

    EXPECT_EQ(m_page.m_nSteps, 1);
    EXPECT_EQ(m_page.m_nFailures, 1);
    EXPECT_FALSE(m_site.m_bSuccess);
    // The member was read to its end, then dropped; the next was not begun.
    EXPECT_EQ(archive.m_nRead, 16 + 40000);
    EXPECT_EQ(FilesBelow(InDir("dest\\")), std::set<std::string>{"first.txt"});
    EXPECT_STREQ(LogLine("big.dat"), "");
    EXPECT_STREQ(LogLine("after.txt"), "");
}

TEST_F(CopyEngineTest, ArchiveRunsOnOverDiskettes)
{
    // Three volumes of 20000 bytes: a.bin runs from the first into the
    // second, skipped.bin (not installed) from the second into the third.
    const std::string strA = TextBytes(25000, 'a');
    const std::string strSkipped = TextBytes(25000, 's');
    WriteArchive("DATA.Z01", {{"a.bin", strA, 0, 0x20, kTime},
                              {"skipped.bin", strSkipped, -1, 0x20, kTime},
                              {"c.bin", "after the skipped one", 0, 0x20, kTime}},
                 20000, TRUE);
    ASSERT_TRUE(FileExists(InDir("DISK03\\DATA.Z03")));
    m_site.m_sourceDirectory = InDir("DISK01\\");
    CSourceFile& archive = *MakeSource("DATA.Z01", CSourceFile::TYPE_ARCHIVE, 0);

    EXPECT_EQ(Process(archive).nShown, 0);

    EXPECT_EQ(m_site.m_located, (std::vector<std::string>{"DATA.Z01@1", "DATA.Z02@2", "DATA.Z03@3"}));
    // Before the second volume is located the page shows how far a.bin has
    // got (what the codec has written of the first volume's part).
    EXPECT_GT(m_site.m_shownBeforeLocating[1], 0u);
    EXPECT_LE(m_site.m_shownBeforeLocating[1], 20000u - VOLUME_HEADER_SIZE - MultiFileEntryHeader::SIZE);
    EXPECT_EQ(archive.m_nDisk, 3);
    EXPECT_STREQ(m_site.m_sourceDirectory.GetPath(), InDir("DISK03\\"));
    EXPECT_EQ(ReadBytes(InDir("dest\\a.bin")), strA);
    EXPECT_EQ(ReadBytes(InDir("dest\\c.bin")), "after the skipped one");
    EXPECT_EQ(FilesBelow(InDir("dest\\")), (std::set<std::string>{"a.bin", "c.bin"}));
    EXPECT_TRUE(m_site.m_bSuccess);
}

TEST_F(CopyEngineTest, DisketteNotProvidedCancelsWithoutAQuestion)
{
    WriteArchive("DATA.Z01", {{"a.bin", TextBytes(25000, 'a'), 0, 0x20, kTime}, {"b.bin", "b", 0, 0x20, kTime}}, 20000,
                 TRUE);
    m_site.m_sourceDirectory = InDir("DISK01\\");
    m_site.m_strMissing = "DATA.Z02";

    EXPECT_EQ(Process(*MakeSource("DATA.Z01", CSourceFile::TYPE_ARCHIVE, 0)).nShown, 0);

    EXPECT_FALSE(m_site.m_bSuccess);
    EXPECT_EQ(m_page.m_nFailures, 1);
    EXPECT_EQ(FilesBelow(InDir("dest\\")), std::set<std::string>{});
    EXPECT_STREQ(LogLine("a.bin"), "");
}

} // namespace
