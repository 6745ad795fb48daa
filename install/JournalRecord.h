// The lines of the install journal (CInstallJournal). Each line is one
// record: a kind letter, its fields, and a checksum of both, ended by CR LF:
//     F<TAB>Program<TAB>npdvi.dll<TAB>0|1|0<TAB>0a1b2c3d.dll<TAB>1f2e3d4c
// A tab, CR, LF or backslash inside a field is written as \t, \r, \n or \\,
// so any INI text travels unchanged.
//
// Reading takes every line whose checksum holds. A line cut short (the last
// one of a journal whose writer was ended in the middle of it) or damaged
// otherwise is passed over: a record is written before its step is taken,
// so a record that did not reach the disk stands for a step not taken.
#pragma once

#include "CString.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

enum EJournalKind : char
{
    // A destination's directory: id, directory. Every destination of the run,
    // first thing, so the journal can be understood without the profile.
    JOURNAL_DIRECTORY = 'P',
    // A record of the log's sections "destinations", "groups" or "targets":
    // section, key, value.
    JOURNAL_SECTION_RECORD = 'S',
    // A temporary file is about to be created: destination id, file name.
    JOURNAL_TEMPORARY = 'T',
    // A new file is about to be created under its own name, in a directory
    // that held nothing when the run came to it: destination id, file name.
    // Until its installed-file record follows, it is as a temporary file.
    JOURNAL_NEW_UNDER_OWN_NAME = 'W',
    // The name was already another file's: name. That file is not ours.
    JOURNAL_NAME_TAKEN = 'N',
    // A file's installed-file record, written before the file takes its
    // place: section, key, value, the name of its temporary file.
    JOURNAL_FILE_RECORD = 'F',
    // The temporary file is gone, in place or deleted: name.
    JOURNAL_SETTLED = 'M',
    // The temporary file waits for the restart to take its place: name.
    JOURNAL_HANDED_OVER = 'H',
    // The file failed after its record was written; the record does not
    // hold: name.
    JOURNAL_WITHDRAWN = 'R',
    // The shared count of a file record has been raised: section, key.
    JOURNAL_COUNTED = 'C',
    // The copy ran to its end; the section records before this are final.
    JOURNAL_FINISHED = 'E'
};

struct CJournalRecord
{
    char chKind = 0;
    std::vector<CString> fields;

    // The field, or an empty text when the record has fewer.
    const CString& Field(size_t nIndex) const;
};

// The line for one record, with its checksum and line end.
CString EncodeJournalRecord(EJournalKind kind, std::initializer_list<CString> fields);

// Every whole and intact record of a journal's bytes, in order. The count of
// lines passed over goes to *pnPassedOver when asked for.
std::vector<CJournalRecord> DecodeJournal(const char* pData, size_t nSize, int* pnPassedOver = nullptr);
