// Program items made and removed for real: shell links in the user's
// Programs folder, and Program Manager groups and items through Wine's shell,
// which answers Program Manager's DDE commands with links of its own.
#include "CProgmanGroup.h"
#include "CProgramGroup.h"
#include "CTargetMap.h"
#include "GuiDriver.h"
#include "RegistrationFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{

const char s_szShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// An install directory holding two programs (copies of a real one).
class ProgramItemsTest : public ::testing::Test
{
protected:
    ProgramItemsTest() : m_install("items"), m_strPrograms(UserProgramsFolder())
    {
        m_strViewer = m_install.PathOf("Velmo Dvi\\viewer.exe");
        m_strHelp = m_install.PathOf("Velmo Dvi\\help.exe");
        CopyFileA("C:\\windows\\notepad.exe", m_strViewer, FALSE);
        CopyFileA("C:\\windows\\notepad.exe", m_strHelp, FALSE);
    }

    CFilePath InstallDirectory() const { return CFilePath(m_install.GetPath() + "Velmo Dvi\\"); }

    // The targets as the copy engine leaves them: two installed, one not.
    void LoadTargets(CTargetMap& targets, LPCTSTR lpszViewerArguments) const
    {
        targets.LoadRecord("Viewer.EXE", CString("0|0|0|Velmo Viewer|") + lpszViewerArguments + "|viewer.ico|"
                                             + m_strViewer);
        targets.LoadRecord("help.exe", "1|0|1|Velmo Help|||" + m_strHelp);
        targets.LoadRecord("never.dll", "0|0|0|Never Installed|||");
    }

    CScratchFolder m_install;
    CString m_strPrograms;
    CString m_strViewer;
    CString m_strHelp;
};

TEST_F(ProgramItemsTest, ShellFormLinksEveryInstalledTargetAndRemovesThem)
{
    CTargetMap targets;
    LoadTargets(targets, "/s doc.dvi");
    char szCurrent[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, szCurrent);

    targets.CreateProgramItems("Velmo Test Group", InstallDirectory());

    const CString strGroup = m_strPrograms + "Velmo Test Group\\";
    const CLinkInfo viewer = ReadLink(strGroup + "Velmo Viewer.lnk");
    ASSERT_TRUE(viewer.bRead);
    EXPECT_STREQ(viewer.strTarget, m_strViewer);
    EXPECT_STREQ(viewer.strArguments, "/s doc.dvi");
    EXPECT_STREQ(viewer.strDescription, "Velmo Viewer");
    const CLinkInfo help = ReadLink(strGroup + "Velmo Help.lnk");
    ASSERT_TRUE(help.bRead);
    EXPECT_STREQ(help.strTarget, m_strHelp);
    EXPECT_STREQ(help.strArguments, "");
    EXPECT_STREQ(help.strDescription, "Velmo Help");
    EXPECT_FALSE(FileExists(strGroup + "Never Installed.lnk"));
    char szAfter[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, szAfter);
    EXPECT_STREQ(szAfter, szCurrent);

    // A read-only link goes as well.
    SetFileAttributesA(strGroup + "Velmo Help.lnk", FILE_ATTRIBUTE_READONLY);
    targets.RemoveProgramItems("Velmo Test Group");

    EXPECT_FALSE(FileExists(strGroup + "Velmo Viewer.lnk"));
    EXPECT_FALSE(FileExists(strGroup + "Velmo Help.lnk"));
    EXPECT_FALSE(DirectoryExists(strGroup));
    EXPECT_TRUE(DirectoryExists(m_strPrograms));
}

TEST_F(ProgramItemsTest, ShellFormDeletesOnlyWhatIsThereAndEmptyGroups)
{
    CProgramGroup group;
    ASSERT_TRUE(group.m_bUseShell);  // Wine answers this program with its own version (above 3)
    const CString strGroup = m_strPrograms + "Velmo\\";
    ASSERT_TRUE(group.CreateItem("Velmo", m_strViewer, nullptr, "Viewer", nullptr, 0, nullptr, 5, 5));
    ASSERT_TRUE(group.CreateItem("Velmo", m_strHelp, nullptr, "Help", nullptr, 0, nullptr, 5, 5));

    EXPECT_FALSE(group.DeleteGroup("Velmo"));  // not empty
    EXPECT_TRUE(group.DeleteItem("Velmo", "Viewer"));
    EXPECT_FALSE(group.DeleteItem("Velmo", "Viewer"));
    EXPECT_TRUE(FileExists(strGroup + "Help.lnk"));
    EXPECT_TRUE(group.DeleteItem("Velmo", "Help"));
    EXPECT_TRUE(group.DeleteGroup("Velmo"));
    EXPECT_FALSE(DirectoryExists(strGroup));

    // A title is one link's name, never a way out of the group folder.
    ASSERT_TRUE(group.CreateItem("Velmo", m_strViewer, nullptr, "Outside", nullptr, 0, nullptr, 5, 5));
    ASSERT_TRUE(CopyFileA(strGroup + "Outside.lnk", m_strPrograms + "Outside.lnk", FALSE));
    for (const char* pszTitle : {"..\\Outside", "../Outside", "C:Outside", "..", " . ", ""})
    {
        SCOPED_TRACE(pszTitle);
        EXPECT_FALSE(group.CreateItem("Velmo", m_strViewer, nullptr, pszTitle, nullptr, 0, nullptr, 5, 5));
        EXPECT_FALSE(group.DeleteItem("Velmo", pszTitle));
    }
    EXPECT_TRUE(FileExists(m_strPrograms + "Outside.lnk"));
    EXPECT_TRUE(group.DeleteItem("Velmo", "Outside"));
    EXPECT_TRUE(DeleteFileA(m_strPrograms + "Outside.lnk"));
}

// A link of an item's title that points at another program is that
// program's: the removal keeps it. The product's own link goes, although
// the file it points at has already been removed.
TEST_F(ProgramItemsTest, RemovalKeepsALinkOfTheTitleThatPointsElsewhere)
{
    CTargetMap targets;
    LoadTargets(targets, "");
    targets.CreateProgramItems("", InstallDirectory());
    const CString strOther = m_install.PathOf("Other\\other.exe");
    ASSERT_TRUE(CopyFileA("C:\\windows\\notepad.exe", strOther, FALSE));
    CProgramGroup group;
    ASSERT_TRUE(group.CreateItem("", strOther, nullptr, "Velmo Help", nullptr, 0, nullptr, 5, 5));
    ASSERT_TRUE(DeleteFileA(m_strViewer));

    targets.RemoveProgramItems("");

    EXPECT_FALSE(FileExists(m_strPrograms + "Velmo Viewer.lnk"));
    EXPECT_STREQ(ReadLink(m_strPrograms + "Velmo Help.lnk").strTarget, strOther);
    DeleteFileA(m_strPrograms + "Velmo Help.lnk");
}

// This product names no group: its items go straight into the Programs
// folder, and removing "the group" must not remove that folder, even when
// nothing else is left in it, in either form. (Wine's shell answers
// [DeleteGroup("")] by deleting the whole Programs folder.)
TEST_F(ProgramItemsTest, EmptyGroupNameNeverRemovesTheProgramsFolder)
{
    RemoveTree(m_strPrograms + "StartUp\\");
    RemoveTree(m_strPrograms + "Administrative Tools\\");
    CTargetMap targets;
    LoadTargets(targets, "");

    targets.CreateProgramItems("", InstallDirectory());
    EXPECT_TRUE(ReadLink(m_strPrograms + "Velmo Viewer.lnk").bRead);
    EXPECT_TRUE(ReadLink(m_strPrograms + "Velmo Help.lnk").bRead);
    targets.RemoveProgramItems("");

    EXPECT_FALSE(FileExists(m_strPrograms + "Velmo Viewer.lnk"));
    EXPECT_FALSE(FileExists(m_strPrograms + "Velmo Help.lnk"));
    EXPECT_TRUE(DirectoryExists(m_strPrograms));
    for (BOOL bUseShell : { TRUE, FALSE })
    {
        CProgramGroup group;
        group.m_bUseShell = bUseShell;
        EXPECT_FALSE(group.DeleteGroup(""));
        EXPECT_TRUE(DirectoryExists(m_strPrograms)) << "shell form: " << bUseShell;
    }
}

TEST_F(ProgramItemsTest, WithoutTheShellFolderLinksGoToTheWindowsStartMenu)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, s_szShellFolders, 0, KEY_ALL_ACCESS, &hKey), ERROR_SUCCESS);
    RegDeleteValueA(hKey, "Programs");
    RegCloseKey(hKey);

    CProgramGroup group;
    EXPECT_STREQ(group.m_pathPrograms.GetPath(), "C:\\windows\\Start Menu\\Programs\\");
    ASSERT_TRUE(group.CreateItem("Velmo", m_strViewer, "/s", "Viewer", nullptr, 0, nullptr, 5, 5));
    const CLinkInfo link = ReadLink("C:\\windows\\Start Menu\\Programs\\Velmo\\Viewer.lnk");
    EXPECT_TRUE(link.bRead);
    EXPECT_STREQ(link.strArguments, "/s");
}

// Under a system of major version 3 the same targets become Program Manager
// items. The tool runs as such a system (Wine's per-program version); the
// shell itself keeps its own version, and opens a folder window for the group.
TEST_F(ProgramItemsTest, ProgramManagerFormUnderVersionThree)
{
    const CString strProfile = m_install.PathOf("setup.ini");
    FILE* pProfile = std::fopen(strProfile, "w");
    ASSERT_NE(pProfile, nullptr);
    std::fprintf(pProfile, "[targets]\nviewer.exe=0|0|0|Velmo Viewer||viewer.ico|%s\nhelp.exe=1|0|1|Velmo Help|||%s\n",
                 static_cast<LPCTSTR>(m_strViewer), static_cast<LPCTSTR>(m_strHelp));
    std::fclose(pProfile);
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\program_items_tool.exe", &hKey),
              ERROR_SUCCESS);
    RegSetValueExA(hKey, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>("win31"), 6);
    RegCloseKey(hKey);
    const CString strGroup = m_strPrograms + "Velmo PM\\";

    CTestProcess create;
    ASSERT_TRUE(create.Start("program_items_tool.exe",
                             "create \"Velmo PM\" \"" + strProfile + "\" \"" + InstallDirectory().GetPath() + "\""));
    EXPECT_EQ(create.WaitForExit(), 0u);
    // Only Program Manager's [CreateGroup] opens the group's folder window.
    EXPECT_TRUE(CloseFolderWindow("Velmo PM"));
    const CLinkInfo viewer = ReadLink(strGroup + "Velmo Viewer.lnk");
    EXPECT_TRUE(viewer.bRead);
    EXPECT_STREQ(viewer.strTarget, m_strViewer);
    EXPECT_STREQ(viewer.strDescription, "Velmo Viewer");
    EXPECT_TRUE(ReadLink(strGroup + "Velmo Help.lnk").bRead);

    CTestProcess remove;
    ASSERT_TRUE(remove.Start("program_items_tool.exe", "remove \"Velmo PM\" \"" + strProfile + "\""));
    EXPECT_EQ(remove.WaitForExit(), 0u);
    CloseFolderWindow("Velmo PM");
    EXPECT_FALSE(DirectoryExists(strGroup));
}

}
