// Whether two paths name one file or directory. Texts cannot tell: a short
// (8.3) form, another letter case or a "..\" may all name the same entry,
// so the file system is asked for each entry's identity instead. Where it
// cannot be asked (Windows 95 refuses the open that asks it), the paths'
// full and short spellings are compared.
#pragma once

#include "CString.h"

// TRUE when both paths exist and name the same file or directory.
BOOL IsSameFile(LPCTSTR lpszPath, LPCTSTR lpszOtherPath);

// TRUE when the directory (without its final backslash, "C:\" for a root) is
// the Windows, the system or the temporary directory.
BOOL IsSystemDirectory(LPCTSTR lpszDirectory);

// The full spelling of a path (".", ".." and "/" resolved, a relative path
// taken from the current directory); empty when it cannot be had.
CString GetFullPath(LPCTSTR lpszPath);
// The short (8.3) spelling of an existing path; empty when it cannot be had.
CString GetShortPath(LPCTSTR lpszPath);

// The open that asks an entry for its identity. Windows 95 refuses its flags
// (shared deletion, directories opened as files); a test puts in an opener
// that answers as it does.
typedef HANDLE(WINAPI* PFNCREATEFILE)(LPCSTR lpszPath, DWORD dwAccess, DWORD dwShare, LPSECURITY_ATTRIBUTES pSecurity,
                                      DWORD dwDisposition, DWORD dwFlags, HANDLE hTemplate);
extern PFNCREATEFILE g_pfnOpenForIdentity;
