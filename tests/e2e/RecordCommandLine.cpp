// A stand-in for the finishing program _iwdinst.exe: writes the command line
// it was started with to C:\finisher-command-line.txt and does nothing else.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    const char* pszCommandLine = GetCommandLineA();
    // Written under another name first, so a reader never sees it half done.
    HANDLE hFile = CreateFileA("C:\\finisher-command-line.tmp", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return 1;
    DWORD dwWritten = 0;
    WriteFile(hFile, pszCommandLine, static_cast<DWORD>(lstrlenA(pszCommandLine)), &dwWritten, nullptr);
    CloseHandle(hFile);
    return MoveFileA("C:\\finisher-command-line.tmp", "C:\\finisher-command-line.txt") ? 0 : 1;
}
