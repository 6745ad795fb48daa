// What the end-to-end tests share: a distribution medium built by mkmedia in
// a folder of the test's own, setup.exe run on it and driven like a user
// drives it, and what it left behind read back (files, the install log, the
// registry). Each test runs on a machine of its own.
#pragma once

#include "CString.h"
#include "GuiDriver.h"
#include "InstallTestSupport.h"

#include <memory>
#include <string>
#include <vector>

const char kSetupTitle[] = "Velmo Dvi Plug-in Setup";
// The install log and the default install folder of a fresh machine.
const char kInstallLog[] = "C:\\windows\\Velmopi.log";
const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velmo Dvi Plug-in";
const char kSharedDllsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
// A static control without identifier.
const int kStaticId = 0xFFFF;

// A program built beside the test (setup.exe, mkmedia.exe, hold_file.exe).
CString BuiltProgram(LPCTSTR lpszName);

// A file with its content, last-write time (seconds since 1970) and
// attributes; its directory is made first.
void WriteTestFile(const CString& strPath, const std::string& strBytes, LONG tModified,
                   DWORD dwAttributes = FILE_ATTRIBUTE_ARCHIVE);
LONG WriteTimeOf(const CString& strPath);

// The top of most manifests: the setup program built beside the test, the
// install folder as destination 0, and the group "Program" that every setup
// type selects. What follows lists the group's files.
extern const char kManifestHead[];
// A plain file of the group "Program", installed into destination 0.
std::string PlainFileSection(LPCTSTR lpszName, LPCTSTR lpszSource);

// The medium of a manifest (mkmedia's format; "%SETUP%" stands for the setup
// program built beside the test): the manifest is written into
// strManifestDir, the medium into strMedium. A failure when mkmedia
// refuses it (its message is on the test's standard error).
::testing::AssertionResult BuildMedium(const CString& strManifestDir, const std::string& strManifest,
                                       const CString& strMedium);

// Values and key order of INI files (the profile, the install log).
CString ProfileValue(const CString& strFile, LPCTSTR lpszSection, LPCTSTR lpszKey);
std::vector<std::string> SectionKeys(const CString& strFile, LPCTSTR lpszSection);
void SetProfileValue(const CString& strFile, LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue);

// Registry values under HKEY_LOCAL_MACHINE; empty / FALSE when missing.
CString MachineText(LPCTSTR lpszKey, LPCTSTR lpszValue);
BOOL MachineDword(LPCTSTR lpszKey, LPCTSTR lpszValue, DWORD& dwValue);
void SetMachineDword(LPCTSTR lpszKey, LPCTSTR lpszValue, DWORD dwValue);

// setup.exe (or another program) started with a command line and driven
// through its windows.
class CSetupRun
{
public:
    // lpszProgram: a full path.
    ::testing::AssertionResult Start(LPCTSTR lpszProgram, LPCTSTR lpszArguments);
    // A page of this caption (with this static text, when given).
    HWND WaitForPage(LPCTSTR lpszCaption, LPCTSTR lpszText = nullptr, DWORD dwTimeout = 30000) const;
    // A dialog of the program, whatever its caption (they differ between the
    // languages), that holds a control of this id.
    HWND WaitForControl(int nControlId, DWORD dwTimeout = 30000) const;
    // The next error report: its message and error information line, once
    // answered with the button (1 "Continue Operation", 2 "Cancel Operation").
    struct CReport {
        CString strMessage;
        CString strInfo;
    };
    BOOL AnswerReport(int nButton, CReport* pReport = nullptr, DWORD dwTimeout = 30000) const;
    // The exit code once the program has ended; -1 when it runs on.
    DWORD WaitForExit(DWORD dwTimeout = 60000) { return m_process.WaitForExit(dwTimeout); }

    CTestProcess m_process;
    CGuiDriver m_driver;
};

// A machine with copies of three files of the product already in its install
// folder C:\e2e\install\Velmopi\: newer.txt newer than the medium's,
// older.txt and locked.dll older, and locked.dll in use by another program.
// The medium (C:\e2e\medium\) also holds fresh.txt.
class CLockedFileMachine
{
public:
    static const char* const kFolder;

    // Makes the files and the medium, starts the program that holds
    // locked.dll, then runs setup.exe of the medium by hand: Welcome, Select
    // Directory with C:\e2e\install typed in; returns the Restart page
    // (null when any of it failed).
    HWND InstallUpToRestartPage(CSetupRun& run);
    // What the install did before the restart: the log lines, the kept and
    // the replaced copies, the copy in use still there with its replacement
    // waiting beside it.
    void ExpectReplacementWaiting() const;
    // After the restart: the new locked.dll in place, nothing left beside it.
    void ExpectReplacedAfterRestart() const;
    void ReleaseLockedFile() { m_pHolder.reset(); }

private:
    void Prepare();

    std::unique_ptr<CFileHolder> m_pHolder;
};
