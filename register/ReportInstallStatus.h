// The status report of a run, left through the systems-management library
// "ismif32.dll" when one is installed in the System directory (only there):
// its "InstallStatusMIF" gets the eight values unchanged (the serial number
// may be null).
#pragma once

#include "Platform.h"

// The type of "InstallStatusMIF": the callee removes the arguments.
typedef BOOL(WINAPI* PFNINSTALLSTATUSMIF)(LPCTSTR lpszReportName, LPCTSTR lpszManufacturer, LPCTSTR lpszProduct,
                                          LPCTSTR lpszVersion, LPCTSTR lpszLocale, LPCTSTR lpszSerialNumber,
                                          LPCTSTR lpszStatusText, BOOL bSuccess);

// The function's answer; FALSE when the library or the function is missing.
BOOL ReportInstallStatus(LPCTSTR lpszReportName, LPCTSTR lpszManufacturer, LPCTSTR lpszProduct,
                         LPCTSTR lpszVersion, LPCTSTR lpszLocale, LPCTSTR lpszSerialNumber,
                         LPCTSTR lpszStatusText, BOOL bSuccess);
