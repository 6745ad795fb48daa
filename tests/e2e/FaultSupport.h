// What the fault tests share, on top of E2eSupport.h: setup.exe run to its
// end with every report and diskette prompt it shows answered and recorded,
// the outcome its status report gives, the removal as the Uninstall entry
// starts it, and the checks every fault ends with: the user's files as they
// were, and no temporary file of the copy left anywhere.
//
// The fault tests run on a machine of their own with extra drives
// (with-fault-drives.sh): A: a diskette drive, X: a small disk, R: a
// read-only view of the folder W: shows.
#pragma once

#include "E2eSupport.h"

#include <map>

// A manifest's top: the setup program, the install folder as destination 0,
// the group "Program" that every setup type selects, and the uninstall line
// that installs the setup program and its profile into the install folder
// and the finishing program (shared) into the system directory, so that the
// removal leaves nothing of the product.
std::string RemovableManifestHead();

// Makes the Select Directory page suggest lpszFolder's "plugins" (through the
// browser's App Paths entry), which an unattended run (/B) takes: the install
// folder is then lpszFolder + "plugins\Velmopi\", which is returned.
CString SuggestInstallFolder(LPCTSTR lpszFolder);

// Puts our status library into the system directory, so that every run of
// setup.exe leaves its outcome in the status file.
void InstallStatusLibrary();

// What a run showed and how it ended.
struct CRunRecord {
    DWORD dwExitCode = static_cast<DWORD>(-1);  // -1: still running after the time allowed
    std::vector<CSetupRun::CReport> reports;
    int nDiskPrompts = 0;
    int nCannotCreateDirectory = 0;  // the Select Directory page's message
    CString strStatus;  // "Success" or "Failed" from the status file; empty when none was written
};

// Starts a command line and runs it to its end: error reports are answered
// with the answers in turn (IDOK "Continue Operation" once they are used up),
// diskette prompts are cancelled, "Cannot Create Directory" is answered and
// counted. The status file is read and removed.
CRunRecord RunToItsEnd(LPCTSTR lpszCommandLine, std::vector<int> answers = {}, DWORD dwTimeout = 90000);
// The same for a program and its arguments.
CRunRecord RunProgram(LPCTSTR lpszProgram, LPCTSTR lpszArguments, std::vector<int> answers = {});

// The removal as the Uninstall entry starts it, unattended; then the
// finishing program's work (the setup program, its profile and their
// folder) is waited for. A failure when there is no entry.
::testing::AssertionResult RemoveAsTheUninstallEntrySays(const CString& strInstallFolder,
                                                         CRunRecord* pRecord = nullptr);

// Files the copy names and leaves nowhere (eight hexadecimal digits and the
// target's extension), below a folder.
std::set<std::string> TemporaryFilesBelow(const CString& strFolder);

// Files of the user that a fault must leave as they were: written at once,
// compared byte for byte (with their attributes) by ExpectIntact.
class CUserFiles
{
public:
    void Add(const CString& strPath, const std::string& strBytes, DWORD dwAttributes = FILE_ATTRIBUTE_ARCHIVE);
    void ExpectIntact() const;

private:
    struct CUserFile {
        std::string strBytes;
        DWORD dwAttributes;
    };
    std::map<CString, CUserFile> m_files;
};

// The product's files of a test, in C:\e2e\files\, named in manifests as
// files/NAME.
CString ProductFile(LPCTSTR lpszName);
void WriteProductFile(LPCTSTR lpszName, const std::string& strBytes);
