// A library that is not a status library: it exports something else.
#include <windows.h>

extern "C" __declspec(dllexport) int WINAPI VelmoUnrelated()
{
    return 1;
}
