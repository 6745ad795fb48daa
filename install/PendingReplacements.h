// The moves onto a file that an install registered for the next restart
// (the file was in use when the install came), in both places the platform
// keeps them: the delayed moves of PendingFileRenameOperations, and the
// [rename] section of wininit.ini, where they are spelt in short names.
//   - The removal deletes such a file: the pending move would bring the new
//     copy back after the restart, so the moves are dropped and their
//     temporary copies deleted.
//   - A later install places or keeps a copy of the file: an earlier move
//     that the replace rule finds older would undo it at the restart, so
//     that move is dropped (and its copy deleted) as well.
//
// A move counts as the install's when its source is a temporary copy of the
// copy engine (IsTemporaryCopyOf), in either spelling. Every other pending
// move stays as it was, names outside the system's code page included.
// Failures are silent, like the rest of the removal.
#pragma once

#include "CFilePath.h"

#include <functional>
#include <vector>

// Whether the platform keeps any move for the restart at all (the delayed
// moves' value, or a wininit.ini): where it keeps none, no file has any.
BOOL AreRestartMovesKept();

// The temporary copies that the install's pending moves would move onto
// file, as the moves spell them. strShortPath: the file's short spelling,
// taken while it was there (empty when it could not be had).
std::vector<CString> FindPendingReplacements(const CFilePath& file, const CString& strShortPath);

// Drops the install's pending moves onto file whose temporary copy fnDrop
// picks (every one without fnDrop), and deletes those copies.
void DropPendingReplacements(const CFilePath& file, const CString& strShortPath,
                             const std::function<BOOL(const CString& strSource)>& fnDrop = nullptr);

// Drops a deletion of file registered for the restart (a removal left it,
// the file then in use): an install that places or keeps the file wants it
// there after the restart.
void DropPendingDeletion(const CFilePath& file, const CString& strShortPath);

// TRUE when strSource (in long or short spelling) names a temporary copy of
// the copy engine for file.
BOOL IsInstallTemporaryCopy(const CString& strSource, const CFilePath& file);
