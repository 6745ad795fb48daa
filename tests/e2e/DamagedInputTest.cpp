// Damaged install profiles and install logs: the medium's profile and the
// machine's log cut short, doubled, with nonsense in their records, or
// nonsense altogether (and what the fuzzers found). Each one is given to
// setup.exe, unattended; none may crash it or keep it from ending: it ends
// with the documented message ("Setup cannot continue" for the profile,
// "Cannot install files from" for one source file) or installs or removes
// cleanly, and nothing of the user's is touched.
#include "FaultSupport.h"

#include "TestSupport.h"

#include <algorithm>
#include <cstdlib>

namespace {

const char kMedium[] = "C:\\e2e\\medium\\";
const char kProfile[] = "C:\\e2e\\medium\\setup.ini";
const char kBrowser[] = "C:\\e2e\\browser\\";

// Values no record of a profile or a log holds: none, separators only,
// numbers beyond every range, letters where numbers belong, bytes that are
// no text, a value longer than any buffer a reader might start with.
const char* const kNonsense[] = {
    "",
    "||||||||||",
    "-99999999999|99999999999|-1|-2|-3|-4",
    "x|y|z|a|b|c|d",
    "\x81\xff\x80\x7f\x01|\x81|\xfe",
    "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0",
    "-3|-3|-3",
};

struct CVariant {
    std::string strName;
    std::string strText;
};

std::vector<std::string> LinesOf(const std::string& strText)
{
    std::vector<std::string> lines;
    size_t nStart = 0;
    while (nStart < strText.size()) {
        size_t nEnd = strText.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = strText.size() - 1;
        lines.push_back(strText.substr(nStart, nEnd + 1 - nStart));
        nStart = nEnd + 1;
    }
    return lines;
}

// The damaged variants of a good profile or log.
std::vector<CVariant> DamagedVariants(const std::string& strGood)
{
    std::vector<CVariant> variants;
    // Cut short: at sixths of its length, and in the middle of the first
    // record of each section.
    for (int nSixth = 1; nSixth < 6; nSixth++)
        variants.push_back({"cut at " + std::to_string(nSixth) + "/6", strGood.substr(0, strGood.size() * nSixth / 6)});
    const std::vector<std::string> lines = LinesOf(strGood);
    size_t nAt = 0;
    for (size_t nLine = 0; nLine + 1 < lines.size(); nAt += lines[nLine++].size())
        if (lines[nLine][0] == '[')
            variants.push_back({"cut in the record after " + lines[nLine].substr(0, lines[nLine].find(']') + 1),
                                strGood.substr(0, nAt + lines[nLine].size() + lines[nLine + 1].find('|') + 1)});
    // Doubled: the whole, every section once more with nonsense in it, and
    // every record's key once more (the first line of a key wins).
    variants.push_back({"doubled", strGood + strGood});
    std::string strSectionsAgain;
    std::string strKeysAgain;
    for (size_t nLine = 0; nLine < lines.size(); nLine++) {
        const std::string& strLine = lines[nLine];
        strKeysAgain += strLine;
        if (strLine[0] == '[')
            strSectionsAgain += strLine + "0=" + kNonsense[nLine % 7] + "\r\n";
        else if (strLine.find('=') != std::string::npos)
            strKeysAgain += strLine.substr(0, strLine.find('=') + 1) + kNonsense[nLine % 7] + "\r\n";
    }
    variants.push_back({"sections doubled", strGood + strSectionsAgain});
    variants.push_back({"keys doubled", strKeysAgain});
    // Nonsense values: each in every record in turn, one variant per value.
    for (const char* pszNonsense : kNonsense) {
        std::string strText;
        for (const std::string& strLine : lines) {
            const size_t nEquals = strLine.find('=');
            strText += strLine[0] == '[' || nEquals == std::string::npos
                           ? strLine
                           : strLine.substr(0, nEquals + 1) + pszNonsense + "\r\n";
        }
        variants.push_back({std::string("every value ") + pszNonsense, strText});
    }
    // Nonsense altogether.
    variants.push_back({"empty", ""});
    variants.push_back({"no text", NoiseBytes(3000, 77)});
    variants.push_back({"one long line", std::string(70000, '[')});
    variants.push_back({"sections only", "[destinations]\r\n[groups]\r\n[Program]\r\n[targets]\r\n"});
    // The profile fuzzer's named inputs: its seeds and what it found (the
    // files it names by their hash are left to it).
    const CString strCorpus = CString("Z:") + VELMO_PROFILE_CORPUS + "\\";
    WIN32_FIND_DATAA found;
    const HANDLE hFind = ::FindFirstFileA(strCorpus + "*", &found);
    EXPECT_NE(hFind, INVALID_HANDLE_VALUE) << strCorpus;
    for (BOOL bMore = hFind != INVALID_HANDLE_VALUE; bMore; bMore = ::FindNextFileA(hFind, &found)) {
        const std::string strName = found.cFileName;
        if (strName[0] != '.' && strName.size() != 40)
            variants.push_back({"fuzzer's " + strName, ReadBytes(strCorpus + found.cFileName)});
    }
    if (hFind != INVALID_HANDLE_VALUE)
        ::FindClose(hFind);
    // VELMO_DAMAGED_VARIANT=<part of a name> in the environment replays only those.
    const char* pszOnly = std::getenv("VELMO_DAMAGED_VARIANT");
    if (pszOnly != nullptr && *pszOnly != '\0')
        variants.erase(std::remove_if(variants.begin(), variants.end(),
                                      [&](const CVariant& variant) { return variant.strName.find(pszOnly) == std::string::npos; }),
                       variants.end());
    return variants;
}

// Reports a damaged profile or log may bring: the profile's, and one
// source file's. Any other is a fault.
void ExpectOnlyDocumentedReports(const CRunRecord& record)
{
    for (const CSetupRun::CReport& report : record.reports) {
        if (report.strMessage == "Setup cannot continue")
            EXPECT_GT(report.strInfo.Find("(CInstallProfileException)"), 0) << report.strInfo;
        else
            EXPECT_EQ(report.strMessage.Find("Cannot install files from '"), 0) << report.strMessage;
    }
}

void ExpectEndedInItsOwnWay(const CRunRecord& record)
{
    std::string strShown;
    for (const CSetupRun::CReport& report : record.reports)
        strShown += std::string(report.strMessage) + " / " + static_cast<LPCTSTR>(report.strInfo) + "\n";
    // The exit code says what the status report says: a failure, or the
    // diskette prompt the test cancelled.
    const LONG lExpected = record.strStatus == "Success" ? ERROR_SUCCESS
                           : record.nDiskPrompts > 0     ? ERROR_INSTALL_USEREXIT
                                                         : ERROR_INSTALL_FAILURE;
    EXPECT_EQ(record.dwExitCode, static_cast<DWORD>(lExpected))
        << "reports:\n" << strShown << record.nDiskPrompts << " diskette prompts";
    ExpectOnlyDocumentedReports(record);
    EXPECT_TRUE(record.strStatus == "Success" || record.strStatus == "Failed") << record.strStatus;
}

// A medium with a bit of everything a profile describes: nested
// destinations, two diskettes' labels, two groups, a target, an archive and
// a plain file.
void BuildRichMedium()
{
    WriteProductFile("npdvi.dll", NoiseBytes(30000, 5));
    WriteProductFile("dvi.ttf", TextBytes(20000, 't'));
    WriteProductFile("readme.txt", "read me");
    WriteProductFile("extra.txt", "of the second group");
    ASSERT_TRUE(BuildMedium("C:\\e2e\\", RemovableManifestHead() + R"(
[destinations]
1 = Fonts | 0 |
2 = Deep | 1 |
[diskettes]
1 = Velmo Disk 1 |
2 = Velmo Disk 2 |
[groups]
Extras = Extra files | | 1 | 1 | 0
[targets]
npdvi.dll = 0 | 0 | 0 | Velmo Dvi | |
[archive DATA.Z01]
group = Program
member = files/npdvi.dll | 0
member = files/dvi.ttf | 2
[file EXTRA.TXT]
group = Extras
source = files/extra.txt
destination = 1
)" + PlainFileSection("README.TXT", "files/readme.txt"),
                            kMedium));
}

// Every damaged profile, given to an unattended install of the medium.
TEST(DamagedInputTest, DamagedProfilesEndWithTheirMessageOrInstallCleanly)
{
    InstallStatusLibrary();
    CUserFiles user;
    user.Add(CString(kBrowser) + "plugins\\npother.dll", "another plug-in of the user's");
    const CString strFolder = SuggestInstallFolder(kBrowser);
    BuildRichMedium();
    ASSERT_FALSE(HasFatalFailure());
    const std::string strGood = ReadBytes(kProfile);

    for (const CVariant& variant : DamagedVariants(strGood)) {
        SCOPED_TRACE(variant.strName);
        WriteBytes(kProfile, variant.strText);
        const CRunRecord record = RunProgram(CString(kMedium) + "setup.exe", "/B");
        ExpectEndedInItsOwnWay(record);
        EXPECT_TRUE(TemporaryFilesBelow(kBrowser).empty());
        user.ExpectIntact();
        // The next variant on a machine without this install.
        RemoveTree(strFolder);
        ::DeleteFileA(kInstallLog);
        ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, kUninstallKey);
        if (HasFailure())
            break;
    }
}

// Every damaged log, given to the removal of an installed product. The
// files the log does not name, the user's among them, stay.
TEST(DamagedInputTest, DamagedLogsEndWithTheirMessageOrRemoveCleanly)
{
    InstallStatusLibrary();
    CUserFiles user;
    user.Add(CString(kBrowser) + "plugins\\npother.dll", "another plug-in of the user's");
    const CString strFolder = SuggestInstallFolder(kBrowser);
    BuildRichMedium();
    ASSERT_FALSE(HasFatalFailure());
    const CRunRecord install = RunProgram(CString(kMedium) + "setup.exe", "/B");
    ASSERT_STREQ(install.strStatus, "Success");
    user.Add(strFolder + "user.txt", "the user's own file in the install folder");
    const std::string strGood = ReadBytes(kInstallLog);
    std::map<CString, std::string> installed;
    for (const std::string& strName : FilesBelow(strFolder))
        installed[strFolder + strName.c_str()] = ReadBytes(strFolder + strName.c_str());

    for (const CVariant& variant : DamagedVariants(strGood)) {
        SCOPED_TRACE(variant.strName);
        for (const auto& file : installed)
            WriteTestFile(file.first, file.second, 870000000);
        WriteBytes(kInstallLog, variant.strText);
        const CRunRecord record = RunProgram(CString(kMedium) + "setup.exe", "/U /B");
        ExpectEndedInItsOwnWay(record);
        user.ExpectIntact();
        EXPECT_TRUE(FileExists(CString(kMedium) + "setup.exe"));
        if (HasFailure())
            break;
    }
}

} // namespace
