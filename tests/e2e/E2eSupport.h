// What the end-to-end tests share: a distribution medium built by mkmedia in
// a folder of the test's own, setup.exe run on it and driven like a user
// drives it, the product as an install leaves it for the removal, and what a
// run left behind read back (files, the install log, the status file, the
// registry). Each test runs on a machine of its own.
#pragma once

#include "CString.h"
#include "GuiDriver.h"
#include "InstallTestSupport.h"

#include <memory>
#include <string>
#include <vector>

const char kSetupTitle[] = "Velmo Dvi Plug-in Setup";
const char kNotInstalledText[] =
    "Velmo Dvi Plug-in has NOT been properly installed. You should run this setup procedure again in its entirety.";
// The install log and the status file that our ismif32.dll writes.
const char kInstallLog[] = "C:\\windows\\Velmopi.log";
const char kStatusFile[] = "C:\\windows\\Velmopi.MIF";
const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velmo Dvi Plug-in";
const char kSharedDllsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
// A static control without identifier.
const int kStaticId = 0xFFFF;

// A program built beside the test (setup.exe, mkmedia.exe, hold_file.exe).
CString BuiltProgram(LPCTSTR lpszName);
// The system directory, "...\".
CString SystemDirectory();
// Copies a program of the build into the system directory under a name.
void PlaceInSystemDirectory(LPCTSTR lpszBuilt, LPCTSTR lpszName);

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
// program built beside the test, "%FINISHER%" for the finishing program):
// the manifest is written into strManifestDir, the medium into strMedium. A
// failure when mkmedia refuses it (its message is on the test's standard
// error).
::testing::AssertionResult BuildMedium(const CString& strManifestDir, const std::string& strManifest,
                                       const CString& strMedium);

// Values and key order of INI files (the profile, the install log).
CString ProfileValue(const CString& strFile, LPCTSTR lpszSection, LPCTSTR lpszKey);
std::vector<std::string> SectionKeys(const CString& strFile, LPCTSTR lpszSection);
void SetProfileValue(const CString& strFile, LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue);
// The messages of the install log's event lines.
std::vector<CString> LoggedEvents();
// The value of an attribute of the status file ("\"Success\""), or
// "<missing>".
CString StatusFileValue(LPCTSTR lpszAttribute);

// Registry values under HKEY_LOCAL_MACHINE; empty / FALSE when missing.
CString MachineText(LPCTSTR lpszKey, LPCTSTR lpszValue);
void SetMachineText(LPCTSTR lpszKey, LPCTSTR lpszValue, LPCTSTR lpszText);
BOOL MachineDword(LPCTSTR lpszKey, LPCTSTR lpszValue, DWORD& dwValue);
void SetMachineDword(LPCTSTR lpszKey, LPCTSTR lpszValue, DWORD dwValue);

// setup.exe (or another program) started with a command line and driven
// through its windows.
class CSetupRun
{
public:
    // lpszProgram: a full path.
    ::testing::AssertionResult Start(LPCTSTR lpszProgram, LPCTSTR lpszArguments);
    // A whole command line, as the system starts a registered command.
    ::testing::AssertionResult StartCommandLine(LPCTSTR lpszCommandLine);
    // A page of this caption (with this static text, when given).
    HWND WaitForPage(LPCTSTR lpszCaption, LPCTSTR lpszText = nullptr, DWORD dwTimeout = INFINITE) const;
    // The same page of an unattended run, which is never shown.
    HWND WaitForUnshownPage(LPCTSTR lpszCaption, LPCTSTR lpszText = nullptr, DWORD dwTimeout = INFINITE) const;
    // A dialog of the program, whatever its caption (they differ between the
    // languages), that holds a control of this id.
    HWND WaitForControl(int nControlId, DWORD dwTimeout = INFINITE) const;
    // The next error report: its message and error information line, once
    // answered with the button (1 "Continue Operation", 2 "Cancel Operation").
    struct CReport {
        CString strMessage;
        CString strShort;  // what went wrong, in the failure's own words
        CString strInfo;
    };
    BOOL AnswerReport(int nButton, CReport* pReport = nullptr, DWORD dwTimeout = INFINITE) const;
    // What an error report on the screen says.
    static CReport ReadReport(HWND hReport);
    // The exit code once the program has ended; -1 when it runs on.
    DWORD WaitForExit(DWORD dwTimeout = INFINITE) { return m_process.WaitForExit(dwTimeout); }
    // Lets an unattended run go to its end, answering each error report with
    // OK: its exit code; the number of reports into *pnReports.
    DWORD RunToEnd(int* pnReports = nullptr);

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

// The product as an install leaves it, written by hand, for the removal: in
// kProductFolder the installed copy of the setup program with its profile,
// npdvi.dll and readme.txt; the Uninstall entry; and the install log that
// records them.
const char kProductFolder[] = "C:\\Program Files\\Velmo Dvi\\Velmopi\\";
// Returns the installed copy's path.
CString PlaceInstalledProduct();
// setup.exe of the build copied into a folder (made with its parents), with
// a profile beside it, as an install leaves it; the copy's path.
CString PlaceInstalledCopy(LPCTSTR lpszFolder);
// The log of the product above; strMoreFiles: further
// "name=destination|installed|replaced" lines of its group section.
void WriteInstallLog(const std::string& strMoreFiles);
// Log lines of many files that are not there: they give a removal time
// enough for the user to press Cancel while it runs.
std::string ManyMissingFiles();
// The Uninstall entry of the product, as the system's list of programs
// shows it: its command line, or empty when there is no entry.
CString GetUninstallCommand();
void SetUninstallEntry(LPCTSTR lpszCommand);

// The finishing program of a removal, _iwdinst.exe in the system directory:
// the real one, or record_command_line.exe, which only records the command
// line it was started with.
void PlaceFinisher(LPCTSTR lpszProgram);
// The command line the recording finisher was started with; empty when it
// was not started within dwTimeout ms.
CString WaitForFinisherCommandLine(DWORD dwTimeout);
// Where record_command_line.exe writes.
const char kRecordedCommandLine[] = "C:\\finisher-command-line.txt";
