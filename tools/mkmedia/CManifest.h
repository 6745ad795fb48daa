// CManifest: the medium builder's description of a distribution medium, a
// text of sections and "key = value" lines (see docs/packaging.md):
//
//   [medium]        setup = PATH, diskette-size = BYTES (0 or absent: flat),
//                   uninstall = GROUP | FINISHER (a clean removal, see below),
//                   code-page = N (the installing systems'; default: this one's)
//   [destinations]  id = name | parent id | path        (as in the profile)
//   [diskettes]     number = label | second text
//   [groups]        name = text | text | type-1 | type-2 | type-3
//   [targets]       file = icon index | number | minimized | title | arguments | icon file
//   [archive NAME]  group = G, text = T, member = SOURCE | DEST [| deflate|stored [| NOTE]] ...
//   [file NAME]     group = G, text = T, source = PATH, destination = ID
//
// As in any INI file, a ';' at the start of a line or after a blank begins a
// comment that runs to the end of the line; lines starting with '#' are
// comments too. Relative paths are taken from the manifest's directory.
// A manifest in UTF-8 has its names and texts converted to the medium's code
// page; any other is taken as bytes of that code page already.
//
// "uninstall" makes a medium whose removal leaves nothing behind: the group
// GROUP also installs the setup program and its profile into destination 0
// (the Uninstall entry starts that copy), and the finishing program FINISHER
// as _iwdinst.exe into the system directory as a shared file (-3), which
// deletes the setup program and its profile once the removal has ended.
#pragma once

#include "CArchiveBuilder.h"

#include <string>
#include <vector>

struct CManifestLine
{
    std::string m_strKey;
    std::string m_strValue;
    int m_nLine = 0;
};

struct CManifestMember
{
    CPackRequest m_request;
    int m_nLine = 0;
};

struct CManifestItem
{
    bool m_bArchive = false;
    std::string m_strName;  // the file's name on the medium
    std::string m_strGroup;
    int m_nGroupLine = 0;
    std::string m_strText;
    std::string m_strSource;  // a plain file
    int m_nSourceLine = 0;
    short m_nDestination = 0;
    int m_nDestinationLine = 0;  // 0: none given, the default 0
    // The setup program or its profile, listed to be installed as well: the
    // file is on diskette 1 already.
    bool m_bSetupFile = false;
    std::vector<CManifestMember> m_members;  // an archive
    int m_nLine = 0;  // its section's line, or the line it comes from
};

class CManifest
{
public:
    // Throws std::runtime_error naming the line of the first problem.
    void Load(const std::string& strPath);

    std::string m_strSetup;
    std::string m_strSetupName;  // its name on the medium
    int m_nSetupLine = 0;
    long long m_nDisketteSize = 0;
    int m_nDisketteSizeLine = 0;
    std::string m_strUninstallGroup;  // empty: no clean removal
    std::string m_strFinisher;
    int m_nUninstallLine = 0;
    // What the names are compared in; 0 natively without a code-page line.
    unsigned m_nCodePage = 0;
    std::vector<CManifestLine> m_destinations;
    std::vector<CManifestLine> m_diskettes;
    std::vector<CManifestLine> m_groups;
    std::vector<CManifestLine> m_targets;
    std::vector<CManifestItem> m_items;

    // The highest diskette number [diskettes] gives, or 0.
    int GetLastNamedDiskette() const;

private:
    void Parse(const std::string& strText, const std::string& strBase);
    void LoadUninstall(const CManifestLine& line, const std::string& strBase);
    // A name or text for the medium, in its code page.
    std::string Name(const std::string& strText, int nLine) const;
    // A file to read, as this system's file system takes its name.
    std::string Path(const std::string& strBase, const std::string& strText, int nLine) const;

    bool m_bFromUtf8 = false;
};

// Refuses the manifest with a message that names the problem.
[[noreturn]] void Refuse(const std::string& strText);
// The same for a problem of one line: "line N: ..." leads the message.
[[noreturn]] void RefuseAt(int nLine, const std::string& strText);
// And of two lines that clash: "lines A and B ..." (the earlier first).
[[noreturn]] void RefuseLines(int nLine, int nOtherLine, const std::string& strText);
// A warning about a line, which does not stop the build.
void WarnAt(int nLine, const std::string& strText);
// Refuses a name outside ASCII where no code page says what it means.
[[noreturn]] void RefuseWithoutCodePage(int nLine, const std::string& strText);

// Diskettes are numbered 1 to 99 (the directories DISK01 ... DISK99).
const int LAST_DISKETTE = 99;

// The name the finishing program must have on the target system.
const char FINISHER_NAME[] = "_iwdinst.exe";

// "a | b|c" gives "a", "b", "c" (blanks around each field removed).
std::vector<std::string> SplitFields(const std::string& strValue);
// A whole decimal number in range, or false.
bool ParseInteger(const std::string& strText, long long nMin, long long nMax, long long& nValue);
