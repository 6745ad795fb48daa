// The product's TrueType fonts: every *.ttf file of the folder "ttf" below
// the install directory is entered in the system's font list (HKEY_LOCAL_MACHINE,
// the first of the NT and the 95 "Fonts" keys that opens) as
// "<file title> (TrueType)" = full path, and loaded into the running system;
// removal unloads them and deletes their values where those still name the
// product's files (a value of the same title that names another file, as
// the system reads it, is another product's and stays); the files stay. Both end
// with one WM_FONTCHANGE broadcast, unless neither key could be opened (then
// nothing happens at all). Failures on single fonts are silent.
#pragma once

#include "CFilePath.h"

#include <functional>

// A file whose name fnIsTemporary accepts is no font yet: it is the copy
// engine's new copy of one, waiting for the restart to take its place, and
// is passed over.
void RegisterFonts(const CFilePath& installDirectory,
                   const std::function<BOOL(const CString& strFileName)>& fnIsTemporary);
void UnregisterFonts(const CFilePath& installDirectory);
