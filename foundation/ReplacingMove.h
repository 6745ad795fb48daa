// Putting a complete new file in the place of its target in one move, with
// the fallback for Windows 95, which has no replacing move.
#pragma once

#include "Platform.h"

// The platform's MoveFileEx, called through this pointer here and by the
// replacement at the next restart. Windows 95 does not implement it (the call
// answers ERROR_CALL_NOT_IMPLEMENTED); a test puts in a function that answers
// as it does.
typedef BOOL(WINAPI* PFNMOVEFILEEX)(LPCSTR pszFrom, LPCSTR pszTo, DWORD dwFlags);
extern PFNMOVEFILEEX g_pfnMoveFileEx;

enum EReplacingMove
{
    MOVE_DONE,        // the new file has the target's name
    MOVE_REFUSED,     // nothing changed
    MOVE_TARGET_GONE  // the old file was deleted, the new one kept its own name
};

// Moves the new file onto its target. Without a replacing move the target is
// deleted first and the new file renamed: the new file must be complete
// before the old one goes. A read-only target is the caller's to make
// writable. Unless the move is done, GetLastError tells why.
EReplacingMove ReplaceByMove(LPCSTR pszNew, LPCSTR pszTarget);
