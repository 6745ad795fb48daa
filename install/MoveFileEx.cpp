/*
 * Starts as the platform's MoveFileExA; a test may put another function in its place.
 */
#include "MoveFileEx.h"

PFNMOVEFILEEX g_pfnMoveFileEx = MoveFileExA;
