// _iwdinst.exe: finishes a removal by deleting the setup program and its
// profile once the setup program has ended (see CUninstallFinisher.h). It has
// no window; its exit code tells what it did, and only a refusal while the
// product is still installed is said in a message.
#include "CUninstallFinisher.h"

namespace
{
// The setup program ends right after it has started this one; a minute
// allows for a slow machine.
const DWORD kWaitMilliseconds = 60000;
const char kCaption[] = "Velmo Dvi Plug-in Setup";
const char kStillInstalledText[] =
    "Velmo Dvi Plug-in is still installed. Its setup program is kept: remove Velmo Dvi Plug-in first.";
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR lpszCommandLine, int)
{
    // No "insert a disk" or error box for a path on a drive that is not ready.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    const int nResult = CUninstallFinisher(kWaitMilliseconds).Run(lpszCommandLine);
    // Started by hand while the product is installed: the user is told why
    // nothing happened.
    if (nResult == CUninstallFinisher::STILL_INSTALLED)
        MessageBoxA(nullptr, kStillInstalledText, kCaption, MB_OK | MB_ICONEXCLAMATION);
    return nResult;
}
