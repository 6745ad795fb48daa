/*
 * Finds the pending moves that land on a deleted installed file and come from a copy engine
 * temporary copy, removes them from the registry's delayed moves and from wininit.ini's rename
 * lines, then deletes those copies. Both droppers append the sources they removed to one shared
 * list, and DropPendingReplacements deletes them only after both have run; IsInstallTemporaryCopy
 * is the test both use.
 */
#include "PendingReplacements.h"

#include "CException.h"
#include "CRegistryKey.h"
#include "CRenameLineRemover.h"

#include <cctype>
#include <string>
#include <vector>

namespace
{
const char kSessionManager[] = "System\\CurrentControlSet\\Control\\Session Manager";
const char kDelayedMoves[] = "PendingFileRenameOperations";
// The length of the copy engine's temporary titles.
const int kTemporaryTitleLength = 8;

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

// Both moves are kept as a REG_MULTI_SZ of pairs source, destination (empty
// for a deletion), ended by one more empty text.
void DropDelayedMoves(const CFilePath& file, std::vector<CString>& rSources)
{
    CRegistryKey key;
    if (!key.Open(HKEY_LOCAL_MACHINE, kSessionManager, KEY_QUERY_VALUE | KEY_SET_VALUE))
        return;
    DWORD dwType = 0;
    DWORD dwSize = 0;
    if (RegQueryValueExA(key.m_hKey, kDelayedMoves, nullptr, &dwType, nullptr, &dwSize) != ERROR_SUCCESS
        || dwType != REG_MULTI_SZ)
        return;
    // Two NULs more than the value: a value that lacks its own ends still
    // ends inside the buffer.
    std::vector<char> data(dwSize + 2, '\0');
    if (RegQueryValueExA(key.m_hKey, kDelayedMoves, nullptr, &dwType, reinterpret_cast<BYTE*>(data.data()),
                         &dwSize) != ERROR_SUCCESS)
        return;

    std::string strKept;
    BOOL bDropped = FALSE;
    size_t nOffset = 0;
    // Pairs are read until the empty text that ends the list; the bound on dwSize stops a value
    // whose end marker is missing, and the padding keeps each read inside the buffer.
    while (nOffset < dwSize)
    {
        const CString strSource(data.data() + nOffset);
        nOffset += static_cast<size_t>(strSource.GetLength()) + 1;
        if (strSource.IsEmpty())
            break;
        const CString strDestination(data.data() + nOffset);
        nOffset += static_cast<size_t>(strDestination.GetLength()) + 1;
        // A deletion pair has an empty destination, so it never matches a file's path and is kept.
        if (PlainPath(strDestination).CompareNoCase(file.GetPath()) == 0
            && IsInstallTemporaryCopy(PlainPath(strSource), file))
        {
            rSources.push_back(PlainPath(strSource));
            bDropped = TRUE;
            continue;
        }
        // Kept pairs are copied back byte for byte, each with its own NUL, in the order they were
        // read.
        strKept.append(static_cast<const char*>(strSource), static_cast<size_t>(strSource.GetLength())).push_back('\0');
        strKept.append(static_cast<const char*>(strDestination), static_cast<size_t>(strDestination.GetLength())).push_back('\0');
    }
    // Nothing matched: the value is left untouched, not rewritten.
    if (!bDropped)
        return;
    // Every pair was dropped: the value is deleted rather than written back as an empty list.
    if (strKept.empty())
    {
        key.DeleteValue(kDelayedMoves);
        return;
    }
    // This extra NUL ends the list after the last pair's own NUL.
    strKept.push_back('\0');
    RegSetValueExA(key.m_hKey, kDelayedMoves, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(strKept.data()),
                   static_cast<DWORD>(strKept.size()));
}

void DropRenameLines(const CFilePath& file, std::vector<CString>& rSources)
{
    CFilePath wininit(1);
    if (wininit.GetPath().IsEmpty())
        return;
    wininit.SetFileName("wininit.ini");
    if (!wininit.Exists())
        return;
    try
    {
        CRenameLineRemover(wininit.GetPath()).RemoveLines(
            [&file](const CString& strDestination, const CString& strSource) {
                return strDestination.CompareNoCase(file.GetPath()) == 0 && IsInstallTemporaryCopy(strSource, file);
            },
            rSources);
    }
    catch (CException* e)
    {
        // Best effort: the file stays as it was.
        CExceptionGuard guard(e);
    }
}
}

BOOL IsInstallTemporaryCopy(const CString& strSource, const CFilePath& file)
{
    const CFilePath source(strSource);
    CString strDirectory;
    CString strTitle;
    CString strExtension;
    CString strFileDirectory;
    CString strFileExtension;
    if (!source.Split(nullptr, nullptr, &strTitle, &strExtension))
        return FALSE;
    source.GetDriveAndDirectory(strDirectory);
    file.GetDriveAndDirectory(strFileDirectory);
    file.Split(nullptr, nullptr, nullptr, &strFileExtension);
    // Example: for C:\Dir\a.dll, the source C:\Dir\1A2B3C4D.dll passes here; one in another
    // directory, with another extension, or with a title not eight characters long fails.
    if (strDirectory.IsEmpty() || strDirectory.CompareNoCase(strFileDirectory) != 0
        || strExtension.CompareNoCase(strFileExtension) != 0 || strTitle.GetLength() != kTemporaryTitleLength)
        return FALSE;
    // Each title character must be a hexadecimal digit, so C:\Dir\1A2B3C4G.dll still fails.
    for (int nIndex = 0; nIndex < strTitle.GetLength(); nIndex++)
    {
        if (!std::isxdigit(static_cast<unsigned char>(strTitle[nIndex])))
            return FALSE;
    }
    return TRUE;
}

void DropPendingReplacements(const CFilePath& file)
{
    std::vector<CString> sources;
    DropDelayedMoves(file, sources);
    DropRenameLines(file, sources);
    // The copies are deleted after both lists are rewritten; a delete that fails is not reported.
    for (const CString& strSource : sources)
        CFilePath(strSource).Delete(TRUE);
}
