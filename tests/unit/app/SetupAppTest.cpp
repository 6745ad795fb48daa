// Start-up and shutdown of the application object, run in this test program
// (whose string table is the setup program's own).
#include "CFilePath.h"
#include "CSetupApp.h"
#include "StartedApp.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

CString PathOf(const CFilePath* pPath)
{
    return pPath->GetPath();
}

CString ProgramPathWithExtension(LPCTSTR lpszExtension)
{
    CFilePath path;
    path.SetToModulePath();
    path.SetExtension(lpszExtension);
    return path.GetPath();
}

TEST(SetupApp, StartUpFormsTextsPathsAndColours)
{
    StartedApp started("");
    const CSetupApp& app = started.m_app;

    EXPECT_STREQ(app.m_strSetupTitle, "Velmo Dvi Plug-in Setup");
    EXPECT_STREQ(app.m_strProductName, "Velmo Dvi Plug-in");
    EXPECT_STREQ(app.m_strGroupName, "");    // strings 6 and 21 are not defined
    EXPECT_STREQ(app.m_strProgramFile, "");

    EXPECT_STREQ(PathOf(app.m_pProfilePath), ProgramPathWithExtension("ini"));
    EXPECT_STREQ(PathOf(app.m_pSourceDir), CFilePath(CFilePath::PROGRAM_FOLDER).GetPath());
    CFilePath expectedLog(CFilePath::WINDOWS_FOLDER);
    expectedLog.SetFileName("Velmopi.log");
    EXPECT_STREQ(PathOf(app.m_pLogPath), expectedLog.GetPath());

    EXPECT_EQ(app.m_crDialogBack, RGB(192, 192, 192));
    EXPECT_EQ(app.m_crDialogText, RGB(0, 0, 0));
}

struct CommandLineCase {
    const char* commandLine;
    BOOL bUninstall;
    BOOL bUnattended;
    const char* sourceDir;   // null: the program's directory
};

const CommandLineCase kCommandLineCases[] = {
    {"", FALSE, FALSE, nullptr},
    {"/D:E:\\DISK1", FALSE, FALSE, "E:\\DISK1\\"},
    {"/D:E:\\DISK1\\", FALSE, FALSE, "E:\\DISK1\\"},
    {"/D:E:\\A:B", FALSE, FALSE, "E:\\A:B\\"},
    {"/Dc:\\x", FALSE, FALSE, nullptr},
    {"/U /PP:C:\\WINDOWS\\SETUP.ini", TRUE, FALSE, nullptr},
    {"/UB", TRUE, FALSE, nullptr},
    {"/U /B", TRUE, TRUE, nullptr},
    {"/B", FALSE, TRUE, nullptr},
    {"/u /b", FALSE, FALSE, nullptr},
    {"/ stray /D:C:\\SRC words", FALSE, FALSE, "C:\\SRC\\"},
};

TEST(SetupApp, CommandLineSetsModesAndSourceDirectory)
{
    for (const CommandLineCase& c : kCommandLineCases) {
        SCOPED_TRACE(c.commandLine);
        StartedApp started(c.commandLine);
        const CSetupApp& app = started.m_app;

        EXPECT_EQ(app.m_bUninstall, c.bUninstall);
        EXPECT_EQ(app.m_bUnattended, c.bUnattended);
        if (c.bUninstall) {
            // The install log's path, as a copy of its own (both are freed).
            EXPECT_STREQ(PathOf(app.m_pProfilePath), PathOf(app.m_pLogPath));
            EXPECT_NE(app.m_pProfilePath, app.m_pLogPath);
        } else if (c.sourceDir == nullptr) {
            EXPECT_STREQ(PathOf(app.m_pSourceDir), CFilePath(CFilePath::PROGRAM_FOLDER).GetPath());
            EXPECT_STREQ(PathOf(app.m_pProfilePath), ProgramPathWithExtension("ini"));
        } else {
            // The profile keeps its file name and moves to the directory given.
            CFilePath expectedProfile(ProgramPathWithExtension("ini"));
            expectedProfile.SetFullDirectory(c.sourceDir);
            EXPECT_STREQ(PathOf(app.m_pSourceDir), c.sourceDir);
            EXPECT_STREQ(PathOf(app.m_pProfilePath), expectedProfile.GetPath());
        }
    }
}

TEST(SetupApp, SourceDirectoryCanBeChangedLater)
{
    StartedApp started("/D:C:\\FIRST");
    started.m_app.SetSourceDirectory("A:\\DISK02");
    EXPECT_STREQ(PathOf(started.m_app.m_pSourceDir), "A:\\DISK02\\");
}

// Each piece of the shared state is freed and forgotten at the shutdown (the
// object's destruction afterwards frees it again otherwise, which Wine's heap
// lets pass silently), and the exit code tells how the run ended, in the codes
// deployment tools know from the Windows Installer; the first reason a run
// ended is the one told.
TEST(SetupApp, ShutdownFreesEverythingAndTellsTheOutcomeInItsExitCode)
{
    struct {
        const char* pszCommandLine;
        BOOL bRestartNeeded;
        // 'c' CancelRun, 'f' a failure, in this order
        const char* pszEnds;
        int nExitCode;
    } const cases[] = {
        {"", FALSE, "", 0},
        {"", TRUE, "", 3010},
        {"", FALSE, "c", 1602},
        {"", TRUE, "c", 1602},
        {"", FALSE, "f", 1603},
        {"", FALSE, "fc", 1603},
        {"", FALSE, "cf", 1602},
        {"/U", FALSE, "", 0},
        {"/U", TRUE, "", 3010},
        {"/U", FALSE, "c", 1602},
        {"/U", FALSE, "f", 1603},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pszCommandLine << " " << c.bRestartNeeded << " " << c.pszEnds);
        StartedApp started(c.pszCommandLine);
        CSetupApp& app = started.m_app;
        app.m_bRestartNeeded = c.bRestartNeeded;
        for (const char* pch = c.pszEnds; *pch != '\0'; pch++) {
            if (*pch == 'c')
                app.CancelRun();
            else
                app.m_bSuccess = FALSE;
        }

        EXPECT_EQ(app.ExitInstance(), c.nExitCode);
        EXPECT_EQ(app.m_pDestinations, nullptr);
        EXPECT_EQ(app.m_pGroups, nullptr);
        EXPECT_EQ(app.m_pTargets, nullptr);
        EXPECT_EQ(app.m_pFileList, nullptr);
        EXPECT_EQ(app.m_pDiskettes, nullptr);
        EXPECT_EQ(app.m_pProfilePath, nullptr);
        EXPECT_EQ(app.m_pSourceDir, nullptr);
        EXPECT_EQ(app.m_pUserInfo, nullptr);
        EXPECT_EQ(app.m_pLogPath, nullptr);
    }
}

} // namespace
