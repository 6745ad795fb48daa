// npdvi.dll: the plug-in's entry points, as a browser calls them when it
// loads and unloads its plug-ins. NP_Initialize receives the browser's
// function table and accepts it only in an interface version the plug-in
// knows; NP_Shutdown ends the use; NP_GetMIMEDescription names the documents
// the plug-in shows, as the version resource does for browsers that read it.
#include <windows.h>

namespace
{
typedef short NPError;
const NPError NPERR_NO_ERROR = 0;
const NPError NPERR_INVALID_FUNCTABLE_ERROR = 3;
const NPError NPERR_INCOMPATIBLE_VERSION_ERROR = 8;

// The browser's table begins with its own size and the interface version
// (the major version in the high byte); the functions follow.
struct BrowserTableHead
{
    unsigned short nSize;
    unsigned short nVersion;
};
const unsigned kKnownMajorVersion = 0;
} // namespace

extern "C" __declspec(dllexport) NPError WINAPI NP_Initialize(const BrowserTableHead* pBrowser)
{
    if (pBrowser == nullptr || pBrowser->nSize < sizeof *pBrowser)
        return NPERR_INVALID_FUNCTABLE_ERROR;
    if ((pBrowser->nVersion >> 8) > kKnownMajorVersion)
        return NPERR_INCOMPATIBLE_VERSION_ERROR;
    return NPERR_NO_ERROR;
}

extern "C" __declspec(dllexport) NPError WINAPI NP_Shutdown()
{
    return NPERR_NO_ERROR;
}

extern "C" __declspec(dllexport) const char* WINAPI NP_GetMIMEDescription()
{
    return "application/x-dvi:dvi:DVI document";
}
