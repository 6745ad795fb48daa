// Small helpers of the medium builder: messages for caught exceptions,
// progress lines, paths and temporary files.
#pragma once

#include "CException.h"

#include <filesystem>
#include <string>

// A plain-English sentence for any exception the archive classes raise.
std::string DescribeException(const CException* e);

// Progress lines on the standard error; quiet turns them off.
void SetQuiet(bool bQuiet);
void ReportProgress(const std::string& strLine);
// A warning on the standard error, quiet or not.
void ReportWarning(const std::string& strLine);

// Names on the command line, in the manifest, in the archive and in the
// profile are bytes in the system's code page, as setup.exe reads them;
// std::filesystem would take narrow names as UTF-8 on Windows. These convert
// between such a name and a path (the bytes unchanged where names are bytes).
std::filesystem::path FileSystemPath(const std::string& strName);
std::string NarrowName(const std::filesystem::path& path);

// DIR joined with NAME by the platform's separator.
std::string JoinPath(const std::string& strDirectory, const std::string& strName);
// A fresh, unused file name in the system's temporary directory.
std::string MakeTempPath(const char* pszPurpose);
// Removes a file even when it is read-only; no error when it is missing.
void RemoveFile(const std::string& strPath);
