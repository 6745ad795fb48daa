#include "ReportInstallStatus.h"

BOOL ReportInstallStatus(LPCTSTR lpszReportName, LPCTSTR lpszManufacturer, LPCTSTR lpszProduct,
                         LPCTSTR lpszVersion, LPCTSTR lpszLocale, LPCTSTR lpszSerialNumber,
                         LPCTSTR lpszStatusText, BOOL bSuccess)
{
    HMODULE hLibrary = LoadLibraryA("ismif32.dll");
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
