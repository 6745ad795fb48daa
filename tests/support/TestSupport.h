// Small helpers that the test programs share.
#pragma once

#include "CException.h"
#include "CString.h"

// TRUE when the call throws a framework exception of the given kind (or a
// kind derived from it); the exception is deleted. Other exceptions pass on.
template <class TCall>
bool ThrowsKindOf(const CRuntimeClass* pClass, TCall fnCall)
{
    try {
        fnCall();
    } catch (CException* e) {
        if (!e->IsKindOf(pClass))
            throw;
        e->Delete();
        return true;
    }
    return false;
}

// The m_nCode of the TException the call throws (deleted); -1 for none.
template <class TException, class TCall>
int ErrorCodeOf(TCall fnCall)
{
    try {
        fnCall();
    } catch (TException* e) {
        const int nCode = e->m_nCode;
        e->Delete();
        return nCode;
    }
    return -1;
}

// The whole file as bytes in a text (CR LF kept); empty when it cannot be read.
CString ReadWholeFile(const char* pszPath);

#ifdef _WIN32
// Removes a directory path ("...\") with everything in it, read-only files too.
void RemoveTree(const CString& strDirectory);

// Runs a program of the Windows side to its end (a minute at most); its exit
// code, or -1 when it did not start or end.
DWORD RunAndWait(const char* pszCommandLine);

// A path inside the Wine prefix ("drive_c/") reached through Z:, Wine's
// drive for the Linux root: "Z:\...\drive_c\", the same folder as C:\.
// Empty outside a Wine prefix.
CString InWinePrefix(const char* pszPath);

// A folder without a drive letter: the share \\SERVER\share as Wine offers
// one, which is the folder dosdevices\unc\SERVER\share of the prefix (made
// here through Z:, Wine's drive for the Linux root). Returns the share as a
// directory path ("\\SERVER\share\"), or empty when it cannot be made.
CString MakeNetworkShare(const char* pszServer);
// Removes the server's shares with everything in them.
void RemoveNetworkShare(const char* pszServer);

// A restart of Windows as Wine simulates it (wineboot -r): every program
// ends and the moves recorded for the restart are carried out. Only in a
// prefix the test has to itself.
void SimulateRestart();

// Answers as MoveFileEx answers on Windows 95, which does not implement it;
// counts its calls. Put in place of the platform's with a CScopedValue on
// g_pfnMoveFileEx (ReplacingMove.h).
BOOL WINAPI MoveFileExNotImplemented(LPCSTR pszFrom, LPCSTR pszTo, DWORD dwFlags);
extern int g_nMoveFileExNotImplementedCalls;
#endif
