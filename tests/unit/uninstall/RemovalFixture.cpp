#include "RemovalFixture.h"

#include <windows.h>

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
    if (m_cancelAtFiles.count(m_shown.size()) != 0)
        m_bCancelRequested = TRUE;
}

BOOL CRecordingPage::ConfirmCancel()
{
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
    m_nNextPage = 116;
}

void WriteText(const char* pszPath, const std::string& strText)
{
    HANDLE hFile = CreateFileA(pszPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE) << pszPath;
    DWORD dwWritten = 0;
    WriteFile(hFile, strText.data(), static_cast<DWORD>(strText.size()), &dwWritten, nullptr);
    CloseHandle(hFile);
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

CString SystemDirectory()
{
    return CFilePath(2).GetPath();
}
