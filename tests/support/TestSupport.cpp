#include "TestSupport.h"

#include <cstdio>

CString ReadWholeFile(const char* pszPath)
{
    CString strText;
    FILE* pFile = std::fopen(pszPath, "rb");
    // A file that cannot be opened gives the empty text, the same as an empty file.
    if (pFile == nullptr)
        return strText;
    int ch;
    while ((ch = std::fgetc(pFile)) != EOF)
        strText += static_cast<char>(ch);
    std::fclose(pFile);
    return strText;
}

#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>

void RemoveTree(const CString& strDirectory)
{
    WIN32_FIND_DATAA findData;
    // The argument must end in a backslash, because both the "*" pattern and each entry's name are
    // appended to it directly.
    HANDLE hFind = FindFirstFileA(strDirectory + "*", &findData);
    if (hFind != INVALID_HANDLE_VALUE)
    {
        do
        {
            const CString strName(findData.cFileName);
            if (strName == "." || strName == "..")
                continue;
            const CString strPath = strDirectory + strName;
            if (findData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            {
                // Subfolders are emptied and removed by the recursive call, which then removes the
                // subfolder itself.
                RemoveTree(strPath + "\\");
                continue;
            }
            // Clearing the read-only attribute first lets DeleteFileA remove read-only files too.
            SetFileAttributesA(strPath, FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(strPath);
        } while (FindNextFileA(hFind, &findData));
        FindClose(hFind);
    }
    RemoveDirectoryA(strDirectory);
}

CString InWinePrefix(const char* pszPath)
{
    char szPrefix[MAX_PATH];
    const DWORD dwLength = GetEnvironmentVariableA("WINEPREFIX", szPrefix, MAX_PATH);
    // An unset variable gives 0, and a value too long for the buffer gives the size it needs; both
    // give the empty text.
    if (dwLength == 0 || dwLength >= MAX_PATH)
        return CString();
    CString strFolder = CString("Z:") + szPrefix + "/" + pszPath;
    for (int nIndex = 0; nIndex < strFolder.GetLength(); nIndex++)
    {
        if (strFolder[nIndex] == '/')
            strFolder.SetAt(nIndex, '\\');
    }
    return strFolder;
}

namespace {
// The prefix's folder of network servers, "Z:\...\dosdevices\unc\"; empty
// outside a Wine prefix.
CString NetworkServersFolder()
{
    return InWinePrefix("dosdevices/unc/");
}
}

CString MakeNetworkShare(const char* pszServer)
{
    const CString strServers = NetworkServersFolder();
    if (strServers.IsEmpty())
        return CString();
    // The first two creations may fail because the folders already exist; only the share folder's
    // creation decides the result.
    CreateDirectoryA(strServers, nullptr);
    CreateDirectoryA(strServers + pszServer, nullptr);
    if (!CreateDirectoryA(strServers + pszServer + "\\share", nullptr))
        return CString();
    return CString("\\\\") + pszServer + "\\share\\";
}

void RemoveNetworkShare(const char* pszServer)
{
    const CString strServers = NetworkServersFolder();
    if (!strServers.IsEmpty())
        RemoveTree(strServers + pszServer + "\\");
}

DWORD RunAndWait(const char* pszCommandLine)
{
    CString strCommandLine(pszCommandLine);
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    // GetBuffer hands CreateProcessA a writable copy, since the function may modify its
    // command-line argument.
    if (!CreateProcessA(nullptr, strCommandLine.GetBuffer(strCommandLine.GetLength()), nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &startup, &process))
        return static_cast<DWORD>(-1);
    DWORD dwExitCode = static_cast<DWORD>(-1);
    // A program still running after 60000 ms leaves the exit code at -1.
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &dwExitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return dwExitCode;
}

void SimulateRestart()
{
    // ASSERT_EQ can only return from a void function, so the test calling this must check
    // HasFatalFailure to stop.
    ASSERT_EQ(0u, RunAndWait("wineboot.exe -r"));
}

int g_nMoveFileExNotImplementedCalls = 0;

BOOL WINAPI MoveFileExNotImplemented(LPCSTR, LPCSTR, DWORD)
{
    g_nMoveFileExNotImplementedCalls++;
    // The counter grows on every call, so a test can tell whether the replacement was reached.
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return FALSE;
}
#endif
