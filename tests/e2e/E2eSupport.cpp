/*
 * Implements the helpers the end-to-end tests share. BuildMedium writes a manifest with its
 * placeholders replaced and has mkmedia build the medium from it. The profile and registry readers
 * and writers read back and prepare the install log, the status file and the HKEY_LOCAL_MACHINE
 * values. CSetupRun starts a process and binds a CGuiDriver to it, so Start or StartCommandLine
 * must come before any wait or answer. CLockedFileMachine and PlaceInstalledProduct build whole
 * machine states by hand; the machine's holder keeps locked.dll open until ReleaseLockedFile or
 * its destruction.
 */
#include "E2eSupport.h"

#include "CFilePath.h"
#include "TestSupport.h"
#include "resource.h"

#include <cstdio>

namespace {

// FILETIME's count, in 100-ns ticks, at the Unix epoch; WriteTimeOf subtracts it. A FILETIME of
// kFileTimeTo1970 + 10000000 gives 1 second.
const LONGLONG kFileTimeTo1970 = 116444736000000000LL;

std::string Replaced(std::string strText, const std::string& strWhat, const std::string& strWith)
{
    // Searching again after the inserted text keeps a replacement that contains strWhat from being
    // replaced once more and the loop from never ending.
    for (size_t nAt = strText.find(strWhat); nAt != std::string::npos; nAt = strText.find(strWhat, nAt + strWith.size()))
        strText.replace(nAt, strWhat.size(), strWith);
    return strText;
}

// The folders of a path up to its last backslash.
void MakeDirectoriesOf(const CString& strPath)
{
    CFilePath folder(strPath);
    // Clearing the file name leaves only the folder part, so only the folders get created, not a
    // directory named like the file.
    folder.SetFileName("");
    folder.CreateDirectories(TRUE);
}

} // namespace

// Lines end in "\n" only. "%SETUP%" becomes the built setup.exe's path in BuildMedium.
const char kManifestHead[] = "[medium]\nsetup = %SETUP%\n[destinations]\n0 = Velmopi | -1 |\n[groups]\n"
                             "Program = Program files | | 1 | 1 | 1\n";

std::string PlainFileSection(LPCTSTR lpszName, LPCTSTR lpszSource)
{
    // PlainFileSection("README.TXT", "files/readme.txt") gives "[file README.TXT]\ngroup =
    // Program\nsource = files/readme.txt\ndestination = 0\n".
    return std::string("[file ") + lpszName + "]\ngroup = Program\nsource = " + lpszSource + "\ndestination = 0\n";
}

CString BuiltProgram(LPCTSTR lpszName)
{
    return FixturePath(lpszName);
}

CString SystemDirectory()
{
    return CFilePath(CFilePath::SYSTEM_FOLDER).GetPath();
}

void PlaceInSystemDirectory(LPCTSTR lpszBuilt, LPCTSTR lpszName)
{
    // FALSE lets the copy overwrite a program placed by an earlier step.
    EXPECT_TRUE(::CopyFileA(BuiltProgram(lpszBuilt), SystemDirectory() + lpszName, FALSE)) << lpszBuilt;
}

void WriteTestFile(const CString& strPath, const std::string& strBytes, LONG tModified, DWORD dwAttributes)
{
    // The directories come first so WriteBytes can create the file.
    MakeDirectoriesOf(strPath);
    WriteBytes(strPath, strBytes);
    // SetWriteTime takes milliseconds: 870000000 seconds becomes 870000000000.
    SetWriteTime(strPath, static_cast<LONGLONG>(tModified) * 1000);
    // Attributes come last, since a read-only attribute set earlier could stop the content and
    // time from being written.
    ASSERT_TRUE(::SetFileAttributesA(strPath, dwAttributes)) << strPath;
}

LONG WriteTimeOf(const CString& strPath)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    // A missing file gives 0.
    if (!::GetFileAttributesExA(strPath, GetFileExInfoStandard, &data))
        return 0;
    const LONGLONG nTicks = static_cast<LONGLONG>(
        (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime);
    // The ticks are turned into seconds after the epoch, truncating. Whole seconds written by
    // WriteTestFile therefore read back unchanged.
    return static_cast<LONG>((nTicks - kFileTimeTo1970) / 10000000LL);
}

::testing::AssertionResult BuildMedium(const CString& strManifestDir, const std::string& strManifest,
                                       const CString& strMedium)
{
    MakeDirectoriesOf(strManifestDir);
    const CString strManifestPath = strManifestDir + "manifest.ini";
    WriteBytes(strManifestPath,
               Replaced(Replaced(strManifest, "%SETUP%", static_cast<LPCTSTR>(BuiltProgram("setup.exe"))),
                        "%FINISHER%", static_cast<LPCTSTR>(BuiltProgram("_iwdinst.exe"))));
    // A backslash before the closing quote would escape it.
    CString strOut = strMedium;
    // "C:\e2e\medium\" becomes "C:\e2e\medium\.", the same folder without a trailing backslash.
    if (strOut.Right(1) == "\\")
        strOut += ".";
    CString strCommandLine;
    strCommandLine.Format("\"%s\" build --quiet \"%s\" \"%s\"", static_cast<LPCTSTR>(BuiltProgram("mkmedia.exe")),
                          static_cast<LPCTSTR>(strManifestPath), static_cast<LPCTSTR>(strOut));
    // mkmedia names the problem on its standard error, which is the test's.
    const DWORD dwStatus = RunAndWait(strCommandLine);
    // A nonzero exit code of mkmedia makes the assertion fail and names that code.
    if (dwStatus != 0)
        return ::testing::AssertionFailure() << "mkmedia build ended with " << dwStatus;
    return ::testing::AssertionSuccess();
}

CString ProfileValue(const CString& strFile, LPCTSTR lpszSection, LPCTSTR lpszKey)
{
    // A missing file, section or key gives the empty default; longer values are cut at 1023
    // characters.
    char szValue[1024] = "";
    ::GetPrivateProfileStringA(lpszSection, lpszKey, "", szValue, sizeof szValue, strFile);
    return szValue;
}

std::vector<std::string> SectionKeys(const CString& strFile, LPCTSTR lpszSection)
{
    std::vector<char> buffer(65536);
    // With a null key the API fills the buffer with every key of the section in file order, each
    // ended by a NUL, and returns their length without the final NUL.
    const DWORD dwLength =
        ::GetPrivateProfileStringA(lpszSection, nullptr, "", buffer.data(), static_cast<DWORD>(buffer.size()), strFile);
    std::vector<std::string> keys;
    // The loop steps over each key and its NUL: "a\0bc\0\0" with length 5 gives "a" and "bc". A
    // missing section gives length 0 and no keys.
    for (DWORD dwAt = 0; dwAt < dwLength; dwAt += static_cast<DWORD>(keys.back().size()) + 1)
        keys.push_back(buffer.data() + dwAt);
    return keys;
}

void SetProfileValue(const CString& strFile, LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue)
{
    // The API creates the file and section when they are missing.
    ASSERT_TRUE(::WritePrivateProfileStringA(lpszSection, lpszKey, lpszValue, strFile)) << strFile;
}

std::vector<CString> LoggedEvents()
{
    std::vector<CString> events;
    char szSection[4096] = "";
    ::GetPrivateProfileSectionA("Events", szSection, sizeof szSection, kInstallLog);
    for (const char* pszLine = szSection; *pszLine != '\0'; pszLine += lstrlenA(pszLine) + 1) {
        const CString strLine(pszLine);
        // Only the text after the first '=' is kept; a line without '=' gives Find -1 and so the
        // whole line.
        events.push_back(strLine.Mid(strLine.Find('=') + 1));
    }
    return events;
}

CString StatusFileValue(LPCTSTR lpszAttribute)
{
    const CString strReport = ReadBytes(kStatusFile).c_str();
    const int nName = strReport.Find(CString("NAME = \"") + lpszAttribute + "\"");
    // The value searched for is the first "VALUE = " after the attribute's name.
    const int nValue = strReport.Find("VALUE = ", nName);
    if (nName < 0 || nValue < 0)
        return "<missing>";
    // The 8 skips "VALUE = ", and the value runs to the carriage return. A line VALUE = "Success"
    // followed by a carriage return yields "Success" with its quotes.
    return strReport.Mid(nValue + 8, strReport.Find('\r', nValue) - nValue - 8);
}

CString MachineText(LPCTSTR lpszKey, LPCTSTR lpszValue)
{
    char szValue[1024] = "";
    // One byte less than the buffer keeps the last byte zero even when the stored string has no
    // terminator.
    DWORD dwSize = sizeof szValue - 1;
    HKEY hKey = nullptr;
    // A missing key or value gives "".
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, lpszKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return "";
    if (::RegQueryValueExA(hKey, lpszValue, nullptr, nullptr, reinterpret_cast<BYTE*>(szValue), &dwSize) !=
        ERROR_SUCCESS)
        szValue[0] = '\0';
    ::RegCloseKey(hKey);
    return szValue;
}

BOOL MachineDword(LPCTSTR lpszKey, LPCTSTR lpszValue, DWORD& dwValue)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, lpszKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return FALSE;
    DWORD dwType = 0;
    DWORD dwSize = sizeof dwValue;
    const LONG lResult =
        ::RegQueryValueExA(hKey, lpszValue, nullptr, &dwType, reinterpret_cast<BYTE*>(&dwValue), &dwSize);
    ::RegCloseKey(hKey);
    // The type is checked because the query also succeeds for other types whose data fits four
    // bytes.
    return lResult == ERROR_SUCCESS && dwType == REG_DWORD;
}

void SetMachineText(LPCTSTR lpszKey, LPCTSTR lpszValue, LPCTSTR lpszText)
{
    HKEY hKey = nullptr;
    // The key and any missing parents are created.
    ASSERT_EQ(::RegCreateKeyExA(HKEY_LOCAL_MACHINE, lpszKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExA(hKey, lpszValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszText),
                     static_cast<DWORD>(lstrlenA(lpszText) + 1));
    ::RegCloseKey(hKey);
}

void SetMachineDword(LPCTSTR lpszKey, LPCTSTR lpszValue, DWORD dwValue)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_LOCAL_MACHINE, lpszKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExA(hKey, lpszValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof dwValue);
    ::RegCloseKey(hKey);
}

::testing::AssertionResult CSetupRun::Start(LPCTSTR lpszProgram, LPCTSTR lpszArguments)
{
    CString strCommandLine;
    // Quotes keep a program path with spaces whole; the arguments follow as given.
    strCommandLine.Format("\"%s\" %s", lpszProgram, lpszArguments);
    return StartCommandLine(strCommandLine);
}

::testing::AssertionResult CSetupRun::StartCommandLine(LPCTSTR lpszCommandLine)
{
    if (!m_process.StartCommandLine(lpszCommandLine))
        return ::testing::AssertionFailure() << "cannot start " << lpszCommandLine;
    // The driver is made from the new process's id, so it can exist only once the process has
    // started.
    m_driver = CGuiDriver(m_process.m_process.dwProcessId);
    return ::testing::AssertionSuccess();
}

HWND CSetupRun::WaitForPage(LPCTSTR lpszCaption, LPCTSTR lpszText, DWORD dwTimeout) const
{
    // Text is matched on a static control without identifier. With no text, id 0 and a null text
    // go to the driver.
    return m_driver.WaitForDialog(lpszCaption, lpszText != nullptr ? kStaticId : 0, lpszText, dwTimeout);
}

HWND CSetupRun::WaitForUnshownPage(LPCTSTR lpszCaption, LPCTSTR lpszText, DWORD dwTimeout) const
{
    return m_driver.WaitForUnshownDialog(lpszCaption, lpszText != nullptr ? kStaticId : 0, lpszText, dwTimeout);
}

HWND CSetupRun::WaitForControl(int nControlId, DWORD dwTimeout) const
{
    return m_driver.WaitForDialog(nullptr, nControlId, nullptr, dwTimeout);
}

BOOL CSetupRun::AnswerReport(int nButton, CReport* pReport, DWORD dwTimeout) const
{
    // An error report is recognised as a "Warning" dialog that holds the error information
    // control.
    HWND hReport = m_driver.WaitForDialog("Warning", IDC_ERROR_INFO, nullptr, dwTimeout);
    if (hReport == nullptr)
        return FALSE;
    if (pReport != nullptr)
        *pReport = ReadReport(hReport);
    CGuiDriver::Click(hReport, nButton);
    // Returns whether the report's window closed after the click.
    return m_driver.WaitForWindowGone(hReport);
}

CSetupRun::CReport CSetupRun::ReadReport(HWND hReport)
{
    CReport report;
    report.strMessage = CGuiDriver::GetControlText(hReport, IDC_ERROR_MESSAGE);
    report.strShort = CGuiDriver::GetControlText(hReport, IDC_ERROR_SHORT);
    report.strInfo = CGuiDriver::GetControlText(hReport, IDC_ERROR_INFO);
    return report;
}

DWORD CSetupRun::RunToEnd(int* pnReports)
{
    int nReports = 0;
    DWORD dwExitCode = static_cast<DWORD>(-1);
    // The run is given 60 seconds. The unsigned subtraction stays right across GetTickCount's
    // wraparound.
    for (const DWORD dwStart = ::GetTickCount(); ::GetTickCount() - dwStart < 60000;) {
        dwExitCode = WaitForExit(100);
        if (dwExitCode != static_cast<DWORD>(-1))
            break;
        // A zero timeout only answers a report already on the screen, so waiting for the exit goes
        // on without a pause.
        if (AnswerReport(IDOK, nullptr, 0))
            ++nReports;
    }
    if (pnReports != nullptr)
        *pnReports = nReports;
    // It is -1 when the program still runs after the 60 seconds.
    return dwExitCode;
}

const char* const CLockedFileMachine::kFolder = "C:\\e2e\\install\\Velmopi\\";

namespace {
// The medium's files carry this write time; the installed copies are one kDay (seconds) newer or
// older than it.
const LONG kMediumTime = 870000000;
const LONG kDay = 86400;
}

void CLockedFileMachine::Prepare()
{
    for (const char* lpszName : {"newer.txt", "older.txt", "locked.dll", "fresh.txt"})
        WriteTestFile(CString("C:\\e2e\\files\\") + lpszName, std::string("new ") + lpszName, kMediumTime);
    WriteTestFile(CString(kFolder) + "newer.txt", "kept copy", kMediumTime + kDay);
    WriteTestFile(CString(kFolder) + "older.txt", "replaced copy", kMediumTime - kDay);
    WriteTestFile(CString(kFolder) + "locked.dll", "copy in use", kMediumTime - kDay);
    ASSERT_TRUE(BuildMedium("C:\\e2e\\", kManifestHead + std::string(R"(
[archive DATA.Z01]
group = Program
member = files/newer.txt | 0
member = files/older.txt | 0
member = files/locked.dll | 0
member = files/fresh.txt | 0
)"), "C:\\e2e\\medium\\"));
    // The holder is started only after the medium is built, and it keeps locked.dll in use until
    // ReleaseLockedFile or destruction.
    m_pHolder.reset(new CFileHolder(CString(kFolder) + "locked.dll"));
    ASSERT_TRUE(m_pHolder->IsHolding());
}

HWND CLockedFileMachine::InstallUpToRestartPage(CSetupRun& run)
{
    Prepare();
    // Prepare's ASSERTs only return from Prepare, so its fatal failures are checked here.
    if (::testing::Test::HasFatalFailure() || !run.Start("C:\\e2e\\medium\\setup.exe", ""))
        return nullptr;
    // Each step waits for the next dialog before acting on it; any missing dialog ends the
    // sequence with null.
    HWND hWelcome = run.WaitForControl(1000);
    if (hWelcome == nullptr)
        return nullptr;
    CGuiDriver::Click(hWelcome, 1020);
    HWND hSelect = run.WaitForControl(1001);
    if (hSelect == nullptr)
        return nullptr;
    CGuiDriver::TypeText(hSelect, 1001, "C:\\e2e\\install");
    CGuiDriver::Click(hSelect, 1020);
    return run.WaitForControl(1035);
}

void CLockedFileMachine::ExpectReplacementWaiting() const
{
    // Lines read "destination|installed|replaced". fresh.txt was new (0|1|0), newer.txt kept
    // (0|0|0), older.txt installed over its copy (0|1|1), and locked.dll marked replaced but not
    // yet installed (0|0|1).
    EXPECT_STREQ(ProfileValue(kInstallLog, "Program", "fresh.txt"), "0|1|0");
    EXPECT_STREQ(ProfileValue(kInstallLog, "Program", "newer.txt"), "0|0|0");
    EXPECT_STREQ(ProfileValue(kInstallLog, "Program", "older.txt"), "0|1|1");
    EXPECT_STREQ(ProfileValue(kInstallLog, "Program", "locked.dll"), "0|0|1");
    EXPECT_EQ(ReadBytes(CString(kFolder) + "newer.txt"), "kept copy");
    EXPECT_EQ(ReadBytes(CString(kFolder) + "older.txt"), "new older.txt");
    EXPECT_EQ(ReadBytes(CString(kFolder) + "locked.dll"), "copy in use");
    // Besides the four files, only the new locked.dll under its temporary name.
    const std::set<std::string> files = FilesBelow(kFolder);
    ASSERT_EQ(files.size(), 5u);
    std::string strWaiting;
    // The waiting copy is the twelve-character name with ".dll" from the ninth character on;
    // "locked.dll" has ten characters and is left out.
    for (const std::string& strName : files)
        if (strName.size() == 12 && strName.substr(8) == ".dll")
            strWaiting = strName;
    EXPECT_EQ(ReadBytes(CString(kFolder) + strWaiting.c_str()), "new locked.dll");
}

void CLockedFileMachine::ExpectReplacedAfterRestart() const
{
    EXPECT_EQ(ReadBytes(CString(kFolder) + "locked.dll"), "new locked.dll");
    EXPECT_EQ(FilesBelow(kFolder), (std::set<std::string>{"fresh.txt", "locked.dll", "newer.txt", "older.txt"}));
}

CString PlaceInstalledCopy(LPCTSTR lpszFolder)
{
    const CString strCopy = CString(lpszFolder) + "setup.exe";
    // The profile is written first, since WriteTestFile makes the folder the copy needs.
    WriteTestFile(CString(lpszFolder) + "setup.ini", "[destinations]\r\n0=Velmopi\r\n", kMediumTime);
    EXPECT_TRUE(::CopyFileA(BuiltProgram("setup.exe"), strCopy, FALSE)) << strCopy;
    return strCopy;
}

CString PlaceInstalledProduct()
{
    const CString strInstalledCopy = PlaceInstalledCopy(kProductFolder);
    WriteTestFile(CString(kProductFolder) + "npdvi.dll", "the plug-in", kMediumTime);
    WriteTestFile(CString(kProductFolder) + "readme.txt", "read me", kMediumTime);
    // The Uninstall entry runs the installed copy with /U.
    SetUninstallEntry(strInstalledCopy + " /U");
    WriteInstallLog("");
    return strInstalledCopy;
}

void WriteInstallLog(const std::string& strMoreFiles)
{
    // The extra lines go between setup.ini and npdvi.dll. With ManyMissingFiles the section holds
    // 3004 files, 3000 of them absent.
    WriteBytes(kInstallLog, std::string("[destinations]\r\n0=Velmopi|-1|") + kProductFolder +
                                "\r\n[groups]\r\nProgram=Program files||1|1|1\r\n[Program]\r\n"
                                "setup.exe=0|1|0\r\nsetup.ini=0|1|0\r\n" +
                                strMoreFiles + "npdvi.dll=0|1|0\r\nreadme.txt=0|1|0\r\n");
}

std::string ManyMissingFiles()
{
    std::string strLines;
    for (int nFile = 0; nFile < 3000; nFile++)
        strLines += "gone" + std::to_string(nFile) + ".dll=0|1|0\r\n";
    return strLines;
}

CString GetUninstallCommand()
{
    return MachineText(kUninstallKey, "UninstallString");
}

void SetUninstallEntry(LPCTSTR lpszCommand)
{
    SetMachineText(kUninstallKey, "DisplayName", "Velmo Dvi Plug-in");
    SetMachineText(kUninstallKey, "UninstallString", lpszCommand);
}

void PlaceFinisher(LPCTSTR lpszProgram)
{
    PlaceInSystemDirectory(lpszProgram, "_iwdinst.exe");
}

CString WaitForFinisherCommandLine(DWORD dwTimeout)
{
    for (const DWORD dwStart = ::GetTickCount();; ::Sleep(100)) {
        // Written whole, then renamed into place by the recorder.
        const std::string strText = ReadBytes(kRecordedCommandLine);
        // The file is read once more before the timeout is checked, so a command line that arrives
        // late is still returned. Past the timeout, an empty read gives "".
        if (!strText.empty() || ::GetTickCount() - dwStart > dwTimeout)
            return strText.c_str();
    }
}
