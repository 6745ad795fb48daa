// The temporary files of an install, in the install log's section
// "temporary files" for as long as each of them exists: a file's data is
// written under a temporary name beside its target, and a program ended from
// outside meanwhile (killed, the machine switched off) leaves that file
// behind. The record, "<temporary name>=<destination id>", lets the next
// install and the removal find it and delete it.
//
// Only names the copy engine makes are taken from the section (eight
// lower-case hexadecimal digits, then the target's extension), in a
// directory of the log's destinations: a damaged log can name no other file.
#pragma once

#include "CFilePath.h"
#include "CString.h"

class CDestinationMap;

// The temporary file about to be made; write failures are not reported.
void RecordTemporaryFile(const CFilePath& logPath, const CFilePath& temporaryFile, short nDestination);
// The temporary file is gone (in place under its target's name, or deleted).
void ForgetTemporaryFile(const CFilePath& logPath, const CFilePath& temporaryFile);
// Deletes every temporary file that the log records and that is still
// there, in the directory of its destination, and forgets the records.
void RemoveRecordedTemporaryFiles(const CFilePath& logPath, const CDestinationMap& destinations);

// A file name as the copy engine names its temporary files.
BOOL IsTemporaryFileName(const CString& strName);
