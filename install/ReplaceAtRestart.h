// What must wait for the next restart of Windows: a file in use replaced by
// a new copy that already lies next to it under a temporary name, or a file
// in use deleted. Windows NT keeps both in its list of delayed moves; Windows
// 95, which has none, takes them from the [rename] section of wininit.ini in
// the Windows directory, as "destination=source" and "NUL=file" lines in
// short (8.3) names, the only ones its processor reads.
//
// wininit.ini is the road only where the delayed move is not implemented: NT
// never reads it, so a delayed move that NT refuses (for rights, say) throws
// CFileException* for the file, like a wininit.ini that cannot be rewritten.
#pragma once

#include "CString.h"

// Both full paths of existing files: the source takes the destination's
// place at the next restart.
void ReplaceAtRestart(const CString& strSource, const CString& strDestination);

// The file, or the directory once it is empty, goes at the next restart.
// Windows 95 removes no directories at its restart: there a directory is
// left as it is.
void DeleteAtRestart(const CString& strPath);
