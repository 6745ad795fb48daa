// The platform's MoveFileEx, called through this pointer by the rewrite of a
// text file and by the replacement at the next restart. Windows 95 does not
// implement it (the call answers ERROR_CALL_NOT_IMPLEMENTED); a test puts in
// a function that answers as it does.
#pragma once

#include "Platform.h"

typedef BOOL(WINAPI* PFNMOVEFILEEX)(LPCSTR pszFrom, LPCSTR pszTo, DWORD dwFlags);
extern PFNMOVEFILEEX g_pfnMoveFileEx;
