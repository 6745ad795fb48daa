/*
 * Implements the helpers the removal tests share. CRecordingContext loads its destination, group
 * and target collections from the log once, at construction, so the log must be written before the
 * context is made. CRecordingPage records each path shown, raises a cancel at chosen file numbers,
 * answers questions from its queue, and on failure marks itself and the context failed. The free
 * functions read and write files, SharedDLLs values, INI keys and the delayed-move list through
 * the Win32 API directly.
 */
#include "RemovalFixture.h"

#include <windows.h>

#include <cstring>

namespace
{
const char kSharedDlls[] = "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
}

CRecordingContext::CRecordingContext(const CFilePath& logPath, const CFilePath& programPath)
    : m_logPath(logPath), m_programPath(programPath)
{
    m_destinations.Load(logPath);
    m_groups.Load(logPath);
    m_targets.Load(logPath);
}

void CRecordingPage::ShowRemovingFile(LPCTSTR lpszPath)
{
    m_shown.push_back(lpszPath);
    // After the push, the size is the 1-based number of the file just shown: with m_cancelAtFiles
    // {2}, the flag is raised while the second file is shown, and m_fnOnFile gets that same number
    // 2.
    if (m_cancelAtFiles.count(m_shown.size()) != 0)
        m_bCancelRequested = TRUE;
    if (m_fnOnFile)
        m_fnOnFile(m_shown.size());
}

BOOL CRecordingPage::ConfirmCancel()
{
    // Once the queued answers run out, every further question is answered No.
    m_askedAtFiles.push_back(m_shown.size());
    if (m_answers.empty())
        return FALSE;
    const bool bYes = m_answers.front();
    m_answers.pop_front();
    return bYes;
}

void CRecordingPage::FailRemoval()
{
    m_nFailures++;
    // 116 replaces the default 1550 that GetNextPage returns, and the context's flag is cleared as
    // well, so IsSuccess also reports the failed run.
    m_nNextPage = 116;
    m_context.m_bSuccess = FALSE;
}

void WriteText(const char* pszPath, const std::string& strText)
{
    HANDLE hFile = CreateFileA(pszPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE) << pszPath;
    DWORD dwWritten = 0;
    WriteFile(hFile, strText.data(), static_cast<DWORD>(strText.size()), &dwWritten, nullptr);
    CloseHandle(hFile);
    // The byte count is checked only after the handle is closed, so a short write fails the test
    // without leaving the file open.
    ASSERT_EQ(dwWritten, strText.size()) << pszPath;
}

bool Exists(const char* pszPath)
{
    return GetFileAttributesA(pszPath) != INVALID_FILE_ATTRIBUTES;
}

long GetSharedCount(const CString& strPath)
{
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSharedDlls, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return -1;
    DWORD dwType = 0;
    DWORD dwCount = 0;
    DWORD dwSize = sizeof dwCount;
    const LONG lError =
        RegQueryValueExA(hKey, strPath, nullptr, &dwType, reinterpret_cast<BYTE*>(&dwCount), &dwSize);
    RegCloseKey(hKey);
    // A missing key or value, a value of another type, or data wider than a DWORD all give -1, so
    // a count written by SetSharedCountText reads as -1 here.
    return lError == ERROR_SUCCESS && dwType == REG_DWORD ? static_cast<long>(dwCount) : -1;
}

void SetSharedCount(const CString& strPath, DWORD dwCount)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kSharedDlls, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(hKey, strPath, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwCount), sizeof dwCount);
    RegCloseKey(hKey);
}

void SetSharedCountText(const CString& strPath, const char* pszCount)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kSharedDlls, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(hKey, strPath, 0, REG_SZ, reinterpret_cast<const BYTE*>(pszCount),
                   static_cast<DWORD>(strlen(pszCount) + 1));
    RegCloseKey(hKey);
}

std::string GetSharedCountText(const CString& strPath)
{
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSharedDlls, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return "";
    DWORD dwType = 0;
    char szCount[64] = "";
    // One byte short of the buffer, so its zeroed last byte still ends the text even if the stored
    // data has no NUL.
    DWORD dwSize = sizeof szCount - 1;
    const LONG lError = RegQueryValueExA(hKey, strPath, nullptr, &dwType, reinterpret_cast<BYTE*>(szCount), &dwSize);
    RegCloseKey(hKey);
    return lError == ERROR_SUCCESS && dwType == REG_SZ ? szCount : "";
}

std::vector<std::string> SectionKeys(const char* pszFile, const char* pszSection)
{
    std::vector<char> keys(65536, '\0');
    // With no key name, the call fills the buffer with the section's key names, each ending in
    // NUL, and one more NUL after the last; the loop stops at that empty name, and a missing file
    // or section gives an empty list.
    GetPrivateProfileStringA(pszSection, nullptr, "", keys.data(), static_cast<DWORD>(keys.size()), pszFile);
    std::vector<std::string> names;
    for (const char* pszKey = keys.data(); *pszKey != '\0'; pszKey += strlen(pszKey) + 1)
        names.push_back(pszKey);
    return names;
}

std::string ReadText(const char* pszPath)
{
    std::string strText;
    HANDLE hFile = CreateFileA(pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return strText;
    char buffer[4096];
    DWORD dwRead = 0;
    // Reads 4096 bytes at a time until ReadFile fails or reports 0 bytes at the end; a file that
    // cannot be opened gives "".
    while (ReadFile(hFile, buffer, sizeof buffer, &dwRead, nullptr) && dwRead > 0)
        strText.append(buffer, dwRead);
    CloseHandle(hFile);
    return strText;
}

bool BlockDelayedMoves(bool bBlock)
{
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Session Manager", 0, KEY_SET_VALUE,
                      &hKey)
        != ERROR_SUCCESS)
        return false;
    // The 8 bytes are "blocked" and its NUL. Unblocking deletes the value outright, so any moves
    // that were pending before the block are not brought back.
    const LONG lError = bBlock ? RegSetValueExA(hKey, "PendingFileRenameOperations", 0, REG_SZ,
                                                reinterpret_cast<const BYTE*>("blocked"), 8)
                               : RegDeleteValueA(hKey, "PendingFileRenameOperations");
    RegCloseKey(hKey);
    return lError == ERROR_SUCCESS;
}

CString SystemDirectory()
{
    return CFilePath(CFilePath::SYSTEM_FOLDER).GetPath();
}
