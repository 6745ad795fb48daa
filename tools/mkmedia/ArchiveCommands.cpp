/*
 * Lists, tests and extracts a packed archive whose data may run over several volumes. All three go
 * through WalkArchive, which opens the archive, reads the member headers in order and passes each
 * member to a callback. That callback must use up the member's data, by skipping or extracting it,
 * before the next header can be read. Failures arrive as MFC CException pointers. WalkArchive
 * catches them, prints them to stderr together with the member being handled, and returns 1. The
 * test command extracts every member into one scratch file, and it either prints a line or hands
 * its counts to the caller.
 */
#include "ArchiveCommands.h"

#include "CVolumeArchive.h"
#include "ToolSupport.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>

namespace {

const char* MethodName(LONG nMethod)
{
    // A method number this code does not know still lists, as "unknown", so a listing can show a
    // header it could not decode.
    switch (nMethod) {
    case METHOD_STORED: return "stored";
    case METHOD_DEFLATE: return "deflate";
    default: return "unknown";
    }
}

std::string FormatTime(LONG tModified)
{
    std::time_t t = tModified;
    std::tm parts{};
#ifdef _WIN32
    // The time is shown in UTC. When the platform's conversion fails, for instance on a value it
    // cannot represent, the column shows "?" instead.
    if (gmtime_s(&parts, &t) != 0)
        return "?";
#else
    if (gmtime_r(&t, &parts) == nullptr)
        return "?";
#endif
    char szText[32];
    // The format gives exactly 19 characters, such as "2001-07-04 13:05:09", which fits the %-19s
    // column of the listing.
    std::strftime(szText, sizeof szText, "%Y-%m-%d %H:%M:%S", &parts);
    return szText;
}

// Walks the members; fnMember handles one (and consumes its data). Errors
// are reported with the member they belong to.
int WalkArchive(const std::string& strArchive, const std::function<void(CVolumeArchive&, CMultiFileEntry&)>& fnMember)
{
    CString strMember;
    CVolumeArchive archive;
    try {
        archive.OpenArchive(strArchive.c_str());
        CMultiFileEntry entry(&archive);
        while (archive.ReadEntryHeader(&entry, FALSE)) {
            // The name is held only while the callback runs. A failure inside the callback names
            // the member. A failure while opening the archive or reading a header names only the
            // archive, because the name has been emptied by then.
            strMember = entry.m_strName;
            fnMember(archive, entry);
            strMember.Empty();
        }
        return 0;
    } catch (CException* e) {
        CExceptionGuard guard(e);
        std::string strDamage = DescribeException(e);
        // When reading went past the last volume that was found, the message names that volume.
        if (archive.IsPastLastVolume())
            strDamage += "; its data runs on past " + std::string(archive.GetPathName()) + ", the last volume there is";
        if (strMember.IsEmpty())
            std::fprintf(stderr, "mkmedia: %s: %s\n", strArchive.c_str(), strDamage.c_str());
        else
            std::fprintf(stderr, "mkmedia: %s: member %s: %s\n", strArchive.c_str(),
                         static_cast<const char*>(strMember), strDamage.c_str());
        return 1;
    }
}

void SkipMember(CVolumeArchive& archive, CMultiFileEntry& entry)
{
    // A member whose data cannot be skipped to its end is reported as an early end of file, under
    // that member's name.
    if (!archive.Skip(&entry))
        AfxThrowFileException(CFileException::endOfFile, -1);
}

} // namespace

int ListArchive(const std::string& strArchive)
{
    std::printf("%-24s %10s %10s %-7s %5s %4s %-19s %-8s %s\n", "Name", "Size", "Stored", "Method", "Dest", "Attr",
                "Modified (UTC)", "Checksum", "Cont");
    return WalkArchive(strArchive, [](CVolumeArchive& archive, CMultiFileEntry& entry) {
        const MultiFileEntryHeader& h = entry.m_header;
        std::printf("%-24s %10lu %10lu %-7s %5d %04x %-19s %08lx %s\n", static_cast<const char*>(entry.m_strName),
                    static_cast<unsigned long>(h.dwExpandedSize), static_cast<unsigned long>(h.dwStoredSize),
                    MethodName(h.nMethod), h.nDestination, h.wAttributes, FormatTime(h.tModified).c_str(),
                    static_cast<unsigned long>(h.dwCrc), h.wContinued ? "yes" : "no");
        // The data must be skipped so that the next ReadEntryHeader starts at the next header.
        SkipMember(archive, entry);
    });
}

int TestArchive(const std::string& strArchive, CArchiveSummary* pSummary)
{
    std::string strScratch = MakeTempPath("test");
    CArchiveSummary summary;
    int nStatus = WalkArchive(strArchive, [&](CVolumeArchive& archive, CMultiFileEntry& entry) {
        // Each member is written to a new, empty scratch file.
        RemoveFile(strScratch);
        entry.SetOutputPath(strScratch.c_str());
        archive.Extract(&entry);
        // A stream that ends early passes a checksum of 0 ("not checked").
        if (static_cast<DWORD>(entry.m_nWritten) != entry.m_header.dwExpandedSize)
            AfxThrowFileException(CFileException::endOfFile, -1);
        // The counts grow only for members that passed. The volume count is overwritten each time,
        // so it ends up as the count after the last member that passed.
        ++summary.m_nMembers;
        summary.m_nExpanded += entry.m_header.dwExpandedSize;
        summary.m_nVolumes = archive.GetVolumeCount();
    });
    // The scratch file is removed whether the walk succeeded or failed.
    RemoveFile(strScratch);
    if (nStatus == 0 && pSummary == nullptr)
        std::printf("%s: %d members OK\n", strArchive.c_str(), summary.m_nMembers);
    // A caller that asked for the summary gets it even after a failure: it then holds only the
    // members that passed.
    if (pSummary != nullptr)
        *pSummary = summary;
    return nStatus;
}

int ExtractArchive(const std::string& strArchive, const std::string& strDirectory)
{
    std::error_code error;
    // The error_code overload keeps an existing directory, or a failure to create one, from
    // throwing here.
    std::filesystem::create_directories(FileSystemPath(strDirectory), error);
    return WalkArchive(strArchive, [&](CVolumeArchive& archive, CMultiFileEntry& entry) {
        // A member with no final name is refused as a bad path, and the message carries its stored
        // name.
        CString strName = entry.GetFinalName();
        if (strName.IsEmpty())
            AfxThrowFileException(CFileException::badPath, -1, entry.m_strName);
        std::string strPath = JoinPath(strDirectory, static_cast<const char*>(strName));
        // A file that already exists at the path is removed before the member is written there.
        RemoveFile(strPath);
        entry.SetOutputPath(strPath.c_str());
        archive.Extract(&entry);
        ReportProgress("extracted " + strPath);
    });
}
