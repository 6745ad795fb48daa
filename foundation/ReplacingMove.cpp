/*
 * Replaces a target file with a new one, using delete-then-rename where MoveFileEx is
 * unimplemented.
 */
#include "ReplacingMove.h"

PFNMOVEFILEEX g_pfnMoveFileEx = MoveFileExA;

EReplacingMove ReplaceByMove(LPCSTR pszNew, LPCSTR pszTarget)
{
    if (g_pfnMoveFileEx(pszNew, pszTarget, MOVEFILE_REPLACE_EXISTING))
        return MOVE_DONE;
    if (GetLastError() != ERROR_CALL_NOT_IMPLEMENTED)
        return MOVE_REFUSED;
    // A missing target does not block the move; any other failed delete leaves both files as they
    // were.
    if (!DeleteFileA(pszTarget) && GetLastError() != ERROR_FILE_NOT_FOUND)
        return MOVE_REFUSED;
    return MoveFileA(pszNew, pszTarget) ? MOVE_DONE : MOVE_TARGET_GONE;
}
