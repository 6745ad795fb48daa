// An installed file that was to be replaced at the next restart (it was in
// use when the install came) and that the removal has deleted: the pending
// move would bring the new copy back after the restart. This drops the moves
// that the install registered onto the file, in both places the platform
// keeps them (the delayed moves of PendingFileRenameOperations, and the
// [rename] section of wininit.ini, where they are spelt in short names), and
// deletes their temporary copies.
//
// A move counts as the install's when its source is a temporary copy of the
// copy engine (IsTemporaryCopyOf), in either spelling. Every other pending
// move stays as it was, names outside the system's code page included.
// Failures are silent, like the rest of the removal.
#pragma once

#include "CFilePath.h"

// strShortPath: the file's short spelling, taken while it was there (empty
// when it could not be had).
void DropPendingReplacements(const CFilePath& file, const CString& strShortPath);

// TRUE when strSource (in long or short spelling) names a temporary copy of
// the copy engine for file.
BOOL IsInstallTemporaryCopy(const CString& strSource, const CFilePath& file);
