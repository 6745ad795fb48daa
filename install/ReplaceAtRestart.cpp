/*
 * Registers a replacement or a deletion for the next restart. MoveAtRestart does the work for both
 * public functions, and a null destination means a deletion. The delayed move through
 * g_pfnMoveFileEx is tried first. Only when that call answers ERROR_CALL_NOT_IMPLEMENTED is a
 * [rename] line written to wininit.ini, in short names.
 */
#include "ReplaceAtRestart.h"

#include "CException.h"
#include "CFilePath.h"
#include "CIniEntryAdder.h"
#include "ReplacingMove.h"
#include "SameFile.h"

namespace
{
// The short spelling that Windows 95's processor of wininit.ini reads.
CString ShortPathOrThrow(const CString& strPath)
{
    // An empty answer means no short spelling, and a long name would not be read at the restart:
    // the file is refused.
    const CString strShortPath = GetShortPath(strPath);
    if (strShortPath.IsEmpty())
        AfxThrowFileException(CFileException::badPath, static_cast<LONG>(GetLastError()), strPath);
    return strShortPath;
}

BOOL IsDirectory(const CString& strPath)
{
    const DWORD dwAttributes = GetFileAttributesA(strPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// One road for both forms: a null destination deletes the source.
void MoveAtRestart(const CString& strSource, const CString* pDestination)
{
    // Only a move has a destination that it could replace.
    const DWORD dwFlags = pDestination != nullptr ? MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING
                                                  : MOVEFILE_DELAY_UNTIL_REBOOT;
    // Cleared first, so a refusal that sets no error reads as ERROR_SUCCESS below.
    SetLastError(ERROR_SUCCESS);
    if (g_pfnMoveFileEx(strSource, pDestination != nullptr ? static_cast<LPCSTR>(*pDestination) : nullptr, dwFlags))
        return;
    const DWORD dwError = GetLastError();
    // Wine refuses a list it cannot extend without saying why: still a refusal.
    if (dwError == ERROR_SUCCESS)
        AfxThrowFileException(CFileException::genericException, -1, strSource);
    // Any other error is a real refusal. wininit.ini is not tried, since a system that implements
    // the call never reads it.
    if (dwError != ERROR_CALL_NOT_IMPLEMENTED)
        CFileException::ThrowOsError(static_cast<LONG>(dwError), strSource);

    // A directory deletion on this road is dropped without error.
    if (pDestination == nullptr && IsDirectory(strSource))
        return;
    CFilePath wininit(CFilePath::WINDOWS_FOLDER);
    if (wininit.GetPath().IsEmpty())
        AfxThrowFileException(CFileException::badPath, -1, "wininit.ini");
    wininit.SetFileName("wininit.ini");
    const CString strShortSource = ShortPathOrThrow(strSource);
    // A deletion is written as "NUL=file".
    const CString strShortDestination = pDestination != nullptr ? ShortPathOrThrow(*pDestination) : CString("NUL");
    // The entry's key is the destination and its value the source: "destination=source".
    CIniEntryAdder(wininit.GetPath()).AddEntry("rename", strShortDestination, strShortSource);
}
}

void ReplaceAtRestart(const CString& strSource, const CString& strDestination)
{
    MoveAtRestart(strSource, &strDestination);
}

void DeleteAtRestart(const CString& strPath)
{
    MoveAtRestart(strPath, nullptr);
}
