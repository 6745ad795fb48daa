// The names of the copy engine's temporary files. A file's data is written
// beside its target under eight random hexadecimal digits and the target's
// extension (0a1b2c3d.DLL for SETUP.DLL) and then takes the target's name.
// Whatever cleans up after the copy (a later install, the removal, the
// restart's pending moves) recognises those files by these names, and only
// by them: a damaged record can name no other file.
#pragma once

#include "CFilePath.h"

enum { TEMPORARY_TITLE_LENGTH = 8 };

// A fresh random name beside target, with its extension; an empty path when
// the name would not fit.
CFilePath MakeTemporaryPath(const CFilePath& target);

// A file name (no directory) of that form: eight hexadecimal digits in
// either case (an 8.3 name may come back in capitals), then nothing or a dot
// and an extension without path or wildcard characters.
BOOL IsTemporaryFileName(const CString& strName);

// strPath names a temporary copy of file: in file's directory, with its
// extension.
BOOL IsTemporaryCopyOf(const CString& strPath, const CFilePath& file);
