// The Restart page on a Korean system (run with a Korean locale): the Korean
// template with its texts, and Restart Later leaving the replacement to the
// next restart of Windows (wineboot -r).
#include "E2eSupport.h"
#include "TestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::wstring> ChildTexts(HWND hWnd)
{
    std::vector<std::wstring> texts;
    for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        wchar_t szText[512] = L"";
        ::GetWindowTextW(hChild, szText, 512);
        texts.push_back(szText);
    }
    return texts;
}

std::wstring ControlTextW(HWND hWnd, int nControlId)
{
    wchar_t szText[512] = L"";
    ::GetWindowTextW(CGuiDriver::FindControl(hWnd, nControlId), szText, 512);
    return szText;
}

TEST(KoreanRestartTest, KoreanRestartPageAndTheReplacementAtTheNextRestart)
{
    ASSERT_EQ(::GetUserDefaultUILanguage(), MAKELANGID(LANG_KOREAN, SUBLANG_KOREAN));
    CLockedFileMachine machine;
    CSetupRun run;
    HWND hRestart = machine.InstallUpToRestartPage(run);
    ASSERT_NE(hRestart, nullptr);

    EXPECT_EQ(ControlTextW(hRestart, 1035), L"지금 다시 시작(&R)");
    EXPECT_EQ(ControlTextW(hRestart, 1036), L"나중에(&L)");
    const std::vector<std::wstring> texts = ChildTexts(hRestart);
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"Velmo Dvi Plug-in 설치가 거의 끝났습니다."), texts.end());
    machine.ExpectReplacementWaiting();

    CGuiDriver::Click(hRestart, 1036);
    EXPECT_EQ(run.WaitForExit(), static_cast<DWORD>(ERROR_SUCCESS_REBOOT_REQUIRED));
    machine.ReleaseLockedFile();
    ASSERT_EQ(RunAndWait("wineboot.exe -r"), 0u);
    machine.ExpectReplacedAfterRestart();
}

} // namespace
