// The status file of a run in the Management Information Format: one
// component with one install-status group whose attributes carry the
// manufacturer, product, version, locale, serial number, status ("Success" or
// "Failed") and the description (the setup program's status text).
// It is written as <Windows directory>\<report name>.MIF, where deployment
// tools collect status files. Values are quoted MIF strings: backslash,
// double quote and control characters escaped (\\, \", \xHH), double-byte
// characters of the ANSI code page kept whole.
#pragma once

#include <string>

#include <windows.h>

struct StatusReport
{
    std::string strManufacturer;
    std::string strProduct;
    std::string strVersion;
    std::string strLocale;
    std::string strSerialNumber;
    std::string strDescription;
    bool bSuccess = false;
};

// Writes the file under the report name (replacing an older one whole, never
// leaving half a file). False, and nothing written, when the report name
// could name anything but a file of its own in the Windows directory (empty,
// over 64 characters, a path or wildcard character, only dots and blanks, a
// device name such as CON or NUL) or when the file could not be written.
bool WriteStatusMif(const std::string& strReportName, const StatusReport& report);
