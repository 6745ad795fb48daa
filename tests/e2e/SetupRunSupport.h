// What the end-to-end tests share: setup.exe run to its end, a machine's
// files and registry set up and read back, the installed copy of the setup
// program and the finishing program of a removal.
#pragma once

#include "GuiDriver.h"

#include <string>

// Runs a started setup.exe to its end, answering each error report with OK;
// its exit code (-1 when it did not end within a minute) and the number of
// reports it showed.
DWORD RunToEnd(CTestProcess& setup, int& nReports);

void WriteTextFile(LPCTSTR lpszPath, const std::string& strText);
std::string ReadTextFile(LPCTSTR lpszPath);
bool PathExists(LPCTSTR lpszPath);

// The folder of the test program, where the build's programs lie; ends with
// a backslash. The system directory likewise.
CString BuildDirectory();
CString SystemDirectory();

// The install log of the machine.
const char kInstallLog[] = "C:\\windows\\Velmopi.log";

// setup.exe of the build copied into a folder (created with its parents),
// with a profile beside it, as an install leaves it; the copy's path.
CString PlaceInstalledCopy(LPCTSTR lpszFolder);

// A program of the build put into the system directory as the finishing
// program _iwdinst.exe: the real one, or record_command_line.exe, which only
// records the command line it was started with.
void PlaceFinisher(LPCTSTR lpszProgram);
// The command line the recording finisher was started with; empty when it
// was not started within dwTimeout ms.
CString WaitForFinisherCommandLine(DWORD dwTimeout);
// Where record_command_line.exe writes.
const char kRecordedCommandLine[] = "C:\\finisher-command-line.txt";

// The product as an install leaves it, written by hand: in kInstallFolder
// the installed copy of the setup program with its profile, npdvi.dll and
// readme.txt; the Uninstall entry; and the install log that records them
// (strMoreFiles: further "name=destination|moved|replaced" lines of the
// log's group section). Returns the installed copy's path.
const char kInstallFolder[] = "C:\\Program Files\\Velmo Dvi\\Velmopi\\";
CString PlaceInstalledProduct();
void WriteInstallLog(const std::string& strMoreFiles);
// Log lines of many files that are not there: they give a removal time
// enough for the user to press Cancel while it runs.
std::string ManyMissingFiles();

// The Uninstall entry of the product, as the system's list of programs
// shows it: its command line, or empty when there is no entry.
CString GetUninstallCommand();
void SetUninstallEntry(LPCTSTR lpszCommand);
