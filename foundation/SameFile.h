// Whether two paths name one file or directory. Texts cannot tell: a short
// (8.3) form, another letter case or a "..\" may all name the same entry,
// so the file system is asked for each entry's identity instead.
#pragma once

#include "Platform.h"

// TRUE when both paths exist and name the same file or directory.
BOOL IsSameFile(LPCTSTR lpszPath, LPCTSTR lpszOtherPath);

// TRUE when the directory (without its final backslash, "C:\" for a root) is
// the Windows, the system or the temporary directory.
BOOL IsSystemDirectory(LPCTSTR lpszDirectory);
