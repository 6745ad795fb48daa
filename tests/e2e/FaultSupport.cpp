/*
 * Sets up the machine for fault tests, runs setup.exe to its end and checks what it left. The
 * manifest head and the browser's App Paths entry decide where an install goes, and the status
 * library makes each run write its outcome. RunProgram and RemoveAsTheUninstallEntrySays both go
 * through RunToItsEnd, which polls the process and answers its dialogs until it exits or times
 * out. The status file is deleted before and after each run, so a run only ever reads its own
 * outcome. CUserFiles remembers files written before a fault so they can be compared afterwards.
 */
#include "FaultSupport.h"

#include "CFilePath.h"
#include "TestSupport.h"
#include "resource.h"

namespace {

const char kBrowserKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\netscape.exe";
const char kReportCaption[] = "Warning";

// Only lowercase letters count, so a name such as 0A1B2C3D.dll is not taken as temporary.
BOOL IsHexDigit(char ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f');
}

} // namespace

std::string RemovableManifestHead()
{
    return std::string("[medium]\nsetup = %SETUP%\nuninstall = Program | ") +
           static_cast<LPCTSTR>(BuiltProgram("_iwdinst.exe")) +
           "\n[destinations]\n0 = Velmopi | -1 |\n[groups]\nProgram = Program files | | 1 | 1 | 1\n";
}

CString SuggestInstallFolder(LPCTSTR lpszFolder)
{
    HKEY hKey = nullptr;
    EXPECT_EQ(::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kBrowserKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    // The value is the default one (null name); its size counts the terminating null.
    const CString strBrowser = CString(lpszFolder) + "netscape.exe";
    ::RegSetValueExA(hKey, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(static_cast<LPCTSTR>(strBrowser)),
                     static_cast<DWORD>(strBrowser.GetLength() + 1));
    ::RegCloseKey(hKey);
    return CString(lpszFolder) + "plugins\\Velmopi\\";
}

void InstallStatusLibrary()
{
    PlaceInSystemDirectory("ismif32\\ismif32.dll", "ismif32.dll");
}

CRunRecord RunToItsEnd(LPCTSTR lpszCommandLine, std::vector<int> answers, DWORD dwTimeout)
{
    CRunRecord record;
    ::DeleteFileA(kStatusFile);
    CSetupRun run;
    if (!run.m_process.StartCommandLine(lpszCommandLine)) {
        ADD_FAILURE() << "cannot start " << lpszCommandLine;
        return record;
    }
    run.m_driver = CGuiDriver(run.m_process.m_process.dwProcessId);
    size_t nAnswer = 0;
    // Unsigned subtraction of tick counts keeps the elapsed time right across a counter wrap. Each
    // pass waits up to 50 ms for an exit before it looks for dialogs.
    for (const DWORD dwStart = ::GetTickCount(); ::GetTickCount() - dwStart < dwTimeout;) {
        record.dwExitCode = run.WaitForExit(50);
        if (record.dwExitCode != static_cast<DWORD>(-1))
            break;
        HWND hReport = run.m_driver.WaitForDialog(kReportCaption, 0, nullptr, 0);
        if (hReport != nullptr) {
            record.reports.push_back(CSetupRun::ReadReport(hReport));
            // Answers are used in turn. With {IDOK, IDCANCEL}, the first report gets IDOK, the
            // second IDCANCEL, and any later one IDOK.
            CGuiDriver::Click(hReport, nAnswer < answers.size() ? answers[nAnswer++] : IDOK);
            // Waiting until the window is gone keeps the next pass from finding the same report
            // and recording it twice.
            run.m_driver.WaitForWindowGone(hReport);
        }
        HWND hMessage = run.m_driver.WaitForDialog(kSetupTitle, kStaticId, "Cannot Create Directory", 0);
        if (hMessage != nullptr) {
            ++record.nCannotCreateDirectory;
            CGuiDriver::Click(hMessage, IDOK);
            run.m_driver.WaitForWindowGone(hMessage);
        }
        // The prompt's caption is in the system's language: found by its explanation.
        HWND hPrompt = run.WaitForControl(IDC_DISK_EXPLANATION, 1);
        if (hPrompt != nullptr) {
            ++record.nDiskPrompts;
            CGuiDriver::Click(hPrompt, IDCANCEL);
            run.m_driver.WaitForWindowGone(hPrompt);
        }
    }
    // On timeout dwExitCode stays -1; the status file is still read below.
    EXPECT_NE(record.dwExitCode, static_cast<DWORD>(-1)) << lpszCommandLine << " did not end";
    // "Success" or "Failed", without the status file's quotes.
    const CString strQuoted = StatusFileValue("Status");
    // "\"Success\"" has length 9, and Mid(1, 7) gives Success. A value without a leading quote, or
    // an empty one, is kept as it is.
    record.strStatus = strQuoted.GetLength() >= 2 && strQuoted[0] == '"' ? strQuoted.Mid(1, strQuoted.GetLength() - 2)
                                                                           : strQuoted;
    ::DeleteFileA(kStatusFile);
    return record;
}

CRunRecord RunProgram(LPCTSTR lpszProgram, LPCTSTR lpszArguments, std::vector<int> answers)
{
    // The program path is quoted so that a path with spaces stays one argument.
    return RunToItsEnd(CString("\"") + lpszProgram + "\" " + lpszArguments, std::move(answers));
}

::testing::AssertionResult RemoveAsTheUninstallEntrySays(const CString& strInstallFolder, CRunRecord* pRecord)
{
    const CString strCommand = MachineText(kUninstallKey, "UninstallString");
    if (strCommand.IsEmpty())
        return ::testing::AssertionFailure() << "no Uninstall entry";
    // /B is appended to the registered command so that the removal runs unattended.
    const CRunRecord record = RunToItsEnd(strCommand + " /B");
    if (pRecord != nullptr)
        *pRecord = record;
    // The finishing program deletes the setup program once it has ended,
    // then its profile and their folder.
    for (const DWORD dwStart = ::GetTickCount(); ::GetTickCount() - dwStart < 30000; ::Sleep(100))
        if (::GetFileAttributesA(strInstallFolder) == INVALID_FILE_ATTRIBUTES)
            break;
    // Returns success even if the folder still exists after 30 s; callers check the folder
    // themselves.
    return ::testing::AssertionSuccess();
}

std::set<std::string> TemporaryFilesBelow(const CString& strFolder)
{
    std::set<std::string> temporary;
    for (const std::string& strPath : FilesBelow(strFolder)) {
        // When there is no backslash, rfind gives npos, and npos + 1 wraps to 0, so the whole path
        // is the name.
        const std::string strName = strPath.substr(strPath.rfind('\\') + 1);
        // The name must be eight characters, or eight followed by a dot. So 0a1b2c3d and
        // 0a1b2c3d.dll qualify, but 0a1b2c3dx does not.
        bool bTemporary = strName.size() >= 8 && (strName.size() == 8 || strName[8] == '.');
        for (size_t n = 0; bTemporary && n < 8; n++)
            bTemporary = IsHexDigit(strName[n]);
        if (bTemporary)
            temporary.insert(strPath);
    }
    return temporary;
}

void CUserFiles::Add(const CString& strPath, const std::string& strBytes, DWORD dwAttributes)
{
    WriteTestFile(strPath, strBytes, 860000000, dwAttributes);
    // Adding the same path again replaces the expected bytes and attributes with the last ones
    // written.
    m_files[strPath] = {strBytes, dwAttributes};
}

void CUserFiles::ExpectIntact() const
{
    for (const auto& file : m_files) {
        bool bExists = false;
        // Content, existence and exact attributes are each checked, so a file that was deleted or
        // had its attributes changed is caught.
        EXPECT_EQ(ReadBytes(file.first, &bExists), file.second.strBytes) << file.first;
        EXPECT_TRUE(bExists) << file.first;
        EXPECT_EQ(::GetFileAttributesA(file.first), file.second.dwAttributes) << file.first;
    }
}

CString ProductFile(LPCTSTR lpszName)
{
    return CString("C:\\e2e\\files\\") + lpszName;
}

void WriteProductFile(LPCTSTR lpszName, const std::string& strBytes)
{
    WriteTestFile(ProductFile(lpszName), strBytes, 870000000);
}
