#include "ReportInstallStatus.h"

#include "CFilePath.h"

namespace {
// The library belongs to the system: found by name, it would be looked for
// first beside this program, where a download folder may hold anything.
HMODULE LoadStatusLibrary()
{
    CFilePath library(CFilePath::SYSTEM_FOLDER);
    if (library.GetPath().IsEmpty())
        return nullptr;
    library.SetFileName("ismif32.dll");
    // Its own imports are then looked for in its folder, not in ours.
    return LoadLibraryExA(library.GetPath(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
}

BOOL ReportInstallStatus(LPCTSTR lpszReportName, LPCTSTR lpszManufacturer, LPCTSTR lpszProduct,
                         LPCTSTR lpszVersion, LPCTSTR lpszLocale, LPCTSTR lpszSerialNumber,
                         LPCTSTR lpszStatusText, BOOL bSuccess)
{
    HMODULE hLibrary = LoadStatusLibrary();
    if (hLibrary == nullptr)
        return FALSE;
    const PFNINSTALLSTATUSMIF pfnInstallStatusMif =
        reinterpret_cast<PFNINSTALLSTATUSMIF>(reinterpret_cast<void*>(GetProcAddress(hLibrary, "InstallStatusMIF")));
    BOOL bReported = FALSE;
    if (pfnInstallStatusMif != nullptr)
        bReported = pfnInstallStatusMif(lpszReportName, lpszManufacturer, lpszProduct, lpszVersion, lpszLocale,
                                        lpszSerialNumber, lpszStatusText, bSuccess);
    FreeLibrary(hLibrary);
    return bReported;
}
