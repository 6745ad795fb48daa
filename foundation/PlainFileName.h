// Names taken from a profile or an install log (a logged file, a program
// item's title) are joined to a folder of the install. A plain name stays
// inside that folder: it is one name, never a path that would reach beside
// or above it, nor a pattern.
#pragma once

#include "CString.h"

// TRUE for one file name that names an entry inside the folder it is joined
// to: not empty; no drive, "\" or "/"; none of the characters a file name
// cannot hold (wildcards, quotes, "<", ">", "|", control characters); not
// made of dots and blanks alone (".", "..", or a name the system would trim
// to nothing); not a device's name ("CON", "nul.txt", "COM1"). Double-byte
// characters are stepped over whole.
BOOL IsPlainFileName(const CString& strName);
