// CUninstallFinisher: the work of _iwdinst.exe, the program that finishes a
// removal. The setup program cannot delete itself nor its profile while it
// runs; at its end it starts this program from the system directory with
//   /U /PP:<path of its profile>
// This program waits until the setup program has ended, deletes it (the
// ".exe" of the profile's title beside the profile) and the profile, and then
// removes their folder if nothing else is left in it.
//
// It runs with a path from its command line, so it acts on nothing else:
//   - a command line of another form is refused;
//   - the profile must be a full path (on a drive, or on a server) of an
//     existing ".ini" file, in the system's own spelling (no "..",
//     wildcards or other spellings);
//   - the program must be there beside it, a file, and their folder must be
//     a destination (id 0 or more) of the install log, Velmopi.log in the
//     Windows directory: only an install's folder is finished;
//   - a pair in a drive's or a share's root or in the Windows, system or
//     temporary directory is refused;
//   - while an Uninstall entry still starts that program, the removal has
//     not ended (or never ran): nothing is deleted, and the program says so;
//   - no file but those two is deleted, and of the folders only theirs, and
//     only when it is empty;
//   - when the setup program is still running at the end of the wait,
//     nothing is deleted.
#pragma once

#include "CFilePath.h"

class CUninstallFinisher
{
public:
    enum
    {
        FINISHED = 0,
        REFUSED = 1,
        STILL_RUNNING = 2,
        STILL_INSTALLED = 3
    };

    // dwWaitMilliseconds: how long the setup program may take to end.
    explicit CUninstallFinisher(DWORD dwWaitMilliseconds);

    // The whole work for a command line (without the program's name); returns
    // the exit code, one of the values above.
    int Run(LPCTSTR lpszCommandLine);

    // "/U /PP:<profile>" gives the profile (blanks around the parts and one
    // pair of quotes around the path allowed); FALSE for any other text.
    static BOOL ParseCommandLine(LPCTSTR lpszCommandLine, CString& strProfile);

private:
    BOOL AcceptPair(const CString& strProfile);
    // TRUE once the program is gone; FALSE when it could not be deleted
    // within the wait (its attributes are then as they were).
    BOOL DeleteProgramWhenEnded() const;

    DWORD m_dwWaitMilliseconds;
    CFilePath m_profile;
    CFilePath m_program;
};
