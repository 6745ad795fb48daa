// Which folders can be a product's own. A damaged or hand-edited install log
// or journal names the folders a removal deletes in; it must not aim it at
// places where everyone's files are, however it spells them.
#pragma once

#include "CString.h"

// TRUE for a folder that can be a product's own: an absolute path ("C:\..."
// or "\\server\share\..."), not spelt as a device ("\\?\", "\\.\", "\??\",
// wildcards), and, decided by identity wherever it is spelt, none of these
// nor a folder above one of them:
//   - the root of a volume (a drive's or a share's root, the folder a volume
//     is mounted at, a drive's root reached through a link or another drive);
//   - the Windows, system or temporary directory;
//   - a folder of the shell, the user's or the machine's (Desktop, Documents,
//     Start Menu, Fonts ... as "Shell Folders" in the registry lists them),
//     and the Program Files folder.
BOOL CanBeProductFolder(LPCTSTR lpszFolder);
