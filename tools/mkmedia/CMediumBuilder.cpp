/*
 * Builds a distribution medium from a manifest and checks it. It loads the manifest, appends the
 * uninstall items, and checks the manifest. It then packs archives into spools, lays the items out
 * on diskettes, and writes the setup program, a generated profile and every file or archive volume
 * into the output directory. Finally it reads the result back to verify it. Pack fills m_builders
 * and m_placements in the order of m_manifest.m_items, and every later step indexes all three
 * together, so items must be added before Pack. Layout and profile depend on each other, because
 * the profile's size decides the room left on diskette 1. With a diskette-size of 0, everything
 * goes flat into the output directory.
 */
#include "CMediumBuilder.h"

#include "ArchiveCommands.h"
#include "CManifest.h"
#include "CManifestCheck.h"
#include "CNameRegister.h"
#include "CodePage.h"
#include "ToolSupport.h"
#include "VolumeName.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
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
    // Overwrites any existing target, then sets its last-write time from the source after the
    // copy.
    const fs::path source = FileSystemPath(strSource);
    const fs::path target = FileSystemPath(strTarget);
    fs::copy_file(source, target, fs::copy_options::overwrite_existing);
    fs::last_write_time(target, fs::last_write_time(source));
}

// Where one item of the manifest went.
struct CPlacement
{
    // The diskette holding the file, or the archive's first volume; volume k goes on diskette
    // m_nDiskette + k.
    int m_nDiskette = 1;
    // One cut per extra volume, so an archive has m_cuts.size() + 1 volumes.
    std::vector<long long> m_cuts;  // archives: where volumes end
    // For an archive, the sum of its members' expanded sizes; for a plain file, its size on disk.
    long long m_nSize = 0;          // what the file installs
    // The number of members of an archive; 1 for a plain file.
    int m_nCount = 1;
};

class CMediumBuilder
{
public:
    CMediumBuilder(const std::string& strManifest, const std::string& strOutDir)
        : m_strOutDir(strOutDir)
    {
        // Load throws on the first problem. AddUninstaller comes next so that every check and step
        // sees the added items.
        m_manifest.Load(strManifest);
        AddUninstaller();
    }

    void Build()
    {
        RequireEmptyOutput();
        // Before layout, m_placements is empty, so only the manifest's own names are compared
        // here.
        CheckMediumNames();
        CheckManifest(m_manifest);
        CheckDisketteSize();
        Pack();
        // The profile shares diskette 1 with the setup program; its size
        // depends on the layout, so lay out until the room kept for it holds.
        long long nReserve = 0;
        std::string strProfile;
        // For example, the first pass reserves 0 and yields a profile of 1800 bytes. The second
        // pass reserves 2056; if that profile stays within 2056, the loop ends.
        for (int nPass = 0; nPass < 4; ++nPass) {
            LayOut(nReserve);
            // A new layout can change the cuts and so the archive volume names, so the names are
            // checked again on every pass.
            CheckMediumNames();
            strProfile = MakeSettledProfile();
            if (static_cast<long long>(strProfile.size()) <= nReserve)
                break;
            // The extra 256 bytes leave room for the profile to grow when the next layout changes
            // its numbers.
            nReserve = static_cast<long long>(strProfile.size()) + 256;
        }
        // Four passes without the profile fitting its reserve end the build.
        if (static_cast<long long>(strProfile.size()) > nReserve)
            throw std::runtime_error("cannot lay out the diskettes");
        CheckLaidOutDiskettes();
        Write(strProfile);
        Verify(strProfile);
        ReportSummary();
    }

private:
    void AddUninstaller();
    void RequireEmptyOutput() const;
    void CheckDisketteSize() const;
    void CheckMediumNames() const;
    void CheckLaidOutDiskettes() const;
    void Pack();
    void LayOut(long long nReserve);
    std::string MakeProfile() const;
    std::string MakeSettledProfile();
    void Write(const std::string& strProfile);
    void Verify(const std::string& strProfile);
    void ReportSummary() const;

    std::string DisketteDirectory(int nDiskette) const
    {
        // A flat medium puts every file straight into the output directory; otherwise diskette n
        // goes in DISKnn.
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
        // Drops the text after the last dot: "SETUP.EXE" gives "SETUP.ini", and a name with no dot
        // gets ".ini" appended.
        std::string strName = SetupName();
        size_t nDot = strName.rfind('.');
        return (nDot == std::string::npos ? strName : strName.substr(0, nDot)) + ".ini";
    }
    std::string VolumeName(const CManifestItem& item, int nVolume) const
    {
        // Volume 0 is the item's own name; volume n applies MakeNextVolumeName n times, refusing
        // where no further name can be made.
        CString strName = item.m_strName.c_str();
        for (int i = 0; i < nVolume; ++i)
            if (!MakeNextVolumeName(strName))
                RefuseAt(item.m_nLine, "no name for volume " + std::to_string(i + 2) + " of " + item.m_strName);
        return static_cast<const char*>(strName);
    }

    CManifest m_manifest;
    std::string m_strOutDir;
    // Indexed like m_manifest.m_items.
    std::vector<std::unique_ptr<CArchiveBuilder>> m_builders;  // one per item; null for plain files
    std::vector<CPlacement> m_placements;
    int m_nDiskettes = 1;  // as laid out
    // Set by AddUninstaller; MakeSettledProfile writes this item's size into its placement.
    int m_nProfileItem = -1;  // the item that lists the profile itself, if any
};

void CMediumBuilder::AddUninstaller()
{
    CManifest& m = m_manifest;
    // Without an uninstall line, no items are added and m_nProfileItem stays -1.
    if (m.m_strUninstallGroup.empty())
        return;
    CManifestItem program;
    program.m_strName = SetupName();
    program.m_strGroup = m.m_strUninstallGroup;
    program.m_nGroupLine = m.m_nUninstallLine;
    program.m_strSource = m.m_strSetup;
    program.m_bSetupFile = true;
    program.m_nLine = m.m_nSetupLine;
    // The profile item copies the program's group, lines and setup-file flag; its source is
    // cleared because the profile is generated.
    CManifestItem profile = program;
    profile.m_strName = ProfileName();
    profile.m_strSource.clear();
    CManifestItem finisher;
    finisher.m_strName = FINISHER_NAME;
    finisher.m_strGroup = m.m_strUninstallGroup;
    finisher.m_nGroupLine = m.m_nUninstallLine;
    finisher.m_strSource = m.m_strFinisher;
    // Destination -3 is the system directory as a shared file, the place named for the finishing
    // program.
    finisher.m_nDestination = -3;
    finisher.m_nLine = finisher.m_nSourceLine = m.m_nUninstallLine;
    m.m_items.push_back(program);
    // Read before the profile is pushed, so it is the profile's index.
    m_nProfileItem = static_cast<int>(m.m_items.size());
    m.m_items.push_back(profile);
    m.m_items.push_back(finisher);
}

// Files left from an earlier medium would be taken for part of this one.
// Not the manifest's fault, so not said as a refusal of it.
void CMediumBuilder::RequireEmptyOutput() const
{
    const fs::path output = FileSystemPath(m_strOutDir);
    // A missing directory is accepted, since Write creates it.
    if (fs::exists(output) && !fs::is_empty(output))
        throw std::runtime_error("the output directory " + m_strOutDir +
                                 " is not empty; give a new or empty directory");
}

void CMediumBuilder::CheckDisketteSize() const
{
    const long long nSize = m_manifest.m_nDisketteSize;
    // A diskette must hold at least two of the smallest volumes, so any size from 1 to 8191 is
    // refused.
    if (nSize != 0 && nSize < 2 * kSmallestVolume)
        RefuseAt(m_manifest.m_nDisketteSizeLine, "diskette-size is too small: " + std::to_string(nSize));
}

// setup.exe takes the last diskette its profile names for the medium's last:
// an archive that runs on past it is damaged, one that does not is followed
// there. So the diskettes the layout fills must be named up to the last
// (gaps are asked for by number), and a label past the last is warned of.
void CMediumBuilder::CheckLaidOutDiskettes() const
{
    if (m_manifest.m_nDisketteSize == 0)
        return;
    const int nLastNamed = m_manifest.GetLastNamedDiskette();
    // Only the line labelling the highest diskette number gets the warning.
    if (nLastNamed > m_nDiskettes) {
        for (const CManifestLine& line : m_manifest.m_diskettes) {
            long long n = 0;
            if (ParseInteger(line.m_strKey, 1, LAST_DISKETTE, n) && n == nLastNamed)
                WarnAt(line.m_nLine, "[diskettes] names diskettes up to " + line.m_strKey +
                                         ", but the medium fills " + std::to_string(m_nDiskettes) +
                                         ": setup.exe would take a last volume cut short for one that runs on, and ask "
                                         "for diskette " + std::to_string(m_nDiskettes + 1));
        }
    }
    // A single diskette needs no labels to be required.
    if (m_nDiskettes == 1)
        return;
    const int nLine = m_manifest.m_nDisketteSizeLine;
    const std::string strNeeds = "with diskettes of " + std::to_string(m_manifest.m_nDisketteSize) +
                                 " bytes the medium needs " + std::to_string(m_nDiskettes) + " diskettes";
    if (m_nDiskettes > LAST_DISKETTE)
        RefuseAt(nLine, strNeeds + ", more than " + std::to_string(LAST_DISKETTE));
    // Every diskette up to m_nDiskettes is labelled, so nothing is missing.
    if (m_nDiskettes <= nLastNamed)
        return;
    std::string strMissing;
    // For example, labels up to 2 with 5 diskettes filled give "3" then ", 4" then " and 5", which
    // reads "3, 4 and 5".
    for (int n = nLastNamed + 1; n <= m_nDiskettes; ++n)
        strMissing += (strMissing.empty() ? "" : n == m_nDiskettes ? " and " : ", ") + std::to_string(n);
    RefuseAt(nLine, strNeeds + ", and [diskettes] names " +
                        (nLastNamed == 0 ? std::string("none") : "them up to diskette " + std::to_string(nLastNamed)) +
                        ": add " + (nLastNamed + 1 == m_nDiskettes ? "diskette " : "diskettes ") + strMissing +
                        " to [diskettes] (number = label | second text), or give a larger diskette-size");
}

// The locator takes a file for the one it wants by its name alone, in
// whichever diskette's directory it is, so every name on the medium is one
// file's. Once laid out, archives that run on over diskettes add volumes.
void CMediumBuilder::CheckMediumNames() const
{
    const CManifest& m = m_manifest;
    CNameRegister names(m.m_nCodePage, "name the medium file");
    // The setup program and the profile are registered once, under the setup line.
    names.Add(SetupName(), m.m_nSetupLine);
    names.Add(ProfileName(), m.m_nSetupLine);
    // Setup-file items repeat the two names registered above, so they are skipped.
    for (const CManifestItem& item : m.m_items)
        if (!item.m_bSetupFile)
            names.Add(item.m_strName, item.m_nLine);
    // Runs only after layout; before Pack, m_placements is empty.
    for (size_t i = 0; i < m_placements.size(); ++i) {
        const CManifestItem& item = m.m_items[i];
        for (size_t nVolume = 1; nVolume <= m_placements[i].m_cuts.size(); ++nVolume) {
            const std::string strVolume = VolumeName(item, static_cast<int>(nVolume));
            // A nonzero line means the volume name is already taken, and the refusal cites that
            // line.
            if (const int nLine = names.LineOf(strVolume))
                RefuseAt(item.m_nLine, "[archive " + item.m_strName + "] runs on into " + strVolume + " on diskette " +
                                           std::to_string(m_placements[i].m_nDiskette + nVolume) + ", a name line " +
                                           std::to_string(nLine) + " gives already");
            names.Add(strVolume, item.m_nLine);
        }
    }
}

void CMediumBuilder::Pack()
{
    for (const CManifestItem& item : m_manifest.m_items) {
        CPlacement placement;
        if (item.m_bArchive) {
            // Each archive gets its own temporary spool. Plain files get a null builder so that
            // the indexes stay aligned.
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
    // Diskette 1 starts with the setup program plus the room reserved for the profile.
    long long nUsed = static_cast<long long>(fs::file_size(FileSystemPath(m_manifest.m_strSetup))) + nReserve;
    if (nCapacity != 0 && nUsed > nCapacity)
        RefuseAt(m_manifest.m_nSetupLine, "the setup program and the profile do not fit on diskette 1");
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
                RefuseAt(item.m_nLine, "[file " + item.m_strName + "] is larger than a diskette; pack it into an archive");
            // Files are placed in manifest order onto the current diskette or the next; no earlier
            // diskette is refilled. For example, with 1,457,664 bytes a diskette and 1,400,000
            // used, a 100,000-byte file starts diskette n+1 with 100,000 used.
            if (nUsed + placement.m_nSize > nCapacity) {
                ++nDiskette;
                nUsed = 0;
            }
            placement.m_nDiskette = nDiskette;
            nUsed += placement.m_nSize;
            continue;
        }
        // Less than kSmallestVolume left means the archive starts on a fresh diskette rather than
        // cutting a tiny first volume.
        if (nCapacity - nUsed < kSmallestVolume) {
            ++nDiskette;
            nUsed = 0;
        }
        long long nFirst = nCapacity - nUsed;
        placement.m_nDiskette = nDiskette;
        // The first volume gets what is left on this diskette, and every later volume gets a whole
        // diskette.
        placement.m_cuts = m_builders[i]->PlanCuts([&](int nVolume) { return nVolume == 0 ? nFirst : nCapacity; });
        long long nLastStart = placement.m_cuts.empty() ? 0 : placement.m_cuts.back();
        // The last volume runs from the last cut, or from 0, to the end of the stream, plus its
        // header.
        long long nLastSize = VOLUME_HEADER_SIZE + m_builders[i]->GetStreamSize() - nLastStart;
        nDiskette += static_cast<int>(placement.m_cuts.size());
        // After a cut, the new diskette holds only the last volume; without one, the archive adds
        // to the current diskette.
        nUsed = (placement.m_cuts.empty() ? nUsed : 0) + nLastSize;
    }
    m_nDiskettes = nDiskette;
}

std::string CMediumBuilder::MakeProfile() const
{
    std::ostringstream profile;
    // Writes one section of key=field|field lines with the blanks around fields removed and CRLF
    // line ends; an empty list writes no section.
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
    // Each group gets a section holding one record per item in that group: name=size|archive
    // flag|count|diskette|destination|text.
    for (const CManifestLine& group : m_manifest.m_groups) {
        const std::string& strGroup = group.m_strKey;
        profile << "[" << strGroup << "]\r\n";
        for (size_t i = 0; i < m_manifest.m_items.size(); ++i) {
            const CManifestItem& item = m_manifest.m_items[i];
            if (item.m_strGroup != strGroup)
                continue;
            const CPlacement& placement = m_placements[i];
            // A negative diskette: the archive runs on to the next diskette.
            int nDiskette = placement.m_cuts.empty() ? placement.m_nDiskette : -placement.m_nDiskette;
            // Archives write destination 0, since their members carry their own destinations.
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
        // For example, with size 0 the text is 998 bytes. Writing 998 adds two digits, giving
        // 1000. Writing 1000 gives 1001. Writing 1001 keeps the length at 1001, so the third round
        // returns.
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
    // Written in binary so the CRLF line ends reach the file unchanged.
    std::ofstream profile(FileSystemPath(MediumPath(1, ProfileName())), std::ios::binary | std::ios::trunc);
    profile << strProfile;
    profile.close();
    // Checked after close, so a failure to flush is caught as well.
    if (!profile)
        throw std::runtime_error("cannot write the profile " + MediumPath(1, ProfileName()));

    for (size_t i = 0; i < m_manifest.m_items.size(); ++i) {
        const CManifestItem& item = m_manifest.m_items[i];
        const CPlacement& placement = m_placements[i];
        // The setup program and the profile were written above.
        if (item.m_bSetupFile)
            continue;
        if (!item.m_bArchive) {
            fs::create_directories(FileSystemPath(DisketteDirectory(placement.m_nDiskette)));
            ReportProgress("copying " + item.m_strSource);
            CopyKeepingTime(item.m_strSource, MediumPath(placement.m_nDiskette, item.m_strName));
            continue;
        }
        // The builder writes each volume to the path the callback returns, which creates that
        // volume's diskette directory first.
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
        // For an archive, this is its first volume, named after the item on its first diskette.
        std::string strPath = MediumPath(placement.m_nDiskette, item.m_strName);
        if (!item.m_bArchive) {
            if (static_cast<long long>(fs::file_size(FileSystemPath(strPath))) != placement.m_nSize)
                throw std::runtime_error("check failed: " + strPath + " has the wrong size");
            continue;
        }
        CArchiveSummary summary;
        // Any nonzero result from TestArchive counts as a failure.
        if (TestArchive(strPath, &summary) != 0)
            throw std::runtime_error("check failed: archive " + strPath + " does not read back");
        // The count, expanded size and number of volumes read back must match what the profile
        // record gives.
        if (summary.m_nMembers != placement.m_nCount || summary.m_nExpanded != placement.m_nSize ||
            summary.m_nVolumes != static_cast<int>(placement.m_cuts.size()) + 1)
            throw std::runtime_error("check failed: archive " + strPath + " does not match its profile record");
    }
    if (m_manifest.m_nDisketteSize != 0) {
        // Only the DISKnn subdirectories are summed; a flat medium has no limit to check.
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
    // Read in binary and compared byte for byte with the profile that was built.
    std::string strWritten((std::istreambuf_iterator<char>(profile)), std::istreambuf_iterator<char>());
    if (strWritten != strProfile)
        throw std::runtime_error("check failed: the profile does not read back");
    for (const CManifestLine& group : m_manifest.m_groups)
        if (strWritten.find("\r\n[" + group.m_strKey + "]\r\n") == std::string::npos)
            throw std::runtime_error("check failed: group " + group.m_strKey + " has no section");
}

// One line on the standard output, quiet or not: what went onto each diskette.
void CMediumBuilder::ReportSummary() const
{
    // Counts only regular files, so a diskette's subdirectories do not add to its bytes.
    auto fnBytes = [](const std::string& strDirectory) {
        long long nBytes = 0;
        for (const auto& entry : fs::directory_iterator(FileSystemPath(strDirectory)))
            nBytes += entry.is_regular_file() ? static_cast<long long>(entry.file_size()) : 0;
        return std::to_string(nBytes);
    };
    std::string strLine = m_strOutDir + ": ";
    if (m_manifest.m_nDisketteSize == 0) {
        strLine += "one directory of " + fnBytes(m_strOutDir) + " bytes";
    } else {
        strLine += std::to_string(m_nDiskettes) + (m_nDiskettes == 1 ? " diskette" : " diskettes");
        for (int nDiskette = 1; nDiskette <= m_nDiskettes; ++nDiskette)
            strLine += (nDiskette == 1 ? " (" : ", ") + fnBytes(DisketteDirectory(nDiskette));
        strLine += " bytes of " + std::to_string(m_manifest.m_nDisketteSize) + ")";
    }
    std::printf("%s written and checked\n", strLine.c_str());
}

} // namespace

int BuildMedium(const std::string& strManifest, const std::string& strOutDir)
{
    // Any failure leaves as an exception; a return means the medium was written and checked.
    CMediumBuilder builder(strManifest, strOutDir);
    builder.Build();
    return 0;
}
