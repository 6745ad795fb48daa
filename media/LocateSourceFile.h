// The source locator: makes sure a file of the distribution can be reached
// before the copy engine or the archive reader opens it. It looks in the
// application's source directory, then in the directory of the wanted
// diskette when the source directory's name ends in a diskette number, and
// finally asks the user to insert the diskette.
#pragma once

#include "CFilePath.h"

class CDisketteArray;

// TRUE when lpszFileName (relative to sourceDirectory) exists in
// sourceDirectory as it is after the call; FALSE when the user cancelled
// the diskette prompt, which asks for the diskette by its label in
// diskettes (or by its number). sourceDirectory moves to the numbered
// diskette directory or to the directory confirmed in the prompt, and the
// caller keeps it there for all later files.
BOOL LocateSourceFile(CFilePath& sourceDirectory, const CDisketteArray& diskettes, LPCTSTR lpszFileName,
                      int nDiskette);

// Diskette directories are numbered in their last two characters (DISK01,
// DISK02 ...). A directory (without drive and final backslash) longer than
// two characters whose last two read as a number other than 0 gets
// nDiskette there instead, written with at least two digits; FALSE, and no
// change, for any other directory.
BOOL RenumberDisketteDirectory(CString& strDirectory, int nDiskette);
