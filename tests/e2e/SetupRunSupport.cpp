/*
 * Helpers for the end-to-end tests that drive setup.exe, stage a machine by hand and read back
 * what a run left. RunToEnd polls the process in 100 ms steps and answers each "Warning" report
 * with OK. The file helpers move raw bytes through stdio. PlaceInstalledProduct fakes what an
 * install leaves by combining PlaceInstalledCopy, SetUninstallEntry and WriteInstallLog, which
 * share kInstallFolder. GetUninstallCommand reads back the registry key that SetUninstallEntry
 * writes.
 */
#include "SetupRunSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Caption of the error reports that RunToEnd counts and dismisses.
const char kErrorCaption[] = "Warning";
const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velmo Dvi Plug-in";

} // namespace

DWORD RunToEnd(CTestProcess& setup, int& nReports)
{
    const CGuiDriver driver(setup.m_process.dwProcessId);
    nReports = 0;
    const DWORD dwStart = ::GetTickCount();
    while (::GetTickCount() - dwStart < 60000) {
        // Any result other than -1 is taken as the exit code, so each pass waits at most 100 ms
        // before looking for a report; the minute counts from the start, with time spent on
        // reports included.
        const DWORD dwExitCode = setup.WaitForExit(100);
        if (dwExitCode != static_cast<DWORD>(-1))
            return dwExitCode;
        HWND hReport = driver.WaitForDialog(kErrorCaption, 0, nullptr, 0);
        if (hReport != nullptr) {
            ++nReports;
            CGuiDriver::Click(hReport, IDOK);
            // Waiting until the report has closed keeps the next pass from finding and counting
            // the same dialog again.
            driver.WaitForWindowGone(hReport);
        }
    }
    return static_cast<DWORD>(-1);
}

void WriteTextFile(LPCTSTR lpszPath, const std::string& strText)
{
    // Binary mode writes the "\r\n" of the log text exactly as given, without doubling it.
    FILE* pFile = std::fopen(lpszPath, "wb");
    if (pFile == nullptr) {
        ADD_FAILURE() << "cannot write " << lpszPath;
        return;
    }
    std::fwrite(strText.data(), 1, strText.size(), pFile);
    std::fclose(pFile);
}

std::string ReadTextFile(LPCTSTR lpszPath)
{
    std::string strText;
    FILE* pFile = std::fopen(lpszPath, "rb");
    // A missing file reads as empty, which WaitForFinisherCommandLine takes to mean not yet
    // written.
    if (pFile == nullptr)
        return strText;
    char buffer[4096];
    size_t nRead = 0;
    while ((nRead = std::fread(buffer, 1, sizeof buffer, pFile)) > 0)
        strText.append(buffer, nRead);
    std::fclose(pFile);
    return strText;
}

bool PathExists(LPCTSTR lpszPath)
{
    return ::GetFileAttributesA(lpszPath) != INVALID_FILE_ATTRIBUTES;
}

CString BuildDirectory()
{
    char szPath[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    CString strPath(szPath);
    // Keeps everything up to and including the last backslash, so "C:\e2e\test.exe" gives
    // "C:\e2e\".
    return strPath.Left(strPath.ReverseFind('\\') + 1);
}

CString SystemDirectory()
{
    char szPath[MAX_PATH] = "";
    ::GetSystemDirectoryA(szPath, MAX_PATH);
    return CString(szPath) + "\\";
}

CString PlaceInstalledCopy(LPCTSTR lpszFolder)
{
    CString strFolder(lpszFolder);
    // Starts at index 3 to skip "C:\"; each later backslash ends one parent, created in order, so
    // "C:\A\B\" creates "C:\A" and then "C:\A\B"; failures on folders that already exist are
    // ignored.
    for (int nSeparator = strFolder.Find('\\', 3); nSeparator > 0; nSeparator = strFolder.Find('\\', nSeparator + 1))
        ::CreateDirectoryA(strFolder.Left(nSeparator), nullptr);
    const CString strCopy = strFolder + "setup.exe";
    EXPECT_TRUE(::CopyFileA(BuildDirectory() + "setup.exe", strCopy, FALSE)) << strCopy;
    WriteTextFile(strFolder + "setup.ini", "[destinations]\r\n0=Velmopi\r\n");
    return strCopy;
}

CString PlaceInstalledProduct()
{
    const CString strInstalledCopy = PlaceInstalledCopy(kInstallFolder);
    WriteTextFile(CString(kInstallFolder) + "npdvi.dll", "the plug-in");
    WriteTextFile(CString(kInstallFolder) + "readme.txt", "read me");
    SetUninstallEntry(strInstalledCopy + " /U");
    WriteInstallLog("");
    return strInstalledCopy;
}

void WriteInstallLog(const std::string& strMoreFiles)
{
    // strMoreFiles goes into the [Program] section between setup.ini and npdvi.dll.
    WriteTextFile(kInstallLog, std::string("[destinations]\r\n0=Velmopi|-1|") + kInstallFolder +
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

void PlaceFinisher(LPCTSTR lpszProgram)
{
    EXPECT_TRUE(::CopyFileA(BuildDirectory() + lpszProgram, SystemDirectory() + "_iwdinst.exe", FALSE));
}

CString WaitForFinisherCommandLine(DWORD dwTimeout)
{
    const DWORD dwStart = ::GetTickCount();
    for (;;) {
        // Written whole, then renamed into place by the recorder.
        const std::string strText = ReadTextFile(kRecordedCommandLine);
        // Empty text before the timeout means keep polling; once the timeout has passed, whatever
        // was read is returned, possibly empty.
        if (!strText.empty() || ::GetTickCount() - dwStart > dwTimeout)
            return strText.c_str();
        ::Sleep(100);
    }
}

CString GetUninstallCommand()
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return CString();
    char szCommand[1024] = "";
    DWORD dwSize = sizeof szCommand;
    ::RegQueryValueExA(hKey, "UninstallString", nullptr, nullptr, reinterpret_cast<BYTE*>(szCommand), &dwSize);
    ::RegCloseKey(hKey);
    // A failed query leaves the buffer empty, so an entry without UninstallString also reads as
    // empty.
    return szCommand;
}

void SetUninstallEntry(LPCTSTR lpszCommand)
{
    HKEY hKey = nullptr;
    // RegCreateKeyEx opens an existing key, so a second call overwrites both values; the
    // DisplayName size of 18 is its 17 characters plus the terminating null.
    ASSERT_EQ(::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hKey,
                                nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExA(hKey, "DisplayName", 0, REG_SZ, reinterpret_cast<const BYTE*>("Velmo Dvi Plug-in"), 18);
    ::RegSetValueExA(hKey, "UninstallString", 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszCommand),
                     static_cast<DWORD>(lstrlenA(lpszCommand) + 1));
    ::RegCloseKey(hKey);
}
