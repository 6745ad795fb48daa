// _iwdinst.exe: finishes a removal by deleting the setup program and its
// profile once the setup program has ended (see CUninstallFinisher.h). It has
// no window and shows nothing; its exit code tells what it did.
#include "CUninstallFinisher.h"

namespace
{
// The setup program ends right after it has started this one; a minute
// allows for a slow machine.
const DWORD kWaitMilliseconds = 60000;
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR lpszCommandLine, int)
{
    // No "insert a disk" or error box for a path on a drive that is not ready.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    return CUninstallFinisher(kWaitMilliseconds).Run(lpszCommandLine);
}
