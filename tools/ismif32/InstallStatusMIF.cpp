// ismif32.dll: the status-report library of a systems-management agent, as a
// setup program finds it by name. Its one function writes the run's status
// file (StatusMif.h) and answers whether it did.
#include "StatusMif.h"

namespace
{
std::string TextOf(LPCSTR lpszText)
{
    return lpszText != nullptr ? lpszText : "";
}

StatusReport MakeReport(LPCSTR lpszManufacturer, LPCSTR lpszProduct, LPCSTR lpszVersion, LPCSTR lpszLocale,
                        LPCSTR lpszSerialNumber, LPCSTR lpszStatusText, BOOL bSuccess)
{
    StatusReport report;
    report.strManufacturer = TextOf(lpszManufacturer);
    report.strProduct = TextOf(lpszProduct);
    report.strVersion = TextOf(lpszVersion);
    report.strLocale = TextOf(lpszLocale);
    report.strSerialNumber = TextOf(lpszSerialNumber);
    report.strDescription = TextOf(lpszStatusText);
    report.bSuccess = bSuccess != FALSE;
    return report;
}
}

// Exported undecorated ("InstallStatusMIF"), callee-cleanup; lpszSerialNumber
// may be null. FALSE when the status file could not be written.
extern "C" __declspec(dllexport) BOOL WINAPI InstallStatusMIF(LPCSTR lpszReportName, LPCSTR lpszManufacturer,
                                                              LPCSTR lpszProduct, LPCSTR lpszVersion,
                                                              LPCSTR lpszLocale, LPCSTR lpszSerialNumber,
                                                              LPCSTR lpszStatusText, BOOL bSuccess)
{
    // Nothing may escape into a caller that knows no C++ exceptions.
    try
    {
        return WriteStatusMif(TextOf(lpszReportName), MakeReport(lpszManufacturer, lpszProduct, lpszVersion,
                                                                  lpszLocale, lpszSerialNumber, lpszStatusText,
                                                                  bSuccess))
                   ? TRUE
                   : FALSE;
    }
    catch (...)
    {
        return FALSE;
    }
}
