// The diskette prompt and the folder picker, shown by the test program
// itself (the source locator and ChooseFolder run on the main thread, as in
// setup.exe) and driven from a second thread as a user would. The machine
// has a diskette drive A: (with-diskette-drive.sh).
#include "CFolderDialog.h"
#include "GuiDriver.h"
#include "MediaFixture.h"

#include <functional>
#include <ostream>

namespace {

const char kPromptCaption[] = "Insert Disk";
const char kPickerCaption[] = "Change Folder";
const int kIdOk = 1;
const int kIdCancel = 2;
const int kIdBrowse = 3;
const int kIdDirectory = 1001;
const int kIdRequest = 1026;
const int kIdExplanation = 1033;
const int kIdPath = 1002;
const int kIdPathLabel = 1034;
const int kIdCurrentDir = 1088;
const int kIdFolderList = 1121;
const int kStaticId = 0xFFFF;

CString Explanation(LPCTSTR lpszExpected)
{
    CString strText;
    strText.Format("Setup cannot find the file '%s' on the drive and directory specified below. Please insert the "
                   "specified diskette in this drive. If the files can be found in a different location, type the "
                   "location below or pick with Browse.",
                   lpszExpected);
    return strText;
}

class SourceMediaGuiTest : public MediaFixture
{
protected:
    // Runs fnModal here and fnUser on a second thread; dialogs the user's
    // steps leave open are cancelled, so a failing step cannot hang the test.
    static void RunAsUser(const std::function<void()>& fnModal, const std::function<void(const CGuiDriver&)>& fnUser)
    {
        DriveWhileRunning(fnModal, fnUser, TRUE);
    }

    // Locates the file of the diskette while fnAtPrompt answers the prompt:
    // whether it was located.
    BOOL LocateAtPrompt(LPCTSTR lpszFileName, int nDiskette,
                        const std::function<void(const CGuiDriver&, HWND)>& fnAtPrompt)
    {
        BOOL bLocated = FALSE;
        RunAsUser([&] { bLocated = Locate(lpszFileName, nDiskette); },
                  [&](const CGuiDriver& driver) {
                      HWND hPrompt = driver.WaitForDialog(kPromptCaption);
                      ASSERT_NE(hPrompt, nullptr) << "no prompt for " << lpszFileName;
                      fnAtPrompt(driver, hPrompt);
                  });
        return bLocated;
    }

    // The folder list's item for a folder name (the list shows "[name]").
    static int FindFolderItem(HWND hPicker, LPCTSTR lpszName)
    {
        HWND hList = CGuiDriver::FindControl(hPicker, kIdFolderList);
        CString strWanted;
        strWanted.Format("[%s]", lpszName);
        const int nCount = static_cast<int>(::SendMessageA(hList, LB_GETCOUNT, 0, 0));
        for (int nItem = 0; nItem < nCount; nItem++) {
            char szItem[MAX_PATH] = "";
            ::SendMessageA(hList, LB_GETTEXT, nItem, reinterpret_cast<LPARAM>(szItem));
            if (lstrcmpiA(szItem, strWanted) == 0)
                return nItem;
        }
        return -1;
    }
    // Opens a folder of the list as a double click does.
    static void OpenFolder(HWND hPicker, LPCTSTR lpszName)
    {
        const int nItem = FindFolderItem(hPicker, lpszName);
        ASSERT_GE(nItem, 0) << lpszName;
        HWND hList = CGuiDriver::FindControl(hPicker, kIdFolderList);
        ::SendMessageA(hList, LB_SETCURSEL, nItem, 0);
        ::SendMessageA(hPicker, WM_COMMAND, MAKEWPARAM(kIdFolderList, LBN_DBLCLK),
                       reinterpret_cast<LPARAM>(hList));
    }
};

// What the prompt asks for: the diskette by its label or number, and where
// its file belongs. A source directory numbered for diskette 1 makes the
// wanted diskette's directory its sibling, whether that is there without the
// file or not there at all.
struct CPromptCase {
    const char* pszName;
    const char* pszSourceDir;
    const char* pszLabel;  // of diskette 2; null: the profile gives none
    int nDiskette;
    const char* pszRequest;
    const char* pszExpected;  // the file's path in the explanation
    const char* pszDirectory;
};

const CPromptCase kPromptCases[] = {
    {"DisketteByNumber", "A:\\", nullptr, 2, "Please insert diskette 2 in drive A:", "A:\\DATA.Z02", "A:\\"},
    {"DisketteByLabel", "A:\\", "Velmo Dvi Plug-in Disk 2", 2,
     "Please insert the diskette labelled 'Velmo Dvi Plug-in Disk 2' in drive A:", "A:\\DATA.Z02", "A:\\"},
    {"SiblingThereWithoutTheFile", "C:\\MEDIA\\DISK01", nullptr, 3, "Please insert diskette 3 in drive C:",
     "C:\\MEDIA\\DISK03\\DATA.Z02", "C:\\MEDIA\\DISK03"},
    {"SiblingNotThere", "C:\\MEDIA\\DISK01", nullptr, 4, "Please insert diskette 4 in drive C:",
     "C:\\MEDIA\\DISK04\\DATA.Z02", "C:\\MEDIA\\DISK04"},
};

void PrintTo(const CPromptCase& c, std::ostream* pStream)
{
    *pStream << c.pszName;
}

class PromptGuiTest : public SourceMediaGuiTest, public ::testing::WithParamInterface<CPromptCase>
{
};

TEST_P(PromptGuiTest, AsksForTheDisketteAndCancelLeavesTheSourceAsItWas)
{
    const CPromptCase& c = GetParam();
    MakeDirectory("C:\\MEDIA\\DISK01");
    MakeDirectory("C:\\MEDIA\\DISK03");
    SetSourceDirectory(c.pszSourceDir);
    const CString strSourceBefore = SourceDirectory();
    if (c.pszLabel != nullptr)
        m_diskettes.LoadRecord("2", CString(c.pszLabel) + "|");
    const BOOL bLocated = LocateAtPrompt("DATA.Z02", c.nDiskette, [&](const CGuiDriver& driver, HWND hPrompt) {
        EXPECT_STREQ(CGuiDriver::GetControlText(hPrompt, kIdRequest), c.pszRequest);
        EXPECT_STREQ(CGuiDriver::GetControlText(hPrompt, kIdExplanation), Explanation(c.pszExpected));
        EXPECT_STREQ(CGuiDriver::GetControlText(hPrompt, kIdDirectory), c.pszDirectory);
        CGuiDriver::Click(hPrompt, kIdCancel);
        EXPECT_TRUE(driver.WaitForWindowGone(hPrompt));
    });
    EXPECT_FALSE(bLocated);
    EXPECT_STREQ(SourceDirectory(), strSourceBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, PromptGuiTest, ::testing::ValuesIn(kPromptCases),
                         [](const ::testing::TestParamInfo<CPromptCase>& info) { return info.param.pszName; });

TEST_F(SourceMediaGuiTest, OkWaitsUntilTheFileIsInTheDirectory)
{
    MakeDirectory("C:\\ELSEWHERE");
    SetSourceDirectory("A:\\");
    const BOOL bLocated = LocateAtPrompt("DATA.Z02", 2, [&](const CGuiDriver& driver, HWND hPrompt) {
        // The diskette is not in the drive yet, and the other directory does
        // not hold the file either: OK keeps the prompt.
        for (const char* pszDirectory : {"A:\\", "C:\\ELSEWHERE", "C:\\NOWHERE", ""}) {
            CGuiDriver::TypeText(hPrompt, kIdDirectory, pszDirectory);
            CGuiDriver::ClickAndWait(hPrompt, kIdOk);
            EXPECT_TRUE(::IsWindowVisible(hPrompt)) << pszDirectory;
        }
        // The user inserts the diskette.
        MakeFile("A:\\DATA.Z02");
        CGuiDriver::TypeText(hPrompt, kIdDirectory, "A:\\");
        CGuiDriver::Click(hPrompt, kIdOk);
        EXPECT_TRUE(driver.WaitForWindowGone(hPrompt));
    });
    EXPECT_TRUE(bLocated);
    EXPECT_STREQ(SourceDirectory(), "A:\\");
}

TEST_F(SourceMediaGuiTest, ADirectoryTypedInThePromptServesTheLaterFiles)
{
    MakeFile("C:\\MEDIA\\DISK2\\DATA.Z02");
    MakeFile("C:\\MEDIA\\DISK2\\FONTS.Z02");
    SetSourceDirectory("A:\\");
    const BOOL bLocated = LocateAtPrompt("DATA.Z02", 2, [&](const CGuiDriver& driver, HWND hPrompt) {
        CGuiDriver::TypeText(hPrompt, kIdDirectory, "C:\\MEDIA\\DISK2");
        CGuiDriver::Click(hPrompt, kIdOk);
        EXPECT_TRUE(driver.WaitForWindowGone(hPrompt));
    });
    EXPECT_TRUE(bLocated);
    EXPECT_STREQ(SourceDirectory(), "C:\\MEDIA\\DISK2\\");
    // Found there at once: no prompt comes up.
    EXPECT_TRUE(Locate("FONTS.Z02", 2));
}

TEST_F(SourceMediaGuiTest, BrowseFillsTheDirectoryWithTheFolderPicked)
{
    MakeFile("A:\\DISK2\\DATA.Z02");
    SetSourceDirectory("A:\\");
    const BOOL bLocated = LocateAtPrompt("DATA.Z02", 2, [&](const CGuiDriver& driver, HWND hPrompt) {
        CGuiDriver::Click(hPrompt, kIdBrowse);
        HWND hPicker = driver.WaitForDialog(kPickerCaption);
        ASSERT_NE(hPicker, nullptr);
        // The label form: no edit, and no path until a folder is chosen.
        EXPECT_FALSE(CGuiDriver::IsVisible(hPicker, kIdPath));
        EXPECT_TRUE(CGuiDriver::IsVisible(hPicker, kIdPathLabel));
        EXPECT_STREQ(CGuiDriver::GetControlText(hPicker, kIdPathLabel), "");
        EXPECT_STREQ(CGuiDriver::GetControlText(hPicker, kIdCurrentDir), "a:\\");
        OpenFolder(hPicker, "disk2");
        EXPECT_STREQ(CGuiDriver::GetControlText(hPicker, kIdPathLabel), "a:\\disk2");
        CGuiDriver::Click(hPicker, kIdOk);
        EXPECT_TRUE(driver.WaitForWindowGone(hPicker));
        // The prompt takes the pick once the picker has gone.
        CGuiDriver::WaitUntilHandled(hPrompt);
        EXPECT_STREQ(CGuiDriver::GetControlText(hPrompt, kIdDirectory), "a:\\disk2");
        CGuiDriver::Click(hPrompt, kIdOk);
        EXPECT_TRUE(driver.WaitForWindowGone(hPrompt));
    });
    EXPECT_TRUE(bLocated);
    EXPECT_STREQ(SourceDirectory(), "a:\\disk2\\");
}

class FolderPickerGuiTest : public SourceMediaGuiTest
{
protected:
    // ChooseFolder on lpszPath (editable) with fnUser at the keyboard; the
    // path as it is afterwards.
    CString ChooseFolder(LPCTSTR lpszPath, const std::function<void(const CGuiDriver&, HWND)>& fnUser)
    {
        CString strPath(lpszPath);
        RunAsUser([&] { CFolderDialog(nullptr).ChooseFolder(strPath, TRUE); },
                  [&](const CGuiDriver& driver) {
                      HWND hPicker = driver.WaitForDialog(kPickerCaption);
                      ASSERT_NE(hPicker, nullptr);
                      fnUser(driver, hPicker);
                      EXPECT_TRUE(driver.WaitForWindowGone(hPicker));
                  });
        return strPath;
    }
};

TEST_F(FolderPickerGuiTest, StartsInTheDeepestFolderThatExistsAndOkKeepsThePath)
{
    MakeDirectory("C:\\Program Files");
    const char kPlugins[] = "C:\\Program Files\\Netscape\\Navigator\\Program\\plugins";
    const CString strPath = ChooseFolder(kPlugins, [&](const CGuiDriver&, HWND hPicker) {
        EXPECT_STREQ(CGuiDriver::GetControlText(hPicker, kIdCurrentDir), "c:\\program files");
        EXPECT_TRUE(CGuiDriver::IsVisible(hPicker, kIdPath));
        EXPECT_FALSE(CGuiDriver::IsVisible(hPicker, kIdPathLabel));
        EXPECT_FALSE(CGuiDriver::IsVisible(hPicker, kIdCurrentDir));
        EXPECT_STREQ(CGuiDriver::GetControlText(hPicker, kIdPath), kPlugins);
        CGuiDriver::Click(hPicker, kIdOk);
    });
    EXPECT_STREQ(strPath, kPlugins);
}

TEST_F(FolderPickerGuiTest, AnOpenedFolderIsHandedBackOnOkButNotOnCancel)
{
    MakeDirectory("C:\\PICK\\ONE");
    for (int nButton : {kIdOk, kIdCancel}) {
        const CString strPath = ChooseFolder("C:\\PICK", [&](const CGuiDriver&, HWND hPicker) {
            OpenFolder(hPicker, "one");
            EXPECT_STREQ(CGuiDriver::GetControlText(hPicker, kIdPath), "c:\\pick\\one");
            CGuiDriver::Click(hPicker, nButton);
        });
        EXPECT_STREQ(strPath, nButton == kIdOk ? "c:\\pick\\one" : "C:\\PICK");
    }
}

TEST_F(FolderPickerGuiTest, APathThatCannotBeEnteredAtAllStartsInTheCurrentFolder)
{
    MakeDirectory("C:\\PICK");
    ASSERT_TRUE(::SetCurrentDirectoryA("C:\\PICK"));
    // A drive that does not exist, and a path without a drive letter.
    for (const char* pszPath : {"Q:\\NOWHERE\\DEEPER", "NODRIVE\\FOLDER"}) {
        const CString strPath = ChooseFolder(pszPath, [&](const CGuiDriver&, HWND hPicker) {
            EXPECT_STREQ(CGuiDriver::GetControlText(hPicker, kIdCurrentDir), "c:\\pick") << pszPath;
            EXPECT_STREQ(CGuiDriver::GetControlText(hPicker, kIdPath), pszPath);
            CGuiDriver::Click(hPicker, kIdOk);
        });
        EXPECT_STREQ(strPath, pszPath);
    }
}

TEST_F(FolderPickerGuiTest, AnEmptyPathIsRefusedWithMessage27)
{
    const char kEmptyPath[] = "The path can not be empty.  Please enter a path.";
    // On entry: the message instead of the dialog.
    CString strPath;
    RunAsUser([&] { CFolderDialog(nullptr).ChooseFolder(strPath, TRUE); },
              [&](const CGuiDriver& driver) {
                  HWND hBox = driver.WaitForDialog("", kStaticId, kEmptyPath);
                  ASSERT_NE(hBox, nullptr);
                  EXPECT_EQ(driver.WaitForDialog(kPickerCaption, 0, nullptr, 0), nullptr);
                  CGuiDriver::Click(hBox, kIdOk);
                  EXPECT_TRUE(driver.WaitForWindowGone(hBox));
              });
    EXPECT_STREQ(strPath, "");

    // On OK: the message, and the dialog stays.
    MakeDirectory("C:\\PICK");
    strPath = ChooseFolder("C:\\PICK", [&](const CGuiDriver& driver, HWND hPicker) {
        CGuiDriver::TypeText(hPicker, kIdPath, "");
        CGuiDriver::Click(hPicker, kIdOk);
        HWND hBox = driver.WaitForDialog("", kStaticId, kEmptyPath);
        ASSERT_NE(hBox, nullptr);
        CGuiDriver::Click(hBox, kIdOk);
        EXPECT_TRUE(driver.WaitForWindowGone(hBox));
        CGuiDriver::WaitUntilHandled(hPicker);
        EXPECT_TRUE(::IsWindowVisible(hPicker));
        CGuiDriver::TypeText(hPicker, kIdPath, "C:\\TYPED\\AS IS");
        CGuiDriver::Click(hPicker, kIdOk);
    });
    EXPECT_STREQ(strPath, "C:\\TYPED\\AS IS");
}

} // namespace
