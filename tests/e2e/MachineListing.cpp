#include "MachineListing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

// Text drops its last byte, the terminating null: "ab" stored in 3 bytes gives text "ab". A number
// needs exactly four bytes. Anything else is listed byte by byte, e.g. REG_BINARY 0a ff gives
// "type 3, bytes 0a ff".
std::string DescribeValue(DWORD dwType, const std::vector<BYTE>& data, DWORD dwSize)
{
    if ((dwType == REG_SZ || dwType == REG_EXPAND_SZ) && dwSize > 0)
        return "text \"" + std::string(reinterpret_cast<const char*>(data.data()), dwSize - 1) + "\"";
    if (dwType == REG_DWORD && dwSize == sizeof(DWORD))
        return "number " + std::to_string(*reinterpret_cast<const DWORD*>(data.data()));
    std::string strText = "type " + std::to_string(dwType) + ", bytes";
    for (DWORD dwAt = 0; dwAt < dwSize; dwAt++) {
        // Room for a space, two hex digits and the null.
        char szByte[4];
        std::snprintf(szByte, sizeof szByte, " %02x", data[dwAt]);
        strText += szByte;
    }
    return strText;
}

// A text shorter than the start compares only itself, so it matches only when both are equal.
bool StartsWith(const std::string& strText, const std::string& strStart)
{
    return strText.compare(0, strStart.size(), strStart) == 0;
}

} // namespace

void CMachineListing::Take()
{
    // Clearing first keeps entries of an earlier Take from showing up as present.
    m_entries.clear();
    ListFolder("C:\\");
    ListKey(HKEY_LOCAL_MACHINE, "HKLM", "");
    ListKey(HKEY_CURRENT_USER, "HKCU", "");
}

// strFolder must end in a backslash, since names are appended to it directly.
void CMachineListing::ListFolder(const std::string& strFolder)
{
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA((strFolder + "*").c_str(), &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string strName = data.cFileName;
        if (strName == "." || strName == "..")
            continue;
        const std::string strPath = strFolder + strName;
        // Wine links the user's Desktop, Documents ... to folders of the
        // Linux home: not part of this machine. Such a link is listed, never
        // followed.
        if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            m_entries[strPath] = "link";
        } else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            m_entries[strPath + "\\"] = "folder";
            ListFolder(strPath + "\\");
        } else {
            // The write time is the raw FILETIME count, so a file rewritten with the same size
            // still shows as changed.
            const ULONGLONG nSize = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
            const ULONGLONG nTime = (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                                    data.ftLastWriteTime.dwLowDateTime;
            m_entries[strPath] = "file of " + std::to_string(nSize) + " bytes written at " + std::to_string(nTime);
        }
    } while (::FindNextFileA(hFind, &data));
    ::FindClose(hFind);
}

void CMachineListing::ListKey(HKEY hRoot, const std::string& strRootName, const std::string& strKey)
{
    HKEY hKey = nullptr;
    // An empty subkey opens the root itself. A key that cannot be opened is recorded as such and
    // its subkeys are never listed.
    if (::RegOpenKeyExA(hRoot, strKey.empty() ? nullptr : strKey.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS) {
        m_entries[strRootName + "\\" + strKey] = "key that cannot be read";
        return;
    }
    const std::string strEntry = strRootName + "\\" + strKey;
    m_entries[strEntry] = "key";
    DWORD dwLongestKey = 0;
    DWORD dwLongestName = 0;
    DWORD dwLargestData = 0;
    ::RegQueryInfoKeyA(hKey, nullptr, nullptr, nullptr, nullptr, &dwLongestKey, nullptr, nullptr, &dwLongestName,
                       &dwLargestData, nullptr, nullptr);
    // The longest lengths reported exclude the terminating null, hence the extra room.
    std::vector<char> name(std::max(dwLongestKey, dwLongestName) + 2);
    // One byte more keeps the buffer non-empty when every value is empty.
    std::vector<BYTE> data(dwLargestData + 1);
    // Enumeration stops at the first call that does not succeed.
    for (DWORD dwIndex = 0;; dwIndex++) {
        DWORD dwNameLength = static_cast<DWORD>(name.size());
        DWORD dwSize = static_cast<DWORD>(data.size());
        DWORD dwType = 0;
        if (::RegEnumValueA(hKey, dwIndex, name.data(), &dwNameLength, nullptr, &dwType, data.data(), &dwSize) !=
            ERROR_SUCCESS)
            break;
        m_entries[strEntry + ":" + std::string(name.data(), dwNameLength)] = DescribeValue(dwType, data, dwSize);
    }
    // Subkey names are collected before the key is closed, and only then recursed into, so at most
    // one handle per level stays open.
    std::vector<std::string> subkeys;
    for (DWORD dwIndex = 0;; dwIndex++) {
        DWORD dwNameLength = static_cast<DWORD>(name.size());
        if (::RegEnumKeyExA(hKey, dwIndex, name.data(), &dwNameLength, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        subkeys.emplace_back(name.data(), dwNameLength);
    }
    ::RegCloseKey(hKey);
    for (const std::string& strSubkey : subkeys)
        ListKey(hRoot, strRootName, strKey + strSubkey + "\\");
}

std::vector<std::string> CMachineListing::ChangesSince(const CMachineListing& before,
                                                       const std::vector<std::string>& allowedEntries) const
{
    // A path missing from one snapshot keeps an empty description there. Since Take never writes
    // an empty description, empty means absent.
    std::map<std::string, std::pair<std::string, std::string>> changes;
    for (const auto& entry : before.m_entries)
        changes[entry.first].first = entry.second;
    for (const auto& entry : m_entries)
        changes[entry.first].second = entry.second;
    std::vector<std::string> lines;
    for (const auto& change : changes) {
        const std::string& strEntry = change.first;
        if (change.second.first == change.second.second || IsWineHousekeeping(strEntry) ||
            std::find(allowedEntries.begin(), allowedEntries.end(), strEntry) != allowedEntries.end())
            continue;
        // Lines come in path order, e.g. "C:\x.txt: absent -> file of 3 bytes written at …".
        lines.push_back(strEntry + ": " + (change.second.first.empty() ? "absent" : change.second.first) + " -> " +
                        (change.second.second.empty() ? "absent" : change.second.second));
    }
    return lines;
}

// What Wine itself adds while programs run, whatever they are. Keys only:
// a value below them is still a change.
bool CMachineListing::IsWineHousekeeping(const std::string& strEntry)
{
    // Wine keeps the system parameters of the running session under this
    // volatile key (gone at the next start) and makes the key of a section
    // the first time a program reads one of its parameters (a dialog reads
    // the mouse's).
    const std::string strSessionParameters = "HKCU\\Software\\Wine\\Temporary System Parameters\\";
    // Wine's explorer makes this key of its view settings when it opens its
    // first folder window (Program Manager's [CreateGroup] opens one).
    const std::string strFolderViewSettings = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced\\";
    // Only registry keys qualify: a folder path also ends in a backslash but starts with a drive
    // letter. Below the session parameters key every subkey matches, while the view settings key
    // matches only exactly.
    const bool bKey = !strEntry.empty() && strEntry.back() == '\\' && strEntry.compare(0, 2, "HK") == 0;
    return bKey && (StartsWith(strEntry, strSessionParameters) || strEntry == strFolderViewSettings);
}

void OpenTheDesktop()
{
    // A 1×1 popup with no owner. Failing to create it fails the calling test.
    HWND hWnd = ::CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    ::DestroyWindow(hWnd);
}
