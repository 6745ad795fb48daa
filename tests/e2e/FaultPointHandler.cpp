// Linked into the test build of setup.exe only (bin/faultpoints/setup.exe):
// the handler of the program's fault points (FaultPoint.h). With
// VELMO_FAULT_POINT=<point>:<n> in its environment the program ends itself,
// as a task manager would end it, the n-th time it reaches that point; without
// it, the program runs as setup.exe does.
#include "FaultPoint.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
std::string g_strPoint;
long g_nLeft = 0;

void EndAtThePoint(const char* pszPoint)
{
    if (g_strPoint == pszPoint && --g_nLeft == 0)
        ::TerminateProcess(::GetCurrentProcess(), 9);
}

struct CHandlerInstaller
{
    CHandlerInstaller()
    {
        const char* pszSetting = std::getenv("VELMO_FAULT_POINT");
        const char* pszCount = pszSetting != nullptr ? std::strrchr(pszSetting, ':') : nullptr;
        if (pszCount == nullptr)
            return;
        g_strPoint.assign(pszSetting, static_cast<size_t>(pszCount - pszSetting));
        g_nLeft = std::strtol(pszCount + 1, nullptr, 10);
        g_pfnFaultPoint = EndAtThePoint;
    }
} g_installer;
}
