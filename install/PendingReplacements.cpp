#include "PendingReplacements.h"

#include "CException.h"
#include "CRegistryKey.h"
#include "CRenameLineRemover.h"
#include "SameFile.h"
#include "TemporaryFileName.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
const char kSessionManager[] = "System\\CurrentControlSet\\Control\\Session Manager";
const wchar_t kDelayedMoves[] = L"PendingFileRenameOperations";

// The delayed moves name their files "\??\C:\X"; a move that may replace its
// destination writes "!\??\C:\X".
CString PlainPath(const CString& strEntry)
{
    CString strPath(strEntry);
    if (!strPath.IsEmpty() && strPath[0] == '!')
        strPath = strPath.Mid(1);
    if (strPath.Left(4) == "\\??\\")
        strPath = strPath.Mid(4);
    return strPath;
}

// The name in the system's code page; FALSE when it has characters outside
// it, and so cannot name a file of the install.
BOOL ToAnsi(const std::wstring& strWide, CString& strAnsi)
{
    if (strWide.empty())
    {
        strAnsi.Empty();
        return TRUE;
    }
    BOOL bDefaultUsed = FALSE;
    const int nLength = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, strWide.data(),
                                            static_cast<int>(strWide.size()), nullptr, 0, nullptr, &bDefaultUsed);
    if (nLength <= 0 || bDefaultUsed)
        return FALSE;
    std::vector<char> buffer(static_cast<size_t>(nLength));
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, strWide.data(), static_cast<int>(strWide.size()),
                        buffer.data(), nLength, nullptr, nullptr);
    strAnsi = CString(buffer.data(), nLength);
    return TRUE;
}

// Called with the source and destination of each move, as plain paths (the
// destination empty for a deletion): TRUE when it is one of those looked for.
typedef std::function<BOOL(const CString& strSource, const CString& strDestination)> CMoveMatcher;

BOOL IsInstallMoveOnto(const CString& strSource, const CString& strDestination, const CFilePath& file)
{
    return strDestination.CompareNoCase(file.GetPath()) == 0 && IsInstallTemporaryCopy(strSource, file);
}

// Called with the source of each move matched: TRUE drops the move.
typedef std::function<BOOL(const CString& strSource)> CSourcePicker;

// Both moves are kept as a REG_MULTI_SZ of pairs source, destination (empty
// for a deletion), ended by one more empty text. Read and written wide, so
// another program's names outside the code page come back as they were.
// The sources of the moves dropped go to rDropped.
void VisitDelayedMoves(const CMoveMatcher& fnMatch, const CSourcePicker& fnVisit, std::vector<CString>& rDropped)
{
    CRegistryKey key;
    if (!key.Open(HKEY_LOCAL_MACHINE, kSessionManager, KEY_QUERY_VALUE | KEY_SET_VALUE))
        return;
    DWORD dwType = 0;
    DWORD dwSize = 0;
    if (RegQueryValueExW(key.m_hKey, kDelayedMoves, nullptr, &dwType, nullptr, &dwSize) != ERROR_SUCCESS
        || dwType != REG_MULTI_SZ)
        return;
    // Two NULs more than the value: a value that lacks its own ends still
    // ends inside the buffer.
    const size_t nChars = dwSize / sizeof(wchar_t);
    std::vector<wchar_t> data(nChars + 2, L'\0');
    if (RegQueryValueExW(key.m_hKey, kDelayedMoves, nullptr, &dwType, reinterpret_cast<BYTE*>(data.data()), &dwSize)
        != ERROR_SUCCESS)
        return;

    std::wstring strKept;
    BOOL bDropped = FALSE;
    size_t nOffset = 0;
    while (nOffset < nChars)
    {
        const std::wstring strSource(data.data() + nOffset);
        nOffset += strSource.size() + 1;
        if (strSource.empty())
            break;
        const std::wstring strDestination(data.data() + nOffset);
        nOffset += strDestination.size() + 1;
        CString strAnsiSource;
        CString strAnsiDestination;
        if (ToAnsi(strSource, strAnsiSource) && ToAnsi(strDestination, strAnsiDestination)
            && fnMatch(PlainPath(strAnsiSource), PlainPath(strAnsiDestination)))
        {
            if (fnVisit(PlainPath(strAnsiSource)))
            {
                rDropped.push_back(PlainPath(strAnsiSource));
                bDropped = TRUE;
                continue;
            }
        }
        strKept.append(strSource).push_back(L'\0');
        strKept.append(strDestination).push_back(L'\0');
    }
    if (!bDropped)
        return;
    if (strKept.empty())
    {
        RegDeleteValueW(key.m_hKey, kDelayedMoves);
        return;
    }
    strKept.push_back(L'\0');
    RegSetValueExW(key.m_hKey, kDelayedMoves, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(strKept.data()),
                   static_cast<DWORD>(strKept.size() * sizeof(wchar_t)));
}

CFilePath WininitPath()
{
    CFilePath wininit(CFilePath::WINDOWS_FOLDER);
    if (!wininit.GetPath().IsEmpty())
        wininit.SetFileName("wininit.ini");
    return wininit;
}

// The same for the [rename] lines of wininit.ini, where the file may be
// spelt short, and a deletion is a move onto NUL.
void VisitRenameLines(const CFilePath& file, const CString& strShortPath, const CMoveMatcher& fnMatch,
                      const CSourcePicker& fnVisit, std::vector<CString>& rDropped)
{
    const CFilePath wininit = WininitPath();
    if (wininit.GetPath().IsEmpty() || !wininit.Exists())
        return;
    const auto fnLongSpelling = [&](const CString& strPath) {
        const BOOL bShort = !strShortPath.IsEmpty() && strPath.CompareNoCase(strShortPath) == 0;
        return bShort ? file.GetPath() : strPath;
    };
    try
    {
        CRenameLineRemover(wininit.GetPath()).RemoveLines(
            [&](const CString& strDestination, const CString& strSource) {
                const CString strPlainDestination =
                    strDestination.CompareNoCase("NUL") == 0 ? CString() : fnLongSpelling(strDestination);
                return fnMatch(fnLongSpelling(strSource), strPlainDestination) && fnVisit(strSource);
            },
            rDropped);
    }
    catch (CException* e)
    {
        // Best effort: the file stays as it was.
        CExceptionGuard guard(e);
    }
}

// The directory of a path, the same one in either spelling.
BOOL IsSameDirectory(const CString& strDirectory, const CString& strOtherDirectory)
{
    return strDirectory.CompareNoCase(strOtherDirectory) == 0 || IsSameFile(strDirectory, strOtherDirectory);
}
}

BOOL IsInstallTemporaryCopy(const CString& strSource, const CFilePath& file)
{
    const CFilePath source(strSource);
    CString strDirectory;
    CString strFileDirectory;
    source.GetDriveAndDirectory(strDirectory);
    file.GetDriveAndDirectory(strFileDirectory);
    if (strDirectory.IsEmpty() || !IsSameDirectory(strDirectory, strFileDirectory))
        return FALSE;
    // A short spelling hides the long name: the listing gives it.
    CString strName;
    source.GetFileName(strName);
    WIN32_FIND_DATAA found;
    const HANDLE hFind = FindFirstFileA(strSource, &found);
    if (hFind != INVALID_HANDLE_VALUE)
    {
        FindClose(hFind);
        strName = found.cFileName;
    }
    CFilePath copy(file);
    copy.SetFileName(strName);
    return IsTemporaryCopyOf(copy.GetPath(), file);
}

BOOL AreRestartMovesKept()
{
    CRegistryKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, kSessionManager, KEY_QUERY_VALUE)
        && RegQueryValueExW(key.m_hKey, kDelayedMoves, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS)
        return TRUE;
    const CFilePath wininit = WininitPath();
    return !wininit.GetPath().IsEmpty() && wininit.Exists();
}

std::vector<CString> FindPendingReplacements(const CFilePath& file, const CString& strShortPath)
{
    std::vector<CString> sources;
    const CSourcePicker fnFind = [&sources](const CString& strSource) {
        sources.push_back(strSource);
        return FALSE;
    };
    const CMoveMatcher fnOnto = [&file](const CString& strSource, const CString& strDestination) {
        return IsInstallMoveOnto(strSource, strDestination, file);
    };
    std::vector<CString> none;
    VisitDelayedMoves(fnOnto, fnFind, none);
    VisitRenameLines(file, strShortPath, fnOnto, fnFind, none);
    return sources;
}

void DropPendingReplacements(const CFilePath& file, const CString& strShortPath,
                             const std::function<BOOL(const CString& strSource)>& fnDrop)
{
    const CSourcePicker fnPick = fnDrop ? fnDrop : [](const CString&) { return TRUE; };
    const CMoveMatcher fnOnto = [&file](const CString& strSource, const CString& strDestination) {
        return IsInstallMoveOnto(strSource, strDestination, file);
    };
    std::vector<CString> dropped;
    VisitDelayedMoves(fnOnto, fnPick, dropped);
    VisitRenameLines(file, strShortPath, fnOnto, fnPick, dropped);
    for (const CString& strSource : dropped)
        CFilePath(strSource).Delete(TRUE);
}

void DropPendingDeletion(const CFilePath& file, const CString& strShortPath)
{
    const CMoveMatcher fnDeletion = [&file](const CString& strSource, const CString& strDestination) {
        return strDestination.IsEmpty() && strSource.CompareNoCase(file.GetPath()) == 0;
    };
    const CSourcePicker fnDrop = [](const CString&) { return TRUE; };
    std::vector<CString> dropped;
    VisitDelayedMoves(fnDeletion, fnDrop, dropped);
    VisitRenameLines(file, strShortPath, fnDeletion, fnDrop, dropped);
}
