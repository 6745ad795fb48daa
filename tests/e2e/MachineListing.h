// A listing of what a machine holds, to compare before and after a run: every
// file and folder of drive C: (a file with its size and last-write time), and
// every key and value under HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER (a value
// with its type and data).
#pragma once

#include "CString.h"

#include <map>
#include <string>
#include <vector>

// Wine registers the display (adapter, monitor and their modes) and keeps
// the user's display parameters when the first program of a prefix opens a
// window. A test that compares listings around windowed programs opens a
// window of its own before its first listing, so that this is not counted.
void OpenTheDesktop();

class CMachineListing
{
public:
    // Lists the machine as it is now.
    void Take();
    // Every entry that differs from the earlier listing, as
    // "ENTRY: BEFORE -> AFTER" ("absent" where there was none), except what
    // Wine itself changes between runs and the entries named in
    // allowedEntries (a folder "C:\...\" or key "HKLM\...\", a file, or a
    // value "KEY\:NAME").
    std::vector<std::string> ChangesSince(const CMachineListing& before,
                                          const std::vector<std::string>& allowedEntries) const;

private:
    void ListFolder(const std::string& strFolder);
    void ListKey(HKEY hRoot, const std::string& strRootName, const std::string& strKey);
    static bool IsWineHousekeeping(const std::string& strEntry);

    // Entry -> its state.
    std::map<std::string, std::string> m_entries;
};
