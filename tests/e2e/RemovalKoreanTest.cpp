// The removal pages on a Korean system (run with a Korean locale): every page
// of the removal shows its Korean texts; the question box stays English.
#include "E2eSupport.h"

namespace {

const int kIdNo = 7;
const int kIdNext = 1020;
const int kIdBack = 1027;

// The program's texts are ANSI: Korean texts in the system's code page.
CString InAnsiCodePage(const wchar_t* pszText)
{
    char szText[512] = "";
    ::WideCharToMultiByte(CP_ACP, 0, pszText, -1, szText, sizeof szText, nullptr, nullptr);
    return szText;
}

TEST(RemovalKorean, EveryRemovalPageShowsItsKoreanTexts)
{
    ASSERT_EQ(::GetUserDefaultUILanguage(), MAKELANGID(LANG_KOREAN, SUBLANG_KOREAN));
    ASSERT_EQ(::GetACP(), 949u);
    const CString strInstalledCopy = PlaceInstalledProduct();
    WriteInstallLog(ManyMissingFiles());
    CSetupRun run;
    ASSERT_TRUE(run.Start(strInstalledCopy, "/U"));
    const CGuiDriver& driver = run.m_driver;

    HWND hConfirm = driver.WaitForDialog("Removing Velmo Dvi Plug-in", kStaticId,
                                         InAnsiCodePage(L"Velmo Dvi Plug-in 이 컴퓨터에서 삭제됩니다."));
    ASSERT_NE(hConfirm, nullptr);
    EXPECT_STREQ(CGuiDriver::GetControlText(hConfirm, kIdNext), InAnsiCodePage(L"다음(&N) >"));
    CGuiDriver::Click(hConfirm, kIdNext);

    // Held at its question, the Removing page can be read.
    HWND hRemoving = driver.WaitForDialog(kSetupTitle, kStaticId, InAnsiCodePage(L"삭제 파일:"));
    ASSERT_NE(hRemoving, nullptr);
    CGuiDriver::PressKey(hRemoving, VK_ESCAPE);
    HWND hQuestion = driver.WaitForDialog(kSetupTitle, kIdNo);
    ASSERT_NE(hQuestion, nullptr);
    EXPECT_NE(driver.WaitForDialog(kSetupTitle, kStaticId,
                                   "Velmo Dvi Plug-in  installation not complete. Do you really want to exit Setup?", 0),
              nullptr);
    EXPECT_STREQ(CGuiDriver::GetControlText(hRemoving, IDCANCEL), InAnsiCodePage(L"취소"));
    CGuiDriver::Click(hQuestion, kIdNo);

    HWND hRemoved = driver.WaitForDialog(kSetupTitle, kStaticId,
                                         InAnsiCodePage(L"Velmo Dvi Plug-in 이 컴퓨터에서 삭제되었습니다."), 60000);
    ASSERT_NE(hRemoved, nullptr);
    CGuiDriver::Click(hRemoved, kIdBack);
    HWND hUnregistering =
        driver.WaitForDialog(kSetupTitle, kStaticId, InAnsiCodePage(L"레지스트리 정보와 글꼴 삭제 중입니다..."));
    ASSERT_NE(hUnregistering, nullptr);
    CGuiDriver::Click(hUnregistering, kIdNext);
    ASSERT_EQ(driver.WaitForDialog(kSetupTitle, kStaticId,
                                   InAnsiCodePage(L"Velmo Dvi Plug-in 이 컴퓨터에서 삭제되었습니다.")),
              hRemoved);
    CGuiDriver::Click(hRemoved, kIdNext);
    EXPECT_EQ(run.WaitForExit(), 0u);
}

} // namespace
