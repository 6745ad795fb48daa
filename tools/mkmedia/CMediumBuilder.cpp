#include "CMediumBuilder.h"

#include "ArchiveCommands.h"
#include "CFilePath.h"
#include "CManifest.h"
#include "CNameRegister.h"
#include "CodePage.h"
#include "ReservedSectionNames.h"
#include "ToolSupport.h"
#include "VolumeName.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Room for the volume header, one member header and some data: a volume
// that would start with less goes to the next diskette instead.
const long long kSmallestVolume = 4096;

// The copy keeps the file's last-write time: the install gives a plain file
// the time of its copy on the medium, and the replace rule compares times.
void CopyKeepingTime(const std::string& strSource, const std::string& strTarget)
{
    const fs::path source = FileSystemPath(strSource);
    const fs::path target = FileSystemPath(strTarget);
    fs::copy_file(source, target, fs::copy_options::overwrite_existing);
    fs::last_write_time(target, fs::last_write_time(source));
}

// Where the file is looked for is what the packager needs to see: relative
// paths are taken from the manifest's directory, not the current one.
void RequireFile(const std::string& strPath, int nLine, const char* pszWhat)
{
    const fs::path path = FileSystemPath(strPath);
    if (fs::is_regular_file(path))
        return;
    Refuse("line " + std::to_string(nLine) + ": " + pszWhat + ": " +
           (fs::exists(path) ? "not a file: " : "not found: ") + strPath +
           " (a relative path is taken from the manifest's directory)");
}

// Where one item of the manifest went.
struct CPlacement
{
    int m_nDiskette = 1;
    std::vector<long long> m_cuts;  // archives: where volumes end
    long long m_nSize = 0;          // what the file installs
    int m_nCount = 1;
};

class CMediumBuilder
{
public:
    CMediumBuilder(const std::string& strManifest, const std::string& strOutDir)
        : m_strOutDir(strOutDir)
    {
        m_manifest.Load(strManifest);
        AddUninstaller();
    }

    void Build()
    {
        Check();
        Pack();
        // The profile shares diskette 1 with the setup program; its size
        // depends on the layout, so lay out until the room kept for it holds.
        long long nReserve = 0;
        std::string strProfile;
        for (int nPass = 0; nPass < 4; ++nPass) {
            LayOut(nReserve);
            CheckMediumNames();
            strProfile = MakeSettledProfile();
            if (static_cast<long long>(strProfile.size()) <= nReserve)
                break;
            nReserve = static_cast<long long>(strProfile.size()) + 256;
        }
        if (static_cast<long long>(strProfile.size()) > nReserve)
            throw std::runtime_error("cannot lay out the diskettes");
        Write(strProfile);
        Verify(strProfile);
    }

private:
    void AddUninstaller();
    void Check();
    void CheckMediumNames() const;
    void Pack();
    void LayOut(long long nReserve);
    std::string MakeProfile() const;
    std::string MakeSettledProfile();
    void Write(const std::string& strProfile);
    void Verify(const std::string& strProfile);

    std::string DisketteDirectory(int nDiskette) const
    {
        if (m_manifest.m_nDisketteSize == 0)
            return m_strOutDir;
        char szName[16];
        std::snprintf(szName, sizeof szName, "DISK%02d", nDiskette);
        return JoinPath(m_strOutDir, szName);
    }
    std::string SetupName() const
    {
        return m_manifest.m_strSetupName;
    }
    // A file of the medium, under its name in this system's file system.
    std::string MediumPath(int nDiskette, const std::string& strName) const
    {
        return JoinPath(DisketteDirectory(nDiskette), FileSystemName(strName, m_manifest.m_nCodePage));
    }
    std::string ProfileName() const
    {
        std::string strName = SetupName();
        size_t nDot = strName.rfind('.');
        return (nDot == std::string::npos ? strName : strName.substr(0, nDot)) + ".ini";
    }
    std::string VolumeName(const CManifestItem& item, int nVolume) const
    {
        CString strName = item.m_strName.c_str();
        for (int i = 0; i < nVolume; ++i)
            if (!MakeNextVolumeName(strName))
                Refuse("no name for volume " + std::to_string(i + 2) + " of " + item.m_strName);
        return static_cast<const char*>(strName);
    }

    CManifest m_manifest;
    std::string m_strOutDir;
    std::vector<std::unique_ptr<CArchiveBuilder>> m_builders;  // one per item; null for plain files
    std::vector<CPlacement> m_placements;
    std::vector<std::string> m_groupOrder;
    int m_nProfileItem = -1;  // the item that lists the profile itself, if any
};

void CMediumBuilder::AddUninstaller()
{
    CManifest& m = m_manifest;
    if (m.m_strUninstallGroup.empty())
        return;
    CManifestItem program;
    program.m_strName = SetupName();
    program.m_strGroup = m.m_strUninstallGroup;
    program.m_strSource = m.m_strSetup;
    program.m_bSetupFile = true;
    program.m_nLine = m.m_nSetupLine;
    CManifestItem profile = program;
    profile.m_strName = ProfileName();
    profile.m_strSource.clear();
    CManifestItem finisher;
    finisher.m_strName = FINISHER_NAME;
    finisher.m_strGroup = m.m_strUninstallGroup;
    finisher.m_strSource = m.m_strFinisher;
    finisher.m_nDestination = -3;
    finisher.m_nLine = finisher.m_nSourceLine = m.m_nUninstallLine;
    m.m_items.push_back(program);
    m_nProfileItem = static_cast<int>(m.m_items.size());
    m.m_items.push_back(profile);
    m.m_items.push_back(finisher);
}

void CMediumBuilder::Check()
{
    const CManifest& m = m_manifest;
    // Files left from an earlier medium would be taken for part of this one.
    if (fs::exists(FileSystemPath(m_strOutDir)) && !fs::is_empty(FileSystemPath(m_strOutDir)))
        Refuse(m_strOutDir + " is not empty; give a new or empty directory");
    if (m.m_strSetup.empty())
        Refuse("[medium] must name the setup program: setup = PATH");
    RequireFile(m.m_strSetup, m.m_nSetupLine, "setup");
    if (!m.m_strFinisher.empty())
        RequireFile(m.m_strFinisher, m.m_nUninstallLine, "uninstall");
    if (m.m_nDisketteSize != 0 && m.m_nDisketteSize < 2 * kSmallestVolume)
        Refuse("diskette-size is too small: " + std::to_string(m.m_nDisketteSize));

    // Destinations: every one must resolve to a directory at install time:
    // 0 is chosen by the user, -2 to -4 are the system's, others need a path
    // or a parent that resolves.
    std::map<long long, std::vector<std::string>> destinations;
    std::map<long long, int> destinationLines;
    for (const CManifestLine& line : m.m_destinations) {
        long long nId = 0;
        if (!ParseInteger(line.m_strKey, -32768, 32767, nId) || nId == -1)
            Refuse("line " + std::to_string(line.m_nLine) + ": destination id must be a number other than -1: " + line.m_strKey);
        std::vector<std::string> fields = SplitFields(line.m_strValue);
        long long nParent = -1;
        if (fields.size() > 1 && !fields[1].empty() && !ParseInteger(fields[1], -32768, 32767, nParent))
            Refuse("line " + std::to_string(line.m_nLine) + ": parent of destination " + line.m_strKey + " must be a number");
        if (!destinations.emplace(nId, fields).second)
            Refuse("lines " + std::to_string(destinationLines[nId]) + " and " + std::to_string(line.m_nLine) +
                   " both define destination " + std::to_string(nId));
        destinationLines[nId] = line.m_nLine;
        // What the installer would refuse: a directory beyond the path limit
        // (with the final backslash it adds), a name that no directory can have.
        std::string strPath = fields.size() > 2 ? fields[2] : std::string();
        if (!strPath.empty() && strPath.back() != '\\' && strPath.back() != '/')
            strPath += '\\';
        if (strPath.size() > static_cast<size_t>(CFilePath::MAX_PATH_TEXT))
            Refuse("line " + std::to_string(line.m_nLine) + ": the path of destination " + line.m_strKey +
                   " is longer than the installer's limit of " + std::to_string(CFilePath::MAX_PATH_TEXT) +
                   " characters");
        if (fields[0].size() > static_cast<size_t>(CFilePath::MAX_COMPONENT))
            Refuse("line " + std::to_string(line.m_nLine) + ": the name of destination " + line.m_strKey +
                   " is longer than a directory name can be (" + std::to_string(CFilePath::MAX_COMPONENT) +
                   " characters)");
    }
    if (destinations.find(0) == destinations.end())
        Refuse("[destinations] must define destination 0, the install folder");
    auto fnResolves = [&](long long nId) {
        std::set<long long> seen;
        for (;;) {
            if (nId == 0 || nId == -2 || nId == -3 || nId == -4)
                return true;
            auto it = destinations.find(nId);
            if (it == destinations.end() || !seen.insert(nId).second)
                return false;
            const std::vector<std::string>& fields = it->second;
            if (fields.size() > 2 && !fields[2].empty())
                return true;
            long long nParent = -1;
            if (fields.size() < 2 || !ParseInteger(fields[1], -32768, 32767, nParent) || nParent == -1)
                return false;
            nId = nParent;
        }
    };
    for (const auto& destination : destinations)
        if (!fnResolves(destination.first))
            Refuse("destination " + std::to_string(destination.first) +
                   " cannot be resolved (no path, and no parent that leads to one)");
    auto fnCheckDestination = [&](long long nId, const std::string& strWhat) {
        if (nId != -1 && nId != -2 && nId != -3 && destinations.find(nId) == destinations.end())
            Refuse(strWhat + " names destination " + std::to_string(nId) + ", which [destinations] does not define");
    };
    // The installer registers the fonts it finds in the folder ttf below
    // destination 0, and no others.
    auto fnWarnOfAStrayFont = [&](const std::string& strName, long long nId, int nLine) {
        std::wstring strExtension, strFolder;
        if (nId == -1 || strName.size() < 4 || !CaselessKey(strName.substr(strName.size() - 4), 0, strExtension) ||
            strExtension != L".ttf")
            return;
        auto found = destinations.find(nId);
        long long nParent = -1;
        if (found != destinations.end()) {
            const std::vector<std::string>& fields = found->second;
            if (CaselessKey(fields[0], m.m_nCodePage, strFolder) && strFolder == L"ttf" && fields.size() > 1 &&
                ParseInteger(fields[1], -32768, 32767, nParent) && nParent == 0 && (fields.size() < 3 || fields[2].empty()))
                return;
        }
        ReportWarning("line " + std::to_string(nLine) + ": the font " + strName + " goes to destination " +
                      std::to_string(nId) + ", not to ttf below destination 0 (a destination \"N = ttf | 0 |\"), the "
                      "only folder whose fonts the installer registers");
    };

    std::map<long long, int> disketteLines;
    for (const CManifestLine& line : m.m_diskettes) {
        long long n = 0;
        if (!ParseInteger(line.m_strKey, 1, 99, n))
            Refuse("line " + std::to_string(line.m_nLine) + ": diskette number must be 1 to 99: " + line.m_strKey);
        if (!disketteLines.emplace(n, line.m_nLine).second)
            Refuse("lines " + std::to_string(disketteLines[n]) + " and " + std::to_string(line.m_nLine) +
                   " both label diskette " + std::to_string(n));
    }

    // The profile's sections are found ignoring case, the groups are not.
    CNameRegister groupNames(m.m_nCodePage, "define the group", ": their files would share one profile section");
    std::set<std::string> groups;
    for (const CManifestLine& line : m.m_groups) {
        std::vector<std::string> fields = SplitFields(line.m_strValue);
        long long n = 0;
        if (fields.size() != 5 || !ParseInteger(fields[2], 0, 1, n) || !ParseInteger(fields[3], 0, 1, n) ||
            !ParseInteger(fields[4], 0, 1, n))
            Refuse("line " + std::to_string(line.m_nLine) + ": group " + line.m_strKey +
                   " needs text | text | type-1 | type-2 | type-3 (flags 0 or 1)");
        if (IsReservedSectionName(line.m_strKey.c_str()))
            Refuse("line " + std::to_string(line.m_nLine) + ": group " + line.m_strKey +
                   " is named like a section of the install profile or the install log (destinations, diskettes, "
                   "groups, targets, license, Events, temporary files): give it another name");
        groupNames.Add(line.m_strKey, line.m_nLine);
        // setup.exe always installs the typical set: the groups of type 2.
        if (ParseInteger(fields[3], 0, 1, n) && n == 0)
            ReportWarning("line " + std::to_string(line.m_nLine) + ": group " + line.m_strKey +
                          " is never installed: setup.exe installs the groups whose type-2 flag (the fourth field) "
                          "is 1");
        groups.insert(line.m_strKey);
        m_groupOrder.push_back(line.m_strKey);
    }

    CheckMediumNames();
    // The install log keeps one record per installed file name, whatever its
    // destination.
    CNameRegister installedNames(m.m_nCodePage, "install a file named",
                                 ": the install log keeps one record per file name, so one of them would never be "
                                 "removed");
    std::set<std::string> usedGroups;
    for (const CManifestItem& item : m.m_items) {
        std::string strWhere = "[" + std::string(item.m_bArchive ? "archive " : "file ") + item.m_strName + "]";
        if (groups.find(item.m_strGroup) == groups.end())
            Refuse(strWhere + ": group \"" + item.m_strGroup + "\" is not in [groups]");
        if (item.m_strText.find('|') != std::string::npos)
            Refuse(strWhere + ": text must not contain '|'");
        usedGroups.insert(item.m_strGroup);
        if (item.m_bArchive) {
            if (item.m_members.empty())
                Refuse(strWhere + ": an archive needs at least one member");
            for (const CManifestMember& member : item.m_members) {
                fnCheckDestination(member.m_request.m_nDestination, strWhere + " member " + member.m_request.m_strSource);
                fnWarnOfAStrayFont(member.m_request.m_strName, member.m_request.m_nDestination, member.m_nLine);
                RequireFile(member.m_request.m_strSource, member.m_nLine, "member");
                installedNames.Add(member.m_request.m_strName, member.m_nLine);
            }
        } else {
            fnCheckDestination(item.m_nDestination, strWhere);
            fnWarnOfAStrayFont(item.m_strName, item.m_nDestination, item.m_nLine);
            if (!item.m_bSetupFile && item.m_strSource.empty())
                Refuse("line " + std::to_string(item.m_nLine) + ": " + strWhere + " needs source = PATH");
            if (!item.m_bSetupFile)
                RequireFile(item.m_strSource, item.m_nSourceLine, "source");
            installedNames.Add(item.m_strName, item.m_nLine);
        }
    }
    for (const std::string& strGroup : m_groupOrder)
        if (usedGroups.find(strGroup) == usedGroups.end())
            Refuse("group " + strGroup + " holds no file (its profile section would be missing)");
    // The installer keeps one target per name, ignoring case.
    CNameRegister targetNames(m.m_nCodePage, "define the target", ": a file gets one program item");
    for (const CManifestLine& line : m.m_targets) {
        if (SplitFields(line.m_strValue).size() != 6)
            Refuse("line " + std::to_string(line.m_nLine) + ": target " + line.m_strKey +
                   " needs icon index | number | minimized | title | arguments | icon file");
        targetNames.Add(line.m_strKey, line.m_nLine);
        if (installedNames.LineOf(line.m_strKey) == 0)
            Refuse("target " + line.m_strKey + " names no file that the medium installs");
    }
}

// The locator takes a file for the one it wants by its name alone, in
// whichever diskette's directory it is, so every name on the medium is one
// file's. Once laid out, archives that run on over diskettes add volumes.
void CMediumBuilder::CheckMediumNames() const
{
    const CManifest& m = m_manifest;
    CNameRegister names(m.m_nCodePage, "name the medium file");
    names.Add(SetupName(), m.m_nSetupLine);
    names.Add(ProfileName(), m.m_nSetupLine);
    for (const CManifestItem& item : m.m_items)
        if (!item.m_bSetupFile)
            names.Add(item.m_strName, item.m_nLine);
    for (size_t i = 0; i < m_placements.size(); ++i) {
        const CManifestItem& item = m.m_items[i];
        for (size_t nVolume = 1; nVolume <= m_placements[i].m_cuts.size(); ++nVolume) {
            const std::string strVolume = VolumeName(item, static_cast<int>(nVolume));
            if (const int nLine = names.LineOf(strVolume))
                Refuse("line " + std::to_string(item.m_nLine) + ": [archive " + item.m_strName + "] runs on into " +
                       strVolume + " on diskette " + std::to_string(m_placements[i].m_nDiskette + nVolume) +
                       ", a name line " + std::to_string(nLine) + " gives already");
            names.Add(strVolume, item.m_nLine);
        }
    }
}

void CMediumBuilder::Pack()
{
    for (const CManifestItem& item : m_manifest.m_items) {
        CPlacement placement;
        if (item.m_bArchive) {
            auto pBuilder = std::make_unique<CArchiveBuilder>(MakeTempPath("spool"));
            for (const CManifestMember& member : item.m_members) {
                ReportProgress("packing " + member.m_request.m_strSource + " into " + item.m_strName);
                pBuilder->Add(member.m_request);
            }
            for (const CPackedMember& member : pBuilder->GetMembers())
                placement.m_nSize += member.m_header.dwExpandedSize;
            placement.m_nCount = static_cast<int>(item.m_members.size());
            m_builders.push_back(std::move(pBuilder));
        } else {
            // The profile's own size is known once it is written out.
            if (!item.m_strSource.empty())
                placement.m_nSize = static_cast<long long>(fs::file_size(FileSystemPath(item.m_strSource)));
            m_builders.push_back(nullptr);
        }
        m_placements.push_back(placement);
    }
}

void CMediumBuilder::LayOut(long long nReserve)
{
    long long nCapacity = m_manifest.m_nDisketteSize;
    int nDiskette = 1;
    long long nUsed = static_cast<long long>(fs::file_size(FileSystemPath(m_manifest.m_strSetup))) + nReserve;
    if (nCapacity != 0 && nUsed > nCapacity)
        Refuse("the setup program and the profile do not fit on diskette 1");
    for (size_t i = 0; i < m_manifest.m_items.size(); ++i) {
        const CManifestItem& item = m_manifest.m_items[i];
        CPlacement& placement = m_placements[i];
        placement.m_cuts.clear();
        // Counted on diskette 1 with the setup program and the profile.
        if (nCapacity == 0 || item.m_bSetupFile) {
            placement.m_nDiskette = 1;
            continue;
        }
        if (!item.m_bArchive) {
            if (placement.m_nSize > nCapacity)
                Refuse("[file " + item.m_strName + "] is larger than a diskette; pack it into an archive");
            if (nUsed + placement.m_nSize > nCapacity) {
                ++nDiskette;
                nUsed = 0;
            }
            placement.m_nDiskette = nDiskette;
            nUsed += placement.m_nSize;
            continue;
        }
        if (nCapacity - nUsed < kSmallestVolume) {
            ++nDiskette;
            nUsed = 0;
        }
        long long nFirst = nCapacity - nUsed;
        placement.m_nDiskette = nDiskette;
        placement.m_cuts = m_builders[i]->PlanCuts([&](int nVolume) { return nVolume == 0 ? nFirst : nCapacity; });
        long long nLastStart = placement.m_cuts.empty() ? 0 : placement.m_cuts.back();
        long long nLastSize = VOLUME_HEADER_SIZE + m_builders[i]->GetStreamSize() - nLastStart;
        nDiskette += static_cast<int>(placement.m_cuts.size());
        nUsed = (placement.m_cuts.empty() ? nUsed : 0) + nLastSize;
    }
    if (nDiskette > 99)
        Refuse("the medium needs more than 99 diskettes");
}

std::string CMediumBuilder::MakeProfile() const
{
    std::ostringstream profile;
    auto fnSection = [&](const char* pszName, const std::vector<CManifestLine>& lines) {
        if (lines.empty())
            return;
        profile << "[" << pszName << "]\r\n";
        for (const CManifestLine& line : lines) {
            std::vector<std::string> fields = SplitFields(line.m_strValue);
            profile << line.m_strKey << "=" << fields[0];
            for (size_t i = 1; i < fields.size(); ++i)
                profile << "|" << fields[i];
            profile << "\r\n";
        }
        profile << "\r\n";
    };
    fnSection("destinations", m_manifest.m_destinations);
    fnSection("diskettes", m_manifest.m_diskettes);
    fnSection("groups", m_manifest.m_groups);
    fnSection("targets", m_manifest.m_targets);
    for (const std::string& strGroup : m_groupOrder) {
        profile << "[" << strGroup << "]\r\n";
        for (size_t i = 0; i < m_manifest.m_items.size(); ++i) {
            const CManifestItem& item = m_manifest.m_items[i];
            if (item.m_strGroup != strGroup)
                continue;
            const CPlacement& placement = m_placements[i];
            // A negative diskette: the archive runs on to the next diskette.
            int nDiskette = placement.m_cuts.empty() ? placement.m_nDiskette : -placement.m_nDiskette;
            profile << item.m_strName << "=" << placement.m_nSize << "|" << (item.m_bArchive ? 1 : 0) << "|"
                    << placement.m_nCount << "|" << nDiskette << "|" << (item.m_bArchive ? 0 : item.m_nDestination)
                    << "|" << item.m_strText << "\r\n";
        }
        profile << "\r\n";
    }
    return profile.str();
}

std::string CMediumBuilder::MakeSettledProfile()
{
    std::string strProfile = MakeProfile();
    if (m_nProfileItem < 0)
        return strProfile;
    // The profile lists itself with its size, which the listing changes: a
    // few rounds settle the number of its digits.
    for (int nRound = 0; nRound < 4; ++nRound) {
        long long& rSize = m_placements[static_cast<size_t>(m_nProfileItem)].m_nSize;
        if (rSize == static_cast<long long>(strProfile.size()))
            return strProfile;
        rSize = static_cast<long long>(strProfile.size());
        strProfile = MakeProfile();
    }
    throw std::runtime_error("cannot settle the size the profile gives itself");
}

void CMediumBuilder::Write(const std::string& strProfile)
{
    std::string strFirst = DisketteDirectory(1);
    fs::create_directories(FileSystemPath(strFirst));
    CopyKeepingTime(m_manifest.m_strSetup, MediumPath(1, SetupName()));
    std::ofstream profile(FileSystemPath(MediumPath(1, ProfileName())), std::ios::binary | std::ios::trunc);
    profile << strProfile;
    profile.close();
    if (!profile)
        throw std::runtime_error("cannot write the profile " + MediumPath(1, ProfileName()));

    for (size_t i = 0; i < m_manifest.m_items.size(); ++i) {
        const CManifestItem& item = m_manifest.m_items[i];
        const CPlacement& placement = m_placements[i];
        if (item.m_bSetupFile)
            continue;
        if (!item.m_bArchive) {
            fs::create_directories(FileSystemPath(DisketteDirectory(placement.m_nDiskette)));
            ReportProgress("copying " + item.m_strSource);
            CopyKeepingTime(item.m_strSource, MediumPath(placement.m_nDiskette, item.m_strName));
            continue;
        }
        m_builders[i]->Write(placement.m_cuts, [&](int nVolume) {
            fs::create_directories(FileSystemPath(DisketteDirectory(placement.m_nDiskette + nVolume)));
            std::string strPath = MediumPath(placement.m_nDiskette + nVolume, VolumeName(item, nVolume));
            ReportProgress("writing " + strPath);
            return strPath;
        });
    }
}

void CMediumBuilder::Verify(const std::string& strProfile)
{
    for (size_t i = 0; i < m_manifest.m_items.size(); ++i) {
        const CManifestItem& item = m_manifest.m_items[i];
        const CPlacement& placement = m_placements[i];
        std::string strPath = MediumPath(placement.m_nDiskette, item.m_strName);
        if (!item.m_bArchive) {
            if (static_cast<long long>(fs::file_size(FileSystemPath(strPath))) != placement.m_nSize)
                throw std::runtime_error("check failed: " + strPath + " has the wrong size");
            continue;
        }
        CArchiveSummary summary;
        if (TestArchive(strPath, &summary) != 0)
            throw std::runtime_error("check failed: archive " + strPath + " does not read back");
        if (summary.m_nMembers != placement.m_nCount || summary.m_nExpanded != placement.m_nSize ||
            summary.m_nVolumes != static_cast<int>(placement.m_cuts.size()) + 1)
            throw std::runtime_error("check failed: archive " + strPath + " does not match its profile record");
    }
    if (m_manifest.m_nDisketteSize != 0) {
        for (const auto& entry : fs::directory_iterator(FileSystemPath(m_strOutDir))) {
            long long nTotal = 0;
            if (!entry.is_directory())
                continue;
            for (const auto& file : fs::directory_iterator(entry.path()))
                nTotal += static_cast<long long>(file.file_size());
            if (nTotal > m_manifest.m_nDisketteSize)
                throw std::runtime_error("check failed: " + NarrowName(entry.path()) + " holds more than a diskette");
        }
    }
    std::ifstream profile(FileSystemPath(MediumPath(1, ProfileName())), std::ios::binary);
    std::string strWritten((std::istreambuf_iterator<char>(profile)), std::istreambuf_iterator<char>());
    if (strWritten != strProfile)
        throw std::runtime_error("check failed: the profile does not read back");
    for (const std::string& strGroup : m_groupOrder)
        if (strWritten.find("\r\n[" + strGroup + "]\r\n") == std::string::npos)
            throw std::runtime_error("check failed: group " + strGroup + " has no section");
    ReportProgress("medium written to " + m_strOutDir + " and checked");
}

} // namespace

int BuildMedium(const std::string& strManifest, const std::string& strOutDir)
{
    CMediumBuilder builder(strManifest, strOutDir);
    builder.Build();
    return 0;
}
