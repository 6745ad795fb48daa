// The product's TrueType fonts: every *.ttf file of the folder "ttf" below
// the install directory is entered in the system's font list (HKEY_LOCAL_MACHINE,
// the first of the NT and the 95 "Fonts" keys that opens) as
// "<file title> (TrueType)" = full path, and loaded into the running system;
// removal unloads them and deletes their values, the files stay. Both end
// with one WM_FONTCHANGE broadcast, unless neither key could be opened (then
// nothing happens at all). Failures on single fonts are silent.
#pragma once

#include "CFilePath.h"

void RegisterFonts(const CFilePath& installDirectory);
void UnregisterFonts(const CFilePath& installDirectory);
