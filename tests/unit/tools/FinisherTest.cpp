// _iwdinst.exe: its work run in this process, and the program itself, on a
// machine of the test's own.
#include "CUninstallFinisher.h"
#include "InstallTestSupport.h"
#include "SameFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <initializer_list>
#include <string>
#include <thread>
#include <windows.h>

namespace
{

// The finisher's wait for a running setup program, in ms, used wherever no test wants it to give
// up; the timeout test passes 500 instead.
const DWORD kWait = 30000;

CString FolderPath(CFilePath::SpecialFolder eFolder)
{
    // Callers append file names to this directly, so they rely on the path ending in a separator.
    return CFilePath(eFolder).GetPath();
}

// The program and its profile of one title, the pair the finisher deletes; CreateDirectoryA makes
// only the last level, and its failure on an existing folder is ignored.
void MakePair(const CString& strFolder, const char* pszTitle)
{
    CreateDirectoryA(strFolder, nullptr);
    WriteBytes(strFolder + pszTitle + ".exe", "program");
    WriteBytes(strFolder + pszTitle + ".ini", "profile");
}

// The install log of the setup program, its destinations those folders
// (each "...\"), numbered from 0.
void WriteInstallLog(std::initializer_list<CString> folders)
{
    // Each destination becomes "id=<name>|-1|folder" with CRLF, e.g. {"C:\\pair\\", "C:\\"} gives
    // ids 0 and 1 in that order.
    std::string strLog = "[destinations]\r\n";
    int nId = 0;
    for (const CString& strFolder : folders)
        strLog += std::to_string(nId++) + "=Velmopi|-1|" + std::string(strFolder) + "\r\n";
    // Every call overwrites the log, so it names exactly the folders the test passes now.
    WriteBytes(FolderPath(CFilePath::WINDOWS_FOLDER) + "Velmopi.log", strLog);
}

const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// An Uninstall entry as the system's list of programs holds it.
void SetUninstallCommand(const char* pszEntry, const CString& strCommand)
{
    HKEY hKey = nullptr;
    // An ASSERT in a void helper returns only from this helper; the calling test goes on.
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, CString(kUninstallKey) + pszEntry, 0, nullptr, 0, KEY_WRITE, nullptr,
                              &hKey, nullptr),
              ERROR_SUCCESS);
    // The length includes the terminating NUL, as REG_SZ data should.
    RegSetValueExA(hKey, "UninstallString", 0, REG_SZ, reinterpret_cast<const BYTE*>(static_cast<LPCTSTR>(strCommand)),
                   static_cast<DWORD>(strCommand.GetLength() + 1));
    RegCloseKey(hKey);
}

void DeleteUninstallEntry(const char* pszEntry)
{
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, CString(kUninstallKey) + pszEntry);
}

TEST(FinisherCommandLine, TakesOnlyItsOwnForm)
{
    struct CCase
    {
        const char* pszCommandLine;
        // Null means the line must be refused; otherwise the profile path expected.
        const char* pszProfile;  // null: refused
    };
    // Accepted forms: switches in any case, surrounding blanks trimmed, a profile quoted or
    // unquoted with its spaces kept. Refused: a missing or empty /PP, a missing /U, unknown, extra
    // or misspelt switches, and a bare path.
    const CCase cases[] = {
        {"/U /PP:C:\\VELMO~1\\SETUP.INI", "C:\\VELMO~1\\SETUP.INI"},
        {"  /u   /pp:C:\\a\\setup.ini  ", "C:\\a\\setup.ini"},
        {"/U /PP:\"C:\\a b\\setup.ini\"", "C:\\a b\\setup.ini"},
        {"/U /PP:C:\\a b\\setup.ini", "C:\\a b\\setup.ini"},
        {"", nullptr},
        {"/U", nullptr},
        {"/U /PP:", nullptr},
        {"/U /PP:\"\"", nullptr},
        {"/PP:C:\\a\\setup.ini", nullptr},
        {"/UB /PP:C:\\a\\setup.ini", nullptr},
        {"/U /X /PP:C:\\a\\setup.ini", nullptr},
        {"/U /P:C:\\a\\setup.ini", nullptr},
        {"C:\\a\\setup.ini", nullptr},
    };
    for (const CCase& testCase : cases)
    {
        // The profile is compared only when the line is taken, so a refusal may leave it as it
        // likes.
        CString strProfile("unchanged");
        const BOOL bTaken = CUninstallFinisher::ParseCommandLine(testCase.pszCommandLine, strProfile);
        EXPECT_EQ(bTaken, testCase.pszProfile != nullptr) << testCase.pszCommandLine;
        if (bTaken)
        {
            EXPECT_STREQ(strProfile, testCase.pszProfile) << testCase.pszCommandLine;
        }
    }
}

TEST(Finisher, RefusesAnythingButAnInstalledPairAndDeletesNothing)
{
    const CString strWindows = FolderPath(CFilePath::WINDOWS_FOLDER);
    const CString strSystem = FolderPath(CFilePath::SYSTEM_FOLDER);
    const CString strTemp = FolderPath(CFilePath::TEMP_FOLDER);
    MakePair("C:\\pair\\", "setup");
    WriteBytes("C:\\pair\\setup.txt", "text");
    WriteBytes("C:\\pair\\none.exe", "program without profile");
    WriteBytes("C:\\pair\\lone.ini", "profile without program");
    ASSERT_TRUE(CreateDirectoryA("C:\\pair\\dir.ini", nullptr));
    WriteBytes("C:\\pair\\prog.ini", "profile");
    ASSERT_TRUE(CreateDirectoryA("C:\\pair\\prog.exe", nullptr));
    // The drive's root is named in the log, yet its pair must be refused.
    MakePair("C:\\", "setup");
    // A pair below an install folder is not the install's.
    MakePair("C:\\pair\\sub\\", "setup");
    // The Windows, System and Temp folders are named in the log too; their pairs are still
    // refused.
    MakePair(strWindows, "velmo");
    MakePair(strSystem, "velmo");
    MakePair(strTemp, "velmo");
    // Another program with its profile, outside the install's folders.
    MakePair("C:\\apps\\", "editor");
    WriteInstallLog({"C:\\pair\\", "C:\\", strWindows, strSystem, strTemp});
    // A relative path would name the pair from here.
    SetCurrentDirectoryA("C:\\pair");

    // Each must be refused: relative and drive-relative names, dot segments, trailing dots, a
    // device prefix, forward slashes, wildcards, a non-profile extension, a folder called .ini, a
    // profile whose program is a folder, a half pair, a pair outside the log, a pair in a
    // subfolder, the root and system folders, and a share path.
    const CString profiles[] = {
        "setup.ini",
        "C:setup.ini",
        "C:\\pair\\..\\pair\\setup.ini",
        "C:\\pair\\.\\setup.ini",
        "C:\\pair.\\setup.ini",
        "C:\\pair\\setup.ini.",
        "C:\\pair\\sub\\setup.ini",
        "\\\\.\\C:\\pair\\setup.ini",
        "C:/pair/setup.ini",
        "C:\\pair\\setup.*",
        "C:\\pair\\setup.txt",
        "C:\\pair\\dir.ini",
        "C:\\pair\\prog.ini",
        "C:\\pair\\none.ini",
        "C:\\pair\\lone.ini",
        "C:\\apps\\editor.ini",
        "C:\\setup.ini",
        strWindows + "velmo.ini",
        strSystem + "velmo.ini",
        strTemp + "velmo.ini",
        "\\\\server\\share\\setup.ini",
    };
    // A new finisher for each run, so no state carries from one refusal to the next.
    for (const CString& strProfile : profiles)
        EXPECT_EQ(CUninstallFinisher(kWait).Run("/U /PP:" + strProfile), CUninstallFinisher::REFUSED) << strProfile;

    // Nothing at all was deleted by any of the refused runs.
    for (const CString& strFile :
         {CString("C:\\pair\\setup.exe"), CString("C:\\pair\\setup.ini"), CString("C:\\pair\\sub\\setup.exe"),
          CString("C:\\pair\\setup.txt"),
          CString("C:\\pair\\none.exe"), CString("C:\\pair\\dir.ini"), CString("C:\\pair\\prog.ini"),
          CString("C:\\pair\\lone.ini"), CString("C:\\apps\\editor.exe"), CString("C:\\apps\\editor.ini"),
          CString("C:\\setup.exe"), CString("C:\\setup.ini"), strWindows + "velmo.exe", strSystem + "velmo.exe",
          strTemp + "velmo.exe", strTemp + "velmo.ini"})
        EXPECT_TRUE(FileExists(strFile)) << strFile;
}

// A pair in a folder that is never an install's is refused although the log
// names that folder, whatever the spelling; the same folder spelt plainly,
// when it is an install's, is finished.
TEST(Finisher, RefusesAPairInAForeignFolderInAnySpelling)
{
    ASSERT_TRUE(CreateDirectoryA("C:\\plugins", nullptr));
    // strFolder is where the pair is made, strSpelling the way the log and the command line name
    // it; each spelling is tried on its own with a log naming only it.
    for (const CForeignFolder& folder : ForeignFolderSpellings("C:\\plugins\\Velmopi\\"))
    {
        SCOPED_TRACE(static_cast<const char*>(folder.strSpelling));
        MakePair(folder.strFolder, "setup");
        WriteInstallLog({folder.strSpelling});
        EXPECT_EQ(CUninstallFinisher(kWait).Run("/U /PP:" + folder.strSpelling + "setup.ini"),
                  CUninstallFinisher::REFUSED);
        EXPECT_TRUE(FileExists(folder.strFolder + "setup.exe"));
        EXPECT_TRUE(FileExists(folder.strFolder + "setup.ini"));
    }
    // The log rewritten with the plain spelling: now the same folder's pair is finished.
    WriteInstallLog({"C:\\plugins\\Velmopi\\"});
    EXPECT_EQ(CUninstallFinisher(kWait).Run("/U /PP:C:\\plugins\\Velmopi\\setup.ini"), CUninstallFinisher::FINISHED);
    // The share named FOREIGN is removed so it does not outlast the test.
    RemoveNetworkShare("FOREIGN");
}

TEST(Finisher, DeletesThePairThenTheFolderOnlyWhenNothingElseIsLeft)
{
    ASSERT_TRUE(CreateDirectoryA("C:\\plugins", nullptr));
    MakePair("C:\\plugins\\Velmopi\\", "setup");
    // A read-only program must still be deleted.
    SetFileAttributesA("C:\\plugins\\Velmopi\\setup.exe", FILE_ATTRIBUTE_READONLY);
    MakePair("C:\\plugins\\Kept\\", "setup");
    WriteBytes("C:\\plugins\\Kept\\mine.doc", "the user's");
    // Named in another spelling than the command line's.
    WriteInstallLog({"c:\\PLUGINS\\velmopi\\", "C:\\plugins\\Kept\\"});

    // Started with the folder as the current directory, as the setup program may be.
    SetCurrentDirectoryA("C:\\plugins\\Velmopi");
    // Finished although the folder is the current directory and the log spells it in other case;
    // the emptied folder itself goes.
    EXPECT_EQ(CUninstallFinisher(kWait).Run("/U /PP:C:\\plugins\\Velmopi\\setup.ini"), CUninstallFinisher::FINISHED);
    // Here the user's document remains, so the pair goes but the folder stays, and so does the
    // parent folder.
    EXPECT_EQ(CUninstallFinisher(kWait).Run("/U /PP:C:\\plugins\\Kept\\setup.ini"), CUninstallFinisher::FINISHED);

    EXPECT_FALSE(FileExists("C:\\plugins\\Velmopi"));
    EXPECT_FALSE(FileExists("C:\\plugins\\Kept\\setup.exe"));
    EXPECT_FALSE(FileExists("C:\\plugins\\Kept\\setup.ini"));
    EXPECT_TRUE(FileExists("C:\\plugins\\Kept\\mine.doc"));
    EXPECT_TRUE(FileExists("C:\\plugins"));
}

// An install folder on a network share is finished like a local one; the
// share's root is not an install folder.
TEST(Finisher, DeletesThePairOfAnInstallFolderOnANetworkShare)
{
    // The share's path ends in a backslash; empty when no share could be made.
    const CString strShare = MakeNetworkShare("VELMO");
    ASSERT_FALSE(strShare.IsEmpty());
    const CString strFolder = strShare + "Velmopi\\";
    MakePair(strFolder, "setup");
    MakePair(strShare, "setup");
    WriteInstallLog({strFolder, strShare});

    // The share's root is refused even though the log names it.
    EXPECT_EQ(CUninstallFinisher(kWait).Run("/U /PP:" + strShare + "setup.ini"), CUninstallFinisher::REFUSED);
    EXPECT_EQ(CUninstallFinisher(kWait).Run("/U /PP:" + strFolder + "setup.ini"), CUninstallFinisher::FINISHED);

    EXPECT_FALSE(FileExists(strFolder));
    EXPECT_TRUE(FileExists(strShare + "setup.exe"));
    EXPECT_TRUE(FileExists(strShare + "setup.ini"));
    RemoveNetworkShare("VELMO");
}

// Run by hand while the product is still installed, its Uninstall entry
// starting the program in whatever spelling: the pair stays. Another
// product's entry does not count; once the removal has deleted the
// product's entry, the pair goes.
TEST(Finisher, KeepsThePairWhileAnUninstallEntryStartsTheProgram)
{
    const CString strFolder = "C:\\Program Files\\Velmo Dvi\\";
    MakePair(strFolder, "setup");
    WriteInstallLog({strFolder});
    // The short form must really differ from the long one, or its case below would test nothing.
    const CString strShortProgram = GetShortPath(strFolder + "setup.exe");
    ASSERT_STRNE(strShortProgram, strFolder + "setup.exe");
    // Spellings that must all count: quoted long path with a switch, the short path, different
    // case with leading blanks and no switch, and the unquoted long path with its space.
    const CString commands[] = {
        "\"" + strFolder + "setup.exe\" /U",
        strShortProgram + " /U",
        "  \"c:\\program files\\velmo dvi\\SETUP.EXE\"",
        strFolder + "setup.exe /U",
    };
    // An entry of another program must never keep the pair.
    SetUninstallCommand("Another Product", "\"C:\\apps\\editor.exe\" /U");
    for (const CString& strCommand : commands)
    {
        SetUninstallCommand("Velmo Dvi Plug-in", strCommand);
        EXPECT_EQ(CUninstallFinisher(kWait).Run("/U /PP:" + strFolder + "setup.ini"),
                  CUninstallFinisher::STILL_INSTALLED)
            << strCommand;
        EXPECT_TRUE(FileExists(strFolder + "setup.exe"));
        EXPECT_TRUE(FileExists(strFolder + "setup.ini"));
    }
    // Once the product's entry is gone, the same run finishes and removes the folder.
    DeleteUninstallEntry("Velmo Dvi Plug-in");
    EXPECT_EQ(CUninstallFinisher(kWait).Run("/U /PP:" + strFolder + "setup.ini"), CUninstallFinisher::FINISHED);
    EXPECT_FALSE(FileExists(strFolder));
}

// The setup program as a copy of hold_file.exe: it runs until it is ended.
class RunningSetup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateDirectoryA("C:\\run", nullptr));
        ASSERT_TRUE(CopyFileA(FixturePath("hold_file.exe"), "C:\\run\\setup.exe", FALSE));
        WriteBytes("C:\\run\\setup.ini", "profile");
        // The program is read-only, so deleting it later also has to clear that attribute.
        SetFileAttributesA("C:\\run\\setup.exe", FILE_ATTRIBUTE_READONLY);
        WriteInstallLog({"C:\\run\\"});
    }
};

TEST_F(RunningSetup, FinisherWaitsUntilTheProgramHasEnded)
{
    // The setup program is kept running until End; IsHolding is checked first so that the wait
    // below is real.
    CFileHolder setup("C:\\run\\setup.ini", "C:\\run\\setup.exe");
    ASSERT_TRUE(setup.IsHolding());
    std::atomic<bool> bDone(false);
    int nResult = -1;
    // Run blocks while the program runs, so it runs on a thread; bDone is atomic because the main
    // thread reads it, and nResult is read only after join.
    std::thread finisher([&] {
        nResult = CUninstallFinisher(kWait).Run("/U /PP:C:\\run\\setup.ini");
        bDone = true;
    });
    // 1.5 s is far below kWait's 30 s: the finisher must still be waiting and the program still
    // present.
    Sleep(1500);
    EXPECT_FALSE(bDone);
    EXPECT_TRUE(FileExists("C:\\run\\setup.exe"));
    setup.End();
    finisher.join();

    EXPECT_EQ(nResult, CUninstallFinisher::FINISHED);
    EXPECT_FALSE(FileExists("C:\\run"));
}

TEST_F(RunningSetup, FinisherGivesUpAfterItsWaitAndLeavesThePairAsItWas)
{
    CFileHolder setup("C:\\run\\setup.ini", "C:\\run\\setup.exe");
    ASSERT_TRUE(setup.IsHolding());
    // Kept to show that giving up leaves even the read-only bit as it was.
    const DWORD dwAttributes = GetFileAttributesA("C:\\run\\setup.exe");
    ASSERT_NE(dwAttributes & FILE_ATTRIBUTE_READONLY, 0u);

    // The 500 ms wait runs out while the program still runs, so STILL_RUNNING is expected and
    // nothing is touched.
    EXPECT_EQ(CUninstallFinisher(500).Run("/U /PP:C:\\run\\setup.ini"), CUninstallFinisher::STILL_RUNNING);

    EXPECT_EQ(GetFileAttributesA("C:\\run\\setup.exe"), dwAttributes);
    EXPECT_TRUE(FileExists("C:\\run\\setup.ini"));
}

// The setup program's WinExec waits until the started program waits for
// input: the finisher does so at once, while it waits for the setup program.
TEST_F(RunningSetup, FinisherProgramIsIdleWhileItWaits)
{
    CFileHolder setup("C:\\run\\setup.ini", "C:\\run\\setup.exe");
    ASSERT_TRUE(setup.IsHolding());
    CString strCommandLine = FixturePath("_iwdinst.exe") + " /U /PP:C:\\run\\setup.ini";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION finisher = {};
    // GetBuffer(0) gives a writable buffer, which CreateProcessA may modify.
    ASSERT_TRUE(CreateProcessA(nullptr, strCommandLine.GetBuffer(0), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &finisher));

    // 0 means the finisher reached input idle within 20 s; the zero-timeout wait then shows it is
    // still running, waiting for the setup program.
    EXPECT_EQ(WaitForInputIdle(finisher.hProcess, 20000), 0u);
    EXPECT_EQ(WaitForSingleObject(finisher.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    setup.End();
    // Once the setup program ends, the finisher exits with 0 and the folder is gone.
    EXPECT_EQ(WaitForSingleObject(finisher.hProcess, 30000), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD dwExitCode = 1;
    GetExitCodeProcess(finisher.hProcess, &dwExitCode);
    EXPECT_EQ(dwExitCode, 0u);
    EXPECT_FALSE(FileExists("C:\\run"));
    // Both handles from CreateProcessA are closed, so the process object is freed.
    CloseHandle(finisher.hThread);
    CloseHandle(finisher.hProcess);
}

// The program as the setup program starts it: no window, only an exit code.
TEST(FinisherProgram, RefusesAStrangeCommandLineAndFinishesAGoodOne)
{
    MakePair("C:\\pair\\", "setup");
    WriteInstallLog({"C:\\pair\\"});
    const CString strFinisher = FixturePath("_iwdinst.exe");
    // A trailing unknown switch and a lone unknown switch both exit with 1 and delete nothing.
    EXPECT_EQ(RunAndWait(strFinisher + " /U /PP:C:\\pair\\setup.ini /X"), 1u);
    EXPECT_EQ(RunAndWait(strFinisher + " /X"), 1u);
    EXPECT_TRUE(FileExists("C:\\pair\\setup.exe"));
    EXPECT_TRUE(FileExists("C:\\pair\\setup.ini"));

    // The good line exits with 0 and removes the pair with its folder.
    EXPECT_EQ(RunAndWait(strFinisher + " /U /PP:C:\\pair\\setup.ini"), 0u);
    EXPECT_FALSE(FileExists("C:\\pair"));
}

// Started by hand while the product is still installed, the program says why
// it keeps the pair.
TEST(FinisherProgram, SaysSoWhenTheProductIsStillInstalled)
{
    MakePair("C:\\pair\\", "setup");
    WriteInstallLog({"C:\\pair\\"});
    SetUninstallCommand("Velmo Dvi Plug-in", "\"C:\\pair\\setup.exe\" /U");
    CString strCommandLine = FixturePath("_iwdinst.exe") + " /U /PP:C:\\pair\\setup.ini";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION finisher = {};
    ASSERT_TRUE(CreateProcessA(nullptr, strCommandLine.GetBuffer(0), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &finisher));
    HWND hMessage = nullptr;
    // Polls every 50 ms for up to 20 s for the message box by its caption; the unsigned tick
    // difference stays correct across a wrap.
    for (const DWORD dwStart = GetTickCount(); hMessage == nullptr && GetTickCount() - dwStart < 20000; Sleep(50))
        hMessage = FindWindowA(nullptr, "Velmo Dvi Plug-in Setup");
    ASSERT_NE(hMessage, nullptr);
    char szText[256] = "";
    GetDlgItemTextA(hMessage, 0xFFFF, szText, sizeof szText);
    EXPECT_STREQ(szText, "Velmo Dvi Plug-in is still installed. Its setup program is kept: remove Velmo Dvi Plug-in first.");
    // Posting IDOK dismisses the box, after which the exit code must be STILL_INSTALLED and the
    // pair kept.
    PostMessageA(hMessage, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(WaitForSingleObject(finisher.hProcess, 20000), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD dwExitCode = 0;
    GetExitCodeProcess(finisher.hProcess, &dwExitCode);
    EXPECT_EQ(dwExitCode, static_cast<DWORD>(CUninstallFinisher::STILL_INSTALLED));
    CloseHandle(finisher.hThread);
    CloseHandle(finisher.hProcess);
    EXPECT_TRUE(FileExists("C:\\pair\\setup.exe"));
    EXPECT_TRUE(FileExists("C:\\pair\\setup.ini"));
}

} // namespace
