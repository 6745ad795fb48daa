/*
 * Helpers for install tests that work against the real file system and registry. A fixture gives
 * each test a fresh directory under the temporary folder, named by test and process, and clears it
 * in SetUp and TearDown; free functions write, read, time-stamp and list files there or build
 * repeatable contents. CFileHolder starts a separate program that keeps a file open and waits on a
 * named event until that program reports it is ready. CDelayedMovesRestorer copies the Session
 * Manager's PendingFileRenameOperations value when built and writes it back, or deletes it, when
 * destroyed; ReadDelayedMoves splits that value into pairs. ForeignFolderSpellings pairs folder
 * spellings with their plain folders, creating some folders and changing the user's Shell Folders
 * as it goes.
 */
#include "InstallTestSupport.h"

#include "CFilePath.h"
#include "TestSupport.h"

#include <algorithm>
#include <cstring>

void CTestDirectoryTest::SetUp()
{
    char szTemp[MAX_PATH];
    ASSERT_NE(0u, GetTempPathA(MAX_PATH, szTemp));
    const ::testing::TestInfo* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    // The directory name joins the temp path, the current test's name and the process id, so
    // concurrent runs and separate tests each get their own folder.
    m_strDir.Format("%s%s-%lu\\", szTemp, pInfo->name(), GetCurrentProcessId());
    // A parameterised case's name holds a "/".
    for (int nIndex = static_cast<int>(strlen(szTemp)); nIndex < m_strDir.GetLength() - 1; nIndex++)
    {
        if (m_strDir[nIndex] == '/')
            m_strDir.SetAt(nIndex, '_');
    }
    // Clears what an earlier run with the same name and process id may have left, so
    // CreateDirectoryA below starts from an empty folder.
    RemoveTree(m_strDir);
    ASSERT_TRUE(CreateDirectoryA(m_strDir, nullptr)) << m_strDir;
}

void CTestDirectoryTest::TearDown()
{
    RemoveTree(m_strDir);
}

std::vector<std::string> CTestDirectoryTest::ListNames() const
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA findData;
    // Lists subfolders as well as files; a missing directory gives an empty vector.
    HANDLE hFind = FindFirstFileA(m_strDir + "*", &findData);
    if (hFind == INVALID_HANDLE_VALUE)
        return names;
    do
    {
        const std::string strName(findData.cFileName);
        if (strName != "." && strName != "..")
            names.push_back(strName);
    } while (FindNextFileA(hFind, &findData));
    FindClose(hFind);
    // The find order is not guaranteed, so the names are sorted to make them comparable.
    std::sort(names.begin(), names.end());
    return names;
}

void WriteBytes(const CString& strPath, const std::string& strBytes)
{
    // CREATE_ALWAYS truncates an existing file; with share mode 0 no one else can open it while it
    // is being written. If the open fails, the ASSERT returns early and nothing is written.
    HANDLE hFile = CreateFileA(strPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile) << strPath;
    DWORD dwWritten = 0;
    EXPECT_TRUE(WriteFile(hFile, strBytes.data(), static_cast<DWORD>(strBytes.size()), &dwWritten, nullptr));
    EXPECT_EQ(strBytes.size(), dwWritten);
    CloseHandle(hFile);
}

std::string ReadBytes(const CString& strPath, bool* pbExists)
{
    std::string strBytes;
    // Sharing read and write lets this open files that another process already holds open.
    HANDLE hFile = CreateFileA(strPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (pbExists != nullptr)
        *pbExists = hFile != INVALID_HANDLE_VALUE;
    if (hFile == INVALID_HANDLE_VALUE)
        return strBytes;
    char buffer[4096];
    DWORD dwRead = 0;
    // Stops at end of file, where ReadFile succeeds with zero bytes, or when a read fails; bytes
    // read so far are kept.
    while (ReadFile(hFile, buffer, sizeof(buffer), &dwRead, nullptr) && dwRead > 0)
        strBytes.append(buffer, dwRead);
    CloseHandle(hFile);
    return strBytes;
}

bool FileExists(const CString& strPath)
{
    // True for directories as well as files, since any attributes count.
    return GetFileAttributesA(strPath) != INVALID_FILE_ATTRIBUTES;
}

void SetWriteTime(const CString& strPath, LONGLONG nMilliseconds)
{
    // FILETIME counts 100 ns steps since 1601.
    const ULONGLONG nTicks = 116444736000000000ULL + static_cast<ULONGLONG>(nMilliseconds) * 10000ULL;
    FILETIME fileTime;
    fileTime.dwLowDateTime = static_cast<DWORD>(nTicks);
    fileTime.dwHighDateTime = static_cast<DWORD>(nTicks >> 32);
    HANDLE hFile = CreateFileA(strPath, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                               nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile) << strPath;
    // Only the last-write time is set; the null arguments leave the creation and access times
    // unchanged.
    EXPECT_TRUE(SetFileTime(hFile, nullptr, nullptr, &fileTime));
    CloseHandle(hFile);
}

CString FixturePath(const char* pszName)
{
    CFilePath path(CFilePath::PROGRAM_FOLDER);
    path.SetFileName(pszName);
    return path.GetPath();
}

std::set<std::string> FilesBelow(const CString& strDirectory)
{
    std::set<std::string> files;
    WIN32_FIND_DATAA data;
    // strDirectory must end with a backslash, because "*" and the subfolder names are appended to
    // it directly.
    HANDLE hFind = FindFirstFileA(strDirectory + "*", &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return files;
    do
    {
        const std::string strName(data.cFileName);
        if (strName == "." || strName == "..")
            continue;
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        {
            files.insert(strName);
            continue;
        }
        // Recursion gives nested names such as "a\b\c"; empty subfolders add nothing.
        for (const std::string& strInner : FilesBelow(strDirectory + strName.c_str() + "\\"))
            files.insert(strName + "\\" + strInner);
    } while (FindNextFileA(hFind, &data));
    FindClose(hFind);
    return files;
}

std::string NoiseBytes(size_t nSize, unsigned nSeed)
{
    std::string strBytes(nSize, '\0');
    for (char& ch : strBytes)
    {
        // Each byte comes from bits 16 to 23 of the next generator state, so the same seed always
        // yields the same bytes.
        nSeed = nSeed * 1103515245u + 12345u;
        ch = static_cast<char>(nSeed >> 16);
    }
    return strBytes;
}

std::string TextBytes(size_t nSize, char chSeed)
{
    std::string strText;
    while (strText.size() < nSize)
        strText += std::string("line ") + chSeed + std::to_string(strText.size() % 977) + " of the plug-in\r\n";
    return strText.substr(0, nSize);
}

CFileHolder::CFileHolder(const CString& strPath, const CString& strProgram)
{
    // One event per holder: a second one would find the first one's set.
    static int s_nHolders = 0;
    CString strEvent;
    strEvent.Format("velmo-hold-%lu-%d", GetCurrentProcessId(), ++s_nHolders);
    // A manual-reset event, created unset, that the started program is handed by name in its
    // command line.
    m_hReady = CreateEventA(nullptr, TRUE, FALSE, strEvent);
    CString strCommandLine;
    strCommandLine.Format("\"%s\" \"%s\" %s", static_cast<const char*>(strProgram),
                          static_cast<const char*>(strPath), static_cast<const char*>(strEvent));
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, strCommandLine.GetBuffer(strCommandLine.GetLength()), nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &startup, &process))
        return;
    // The thread handle is not needed; only the process handle is kept, for End.
    CloseHandle(process.hThread);
    m_hProcess = process.hProcess;
    // Ready, or ended without opening the file.
    HANDLE handles[] = { m_hReady, m_hProcess };
    // Only WAIT_OBJECT_0, the event, counts as holding; the process ending first or the 30-second
    // timeout leaves m_bHolding false. If CreateProcessA fails, m_hProcess stays null and End
    // still closes the event.
    m_bHolding = WaitForMultipleObjects(2, handles, FALSE, 30000) == WAIT_OBJECT_0;
}

void CFileHolder::End()
{
    if (m_hProcess != nullptr)
    {
        TerminateProcess(m_hProcess, 0);
        // Waiting for the process to exit means its open file is released before End returns, so
        // callers can delete the file at once. Nulling the handles makes a second End do nothing.
        WaitForSingleObject(m_hProcess, 30000);
        CloseHandle(m_hProcess);
        m_hProcess = nullptr;
    }
    if (m_hReady != nullptr)
        CloseHandle(m_hReady);
    m_hReady = nullptr;
    m_bHolding = false;
}

namespace
{
// The registry key and value in which the platform keeps its list of delayed moves.
const char kSessionManager[] = "System\\CurrentControlSet\\Control\\Session Manager";
const char kDelayedMoves[] = "PendingFileRenameOperations";
}

CDelayedMovesRestorer::CDelayedMovesRestorer()
{
    // Query and set rights are both taken here because the destructor writes through this same
    // key. If the open fails, the destructor does nothing.
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &m_hKey) !=
        ERROR_SUCCESS)
    {
        m_hKey = nullptr;
        return;
    }
    DWORD dwSize = 0;
    // The first query only learns the type and size. If the value is absent, m_bHadValue stays
    // false and the destructor deletes whatever the test leaves behind.
    if (::RegQueryValueExA(m_hKey, kDelayedMoves, nullptr, &m_dwType, nullptr, &dwSize) != ERROR_SUCCESS)
        return;
    m_value.resize(dwSize);
    m_bHadValue =
        ::RegQueryValueExA(m_hKey, kDelayedMoves, nullptr, &m_dwType, m_value.data(), &dwSize) == ERROR_SUCCESS;
}

CDelayedMovesRestorer::~CDelayedMovesRestorer()
{
    if (m_hKey == nullptr)
        return;
    // Puts back the exact bytes and type found at construction.
    if (m_bHadValue)
        ::RegSetValueExA(m_hKey, kDelayedMoves, 0, m_dwType, m_value.data(), static_cast<DWORD>(m_value.size()));
    else
        ::RegDeleteValueA(m_hKey, kDelayedMoves);
    ::RegCloseKey(m_hKey);
}

std::vector<std::pair<std::string, std::string>> ReadDelayedMoves()
{
    std::vector<std::pair<std::string, std::string>> moves;
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return moves;
    DWORD dwType = 0;
    DWORD dwSize = 0;
    std::vector<char> data;
    if (::RegQueryValueExA(hKey, kDelayedMoves, nullptr, &dwType, nullptr, &dwSize) == ERROR_SUCCESS
        && dwType == REG_MULTI_SZ)
    {
        // Two extra zero bytes keep the walk below inside the buffer even if the stored list lacks
        // its final terminators; if the second query fails, the buffer stays all zeros and yields
        // no pairs.
        data.assign(dwSize + 2, '\0');
        ::RegQueryValueExA(hKey, kDelayedMoves, nullptr, &dwType, reinterpret_cast<BYTE*>(data.data()), &dwSize);
    }
    ::RegCloseKey(hKey);
    // For example, "a\0b\0\0\0" gives one pair, ("a", "b"), then stops at the empty string at
    // offset 4. An empty destination, as used for a deletion, is read as "" and stepped over,
    // because the emptiness check is made only at the start of a pair.
    for (size_t nOffset = 0; nOffset < data.size() && data[nOffset] != '\0';)
    {
        const std::string strSource = data.data() + nOffset;
        nOffset += strSource.size() + 1;
        const std::string strDestination = data.data() + nOffset;
        nOffset += strDestination.size() + 1;
        moves.emplace_back(strSource, strDestination);
    }
    return moves;
}

void CDelayedMovesRestorer::Spoil()
{
    ::RegSetValueExA(m_hKey, kDelayedMoves, 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2);
}

std::vector<CForeignFolder> ForeignFolderSpellings(const CString& strOrdinary)
{
    // The result is ignored, so an existing folder is fine.
    CreateDirectoryA(strOrdinary, nullptr);
    const CString strShare = MakeNetworkShare("FOREIGN");
    CreateDirectoryA(strShare + "sub", nullptr);
    const CString strDriveC = InWinePrefix("drive_c/");
    const CString strWindows = CFilePath(CFilePath::WINDOWS_FOLDER).GetPath();
    const CString strTemp = CFilePath(CFilePath::TEMP_FOLDER).GetPath();
    // The "//?/" spelling below needs the ordinary folder with forward slashes.
    CString strSlashed(strOrdinary);
    for (int nIndex = 0; nIndex < strSlashed.GetLength(); nIndex++)
    {
        if (strSlashed[nIndex] == '\\')
            strSlashed.SetAt(nIndex, '/');
    }
    // Each entry is a spelling followed by the plain folder it names. Mid(3) drops the "C:\"
    // prefix, so a Windows folder "C:\Windows\" becomes "Windows\" under drive_c; Mid(2) drops the
    // share's leading "\\" for the UNC device forms.
    std::vector<CForeignFolder> folders = {
        {"C:\\", "C:\\"},
        {"c:\\plugins\\..\\", "C:\\"},
        {strDriveC, "C:\\"},
        {strDriveC + ".\\", "C:\\"},
        {strDriveC + strWindows.Mid(3), strWindows},
        {strWindows, strWindows},
        {CFilePath(CFilePath::SYSTEM_FOLDER).GetPath(), CFilePath(CFilePath::SYSTEM_FOLDER).GetPath()},
        {strTemp, strTemp},
        {"\\\\?\\" + strOrdinary, strOrdinary},
        {"\\\\.\\" + strOrdinary, strOrdinary},
        {"//?/" + strSlashed, strOrdinary},
        {"\\??\\" + strOrdinary, strOrdinary},
        {"\\\\?\\C:\\", "C:\\"},
        {strShare, strShare},
        {strShare + "sub\\..\\", strShare},
        {"\\\\?\\UNC\\" + strShare.Mid(2), strShare},
        {"\\\\.\\UNC\\" + strShare.Mid(2), strShare},
    };
    // Folders of the shell, as the registry names them; the user's
    // documents in a folder of the test's own (under Wine the real one is a
    // link into the Linux user's home).
    const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    CreateDirectoryA("C:\\userdocs", nullptr);
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kShellFolders, 0, KEY_READ | KEY_WRITE, &hKey) == ERROR_SUCCESS)
    {
        // 12 bytes is the 11 characters plus the terminating null.
        RegSetValueExA(hKey, "Personal", 0, REG_SZ, reinterpret_cast<const BYTE*>("C:\\userdocs"), 12);
        char szPrograms[MAX_PATH] = "";
        // One byte is held back so the buffer stays null-terminated even if the stored value lacks
        // a null; Programs is added only when it can be read.
        DWORD dwSize = sizeof szPrograms - 1;
        if (RegQueryValueExA(hKey, "Programs", nullptr, nullptr, reinterpret_cast<BYTE*>(szPrograms), &dwSize)
            == ERROR_SUCCESS)
            folders.push_back({CString(szPrograms) + "\\", CString(szPrograms) + "\\"});
        RegCloseKey(hKey);
    }
    folders.push_back({"C:\\userdocs\\", "C:\\userdocs\\"});
    folders.push_back({"C:\\Program Files\\", "C:\\Program Files\\"});
    folders.push_back({strWindows + "Fonts\\", strWindows + "Fonts\\"});
    // The folders above the temporary directory (under Wine the user's
    // profile and its parent), below the drive's root.
    CString strAbove = strTemp.Left(strTemp.GetLength() - 1);
    // For a temp folder "C:\a\b\", strAbove starts as "C:\a\b"; the first cut adds "C:\a\", then
    // the separator at index 2 ends the loop, so the drive root, already listed, is not added
    // again.
    for (int nSeparator = strAbove.ReverseFind('\\'); nSeparator > 2; nSeparator = strAbove.ReverseFind('\\'))
    {
        strAbove = strAbove.Left(nSeparator);
        folders.push_back({strAbove + "\\", strAbove + "\\"});
    }
    return folders;
}
