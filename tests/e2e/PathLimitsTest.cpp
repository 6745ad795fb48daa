// Names at and beyond the path limit (259 bytes) in folders with Korean
// names, on a Korean system (code page 949, two bytes a character): every
// file whose source and target fit is installed under its own name and
// removed; a target beyond the limit is refused with the question "Cannot
// install files from", a source beyond it is not found (its diskette is
// asked for), and nothing lands under some other (cut) name. Files with
// Korean names, a plain file and an archive member, go through mkmedia and
// setup.exe under those names.
#include "FaultSupport.h"

#include <algorithm>
#include <utility>

namespace {

const int kPathLimit = 259;
const char kShortFolderName[] = "C:\\e2e\\s\\";

// A text in the system's code page.
CString Ansi(const wchar_t* pszText)
{
    char szText[512] = "";
    ::WideCharToMultiByte(CP_ACP, 0, pszText, -1, szText, sizeof szText, nullptr, nullptr);
    return szText;
}

// lpszParent + a Korean folder name + a padding folder name: a directory
// path ("...\") of nLength bytes, made.
CString MakeFolderOfLength(LPCTSTR lpszParent, int nLength)
{
    CString strFolder = CString(lpszParent) + Ansi(L"브라우저") + "\\";
    ::CreateDirectoryA("C:\\e2e", nullptr);
    ::CreateDirectoryA(lpszParent, nullptr);
    ::CreateDirectoryA(strFolder, nullptr);
    strFolder += CString('p', nLength - strFolder.GetLength() - 1) + "\\";
    EXPECT_TRUE(::CreateDirectoryA(strFolder, nullptr)) << strFolder;
    EXPECT_EQ(strFolder.GetLength(), nLength);
    return strFolder;
}

// A file name of nLength bytes.
CString NameOfLength(int nLength)
{
    return "long" + CString('n', nLength - 8) + ".txt";
}

TEST(PathLimitsTest, NamesUpToTheLimitInstallAndRemoveAndLongerOnesAreRefused)
{
    ASSERT_EQ(::GetACP(), 949u);
    InstallStatusLibrary();
    // Install folder (destination 0) longer than the medium's folder, which
    // is longer than destination 1: each name can meet the limit on one side.
    const CString strBrowser = MakeFolderOfLength("C:\\e2e\\b\\", 204);
    const CString strFolder = SuggestInstallFolder(strBrowser);
    ASSERT_EQ(strFolder.GetLength(), 220);
    const CString strMedium = MakeFolderOfLength("C:\\e2e\\m\\", 200);
    const CString strShortFolder = CString(kShortFolderName) + Ansi(L"짧은") + "\\";

    struct CCase {
        CString strName;
        const char* pszDestination;
        bool bInstalled;
    };
    const CCase cases[] = {
        {NameOfLength(kPathLimit - strFolder.GetLength()), "0", true},        // target at the limit
        {NameOfLength(kPathLimit - strFolder.GetLength() + 1), "0", false},   // target beyond
        {NameOfLength(kPathLimit - strMedium.GetLength()), "1", true},        // source at the limit
        {Ansi(L"한글.txt"), "1", true},                                        // a Korean name
        {NameOfLength(kPathLimit - strMedium.GetLength() + 1), "1", false},   // source beyond, last: the run ends there
    };
    const std::pair<CString, std::string> members[] = {{"dvifont.ttf", TextBytes(30000, 'k')},
                                                       {Ansi(L"글꼴.ttf"), TextBytes(20000, 'g')}};
    std::string strManifest = RemovableManifestHead();
    strManifest.insert(strManifest.find("[groups]"), std::string("1 = Short | -1 | ") + static_cast<LPCTSTR>(strShortFolder) + "\n");
    strManifest += "[archive DATA.Z01]\ngroup = Program\n";
    for (const auto& member : members) {
        WriteProductFile(member.first, member.second);
        strManifest += std::string("member = files/") + static_cast<LPCTSTR>(member.first) + " | 0\n";
    }
    for (const CCase& test : cases) {
        WriteProductFile(test.strName, std::string("content of ") + static_cast<LPCTSTR>(test.strName));
        strManifest += std::string("[file ") + static_cast<LPCTSTR>(test.strName) + "]\ngroup = Program\nsource = files/" +
                       static_cast<LPCTSTR>(test.strName) + "\ndestination = " + test.pszDestination + "\n";
    }
    // Laid out where its names fit, then moved to where the longest goes
    // beyond the limit.
    ASSERT_TRUE(BuildMedium("C:\\e2e\\", strManifest, "C:\\e2e\\medium\\"));
    ASSERT_TRUE(::RemoveDirectoryA(strMedium));
    ASSERT_TRUE(::MoveFileA("C:\\e2e\\medium", strMedium.Left(strMedium.GetLength() - 1)));

    // The target beyond the limit is refused with the question (answered
    // Continue); the source beyond it cannot be found, so the diskette that
    // holds it is asked for, which never comes: the run ends Not installed.
    const CRunRecord install = RunProgram(strMedium + "setup.exe", "/B");
    EXPECT_EQ(install.dwExitCode, static_cast<DWORD>(ERROR_INSTALL_USEREXIT));
    ASSERT_EQ(install.reports.size(), 1u);
    EXPECT_STREQ(install.reports[0].strMessage, "Cannot install files from '" + cases[1].strName + "':");
    EXPECT_EQ(install.nDiskPrompts, 1);
    EXPECT_STREQ(install.strStatus, "Failed");
    for (const CCase& test : cases) {
        SCOPED_TRACE(static_cast<LPCTSTR>(test.strName));
        const CString strTarget = (test.pszDestination[0] == '0' ? strFolder : strShortFolder) + test.strName;
        EXPECT_EQ(FileExists(strTarget), test.bInstalled);
        EXPECT_EQ(ProfileValue(kInstallLog, "Program", test.strName).IsEmpty(), !test.bInstalled);
        if (test.bInstalled) {
            EXPECT_EQ(ReadBytes(strTarget), std::string("content of ") + static_cast<LPCTSTR>(test.strName));
        }
    }
    for (const auto& member : members)
        EXPECT_EQ(ReadBytes(strFolder + member.first), member.second) << member.first;
    // Every file there is one the log names: nothing under a cut name, and
    // no temporary file.
    const std::vector<std::string> keys = SectionKeys(kInstallLog, "Program");
    for (const CString& strDestination : {strFolder, strShortFolder})
        for (const std::string& strName : FilesBelow(strDestination)) {
            EXPECT_NE(std::find(keys.begin(), keys.end(), strName), keys.end()) << strName;
        }
    EXPECT_TRUE(TemporaryFilesBelow(strBrowser).empty());
    EXPECT_TRUE(TemporaryFilesBelow(kShortFolderName).empty());

    const CRunRecord removal = RunProgram(strMedium + "setup.exe", "/U /B");
    EXPECT_EQ(removal.dwExitCode, 0u);
    EXPECT_TRUE(removal.reports.empty());
    EXPECT_STREQ(removal.strStatus, "Success");
    EXPECT_EQ(::GetFileAttributesA(strFolder), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(FilesBelow(strBrowser).empty());
    EXPECT_TRUE(FilesBelow(kShortFolderName).empty());
}

} // namespace
