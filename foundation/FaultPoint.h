// A test seam: the points where a test build of the program can end the
// program from outside, at one exact step, to show that a run ended there
// leaves nothing that a later run cannot recover. setup.exe links no
// handler, so the pointer stays null and a point costs one comparison; no
// input of any kind can set it.
#pragma once

using PFNFAULTPOINT = void (*)(const char* pszPoint);

// Set only by the test build's handler (tests/e2e), before the program runs.
extern PFNFAULTPOINT g_pfnFaultPoint;

inline void FaultPoint(const char* pszPoint)
{
    if (g_pfnFaultPoint != nullptr)
        g_pfnFaultPoint(pszPoint);
}
