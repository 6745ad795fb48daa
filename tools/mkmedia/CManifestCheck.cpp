/*
 * Checks a loaded manifest before anything is written, refusing it with a message that names a
 * manifest line, or warning where the build may go on. CheckManifest runs the parts in a fixed
 * order: programs, destination table, diskettes, groups, items, targets. The order matters because
 * each check feeds the next. CheckGroups returns the group names that CheckItems requires every
 * item's group to be among. CheckItems returns the register of installed file names that
 * CheckTargets looks each target up in. Each name clash is found through a CNameRegister built
 * with the manifest's code page and told how to word the refusal.
 */
#include "CManifestCheck.h"

#include "CDestinationTable.h"
#include "CManifest.h"
#include "CNameRegister.h"
#include "ReservedSectionNames.h"
#include "ToolSupport.h"

#include <filesystem>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

// Where the file is looked for is what the packager needs to see: relative
// paths are taken from the manifest's directory, not the current one.
void RequireFile(const std::string& strPath, int nLine, const char* pszWhat)
{
    const fs::path path = FileSystemPath(strPath);
    // A path that exists but is not a regular file, such as a directory, is refused as "not a
    // file"; anything absent is refused as "not found".
    if (fs::is_regular_file(path))
        return;
    RefuseAt(nLine, std::string(pszWhat) + ": " + (fs::exists(path) ? "not a file: " : "not found: ") + strPath +
                        " (a relative path is taken from the manifest's directory)");
}

void CheckPrograms(const CManifest& m)
{
    // With no setup line there is no line to point at, so the refusal names none.
    if (m.m_strSetup.empty())
        Refuse("[medium] must name the setup program: setup = PATH");
    RequireFile(m.m_strSetup, m.m_nSetupLine, "setup");
    // The finishing program is required only when an uninstall line gave one.
    if (!m.m_strFinisher.empty())
        RequireFile(m.m_strFinisher, m.m_nUninstallLine, "uninstall");
}

void CheckDiskettes(const CManifest& m)
{
    std::map<long long, int> lines;
    for (const CManifestLine& line : m.m_diskettes) {
        long long n = 0;
        if (!ParseInteger(line.m_strKey, 1, LAST_DISKETTE, n))
            RefuseAt(line.m_nLine, "diskette number must be 1 to " + std::to_string(LAST_DISKETTE) + ": " + line.m_strKey);
        auto inserted = lines.emplace(n, line.m_nLine);
        if (!inserted.second)
            RefuseLines(inserted.first->second, line.m_nLine, "both label diskette " + std::to_string(n));
    }
}

// The groups by name. The profile's sections are found ignoring case, the
// groups are not: names that differ in case alone clash.
std::set<std::string> CheckGroups(const CManifest& m)
{
    CNameRegister names(m.m_nCodePage, "define the group", ": their files would share one profile section");
    std::set<std::string> groups;
    for (const CManifestLine& line : m.m_groups) {
        std::vector<std::string> fields = SplitFields(line.m_strValue);
        long long n = 0;
        // Each flag field is parsed with the range 0 to 1 only to test it; n is discarded.
        if (fields.size() != 5 || !ParseInteger(fields[2], 0, 1, n) || !ParseInteger(fields[3], 0, 1, n) ||
            !ParseInteger(fields[4], 0, 1, n))
            RefuseAt(line.m_nLine, "group " + line.m_strKey + " needs text | text | type-1 | type-2 | type-3 (flags 0 or 1)");
        // A group becomes a section of the install profile, so a reserved section name would be
        // read as something else.
        if (IsReservedSectionName(line.m_strKey.c_str()))
            RefuseAt(line.m_nLine, "group " + line.m_strKey +
                                       " is named like a section of the install profile or the install log (" +
                                       static_cast<const char*>(ListReservedSectionNames()) + "): give it another name");
        names.Add(line.m_strKey, line.m_nLine);
        // setup.exe always installs the typical set: the groups of type 2.
        if (ParseInteger(fields[3], 0, 0, n))
            WarnAt(line.m_nLine, "group " + line.m_strKey +
                                     " is never installed: setup.exe installs the groups whose type-2 flag (the "
                                     "fourth field) is 1");
        // The set is case-sensitive, so an item's group = value must match the [groups] key
        // exactly.
        groups.insert(line.m_strKey);
    }
    return groups;
}

// The files the medium installs, by name: the install log keeps one record
// per installed file name, whatever its destination. Every group must hold
// a file, or its profile section would be missing.
CNameRegister CheckItems(const CManifest& m, const CDestinationTable& destinations,
                         const std::set<std::string>& groups)
{
    CNameRegister installed(m.m_nCodePage, "install a file named",
                            ": the install log keeps one record per file name, so one of them would never be removed");
    std::set<std::string> used;
    for (const CManifestItem& item : m.m_items) {
        const std::string strWhere = "[" + std::string(item.m_bArchive ? "archive " : "file ") + item.m_strName + "]";
        // Uninstall items have no group line of their own and fall back to the line of the item's
        // section.
        const int nGroupLine = item.m_nGroupLine != 0 ? item.m_nGroupLine : item.m_nLine;
        if (item.m_strGroup.empty())
            RefuseAt(item.m_nLine, strWhere + " needs group = GROUP, one of [groups]");
        if (groups.find(item.m_strGroup) == groups.end())
            RefuseAt(nGroupLine, strWhere + ": group \"" + item.m_strGroup + "\" is not in [groups]");
        used.insert(item.m_strGroup);
        // The text ends up as the last '|'-separated field of the item's profile record (see
        // MakeProfile), so a '|' would split it.
        if (item.m_strText.find('|') != std::string::npos)
            RefuseAt(item.m_nLine, strWhere + ": text must not contain '|'");
        // Each archive member has its own destination and source; the archive's own destination is
        // not checked, and MakeProfile writes 0 for it.
        if (item.m_bArchive) {
            if (item.m_members.empty())
                RefuseAt(item.m_nLine, strWhere + ": an archive needs at least one member");
            for (const CManifestMember& member : item.m_members) {
                const CPackRequest& request = member.m_request;
                destinations.RequireDefined(request.m_nDestination, member.m_nLine, strWhere + " member " + request.m_strName);
                destinations.WarnOfAStrayFont(request.m_strName, request.m_nDestination, member.m_nLine);
                RequireFile(request.m_strSource, member.m_nLine, "member");
                // The installed names are the members' names, not the archive's.
                installed.Add(request.m_strName, member.m_nLine);
            }
            continue;
        }
        const int nDestinationLine = item.m_nDestinationLine != 0 ? item.m_nDestinationLine : item.m_nLine;
        destinations.RequireDefined(item.m_nDestination, nDestinationLine, strWhere);
        destinations.WarnOfAStrayFont(item.m_strName, item.m_nDestination, item.m_nLine);
        // Setup files are the setup program, which was checked in CheckPrograms, and the profile,
        // which has no source because it is generated. Neither is looked for here.
        if (!item.m_bSetupFile && item.m_strSource.empty())
            RefuseAt(item.m_nLine, strWhere + " needs source = PATH");
        if (!item.m_bSetupFile)
            RequireFile(item.m_strSource, item.m_nSourceLine, "source");
        installed.Add(item.m_strName, item.m_nLine);
    }
    // Checked after all items, since any item may use any group.
    for (const CManifestLine& line : m.m_groups)
        if (used.find(line.m_strKey) == used.end())
            RefuseAt(line.m_nLine, "group " + line.m_strKey + " holds no file (its profile section would be missing)");
    return installed;
}

// The installer keeps one program item per file name, ignoring case, and
// makes it only for a file it installs.
void CheckTargets(const CManifest& m, const CNameRegister& installed)
{
    CNameRegister names(m.m_nCodePage, "define the target", ": a file gets one program item");
    for (const CManifestLine& line : m.m_targets) {
        // The fields are only counted here; their contents go into the profile as they stand.
        if (SplitFields(line.m_strValue).size() != 6)
            RefuseAt(line.m_nLine, "target " + line.m_strKey +
                                       " needs icon index | number | minimized | title | arguments | icon file");
        names.Add(line.m_strKey, line.m_nLine);
        // LineOf gives 0 for a name that was never added, so only a name registered by CheckItems
        // passes.
        if (installed.LineOf(line.m_strKey) == 0)
            RefuseAt(line.m_nLine, "target " + line.m_strKey + " names no file that the medium installs");
    }
}

} // namespace

void CheckManifest(const CManifest& manifest)
{
    CheckPrograms(manifest);
    // The table is built from [destinations] before CheckItems uses it to require each destination
    // to be defined.
    const CDestinationTable destinations(manifest);
    CheckDiskettes(manifest);
    const std::set<std::string> groups = CheckGroups(manifest);
    const CNameRegister installed = CheckItems(manifest, destinations, groups);
    CheckTargets(manifest, installed);
}
