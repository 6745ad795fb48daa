/*
 * Checks the multi-file archive reader against images built by the fixture. ExtractAll drives the
 * reader through OpenArchive, then ReadEntryHeader and Extract for each member until no header is
 * found, naming the outputs out1, out2 and so on. Catch turns whatever exception escapes into a
 * class tag and a code, so table-driven cases can compare failures. CWatchedArchive counts the
 * tick and volume-end hooks and can call Abort from a tick. The volume tests write DATA.Z01,
 * DATA.Z02 and so on, and let CVolumeArchive follow the chain.
 */
#include "ArchiveFixture.h"
#include "CMultiFileArchive.h"
#include "CMultiFileException.h"
#include "CVolumeArchive.h"
#include "CZLibException.h"
#include "VolumeName.h"

#include <filesystem>
#include <functional>

namespace {

class ArchiveReaderTest : public ArchiveTest
{
protected:
    // Extracts every member to "out<n>"; returns how many there were.
    int ExtractAll(CMultiFileArchive& archive, const std::string& strPath)
    {
        archive.OpenArchive(strPath.c_str());
        CMultiFileEntry entry(&archive);
        int nMembers = 0;
        while (archive.ReadEntryHeader(&entry, FALSE)) {
            entry.SetOutputPath(PathOf("out" + std::to_string(++nMembers)).c_str());
            archive.Extract(&entry);
        }
        return nMembers;
    }
    // Each call overwrites DATA.Z01, and outputs from an earlier call stay in the directory until
    // overwritten.
    int ExtractAll(const CBytes& bytes)
    {
        CMultiFileArchive archive;
        return ExtractAll(archive, Write("DATA.Z01", bytes));
    }
};

// Which exception, with which code, the reader raised.
struct CRaised
{
    const char* pszClass;
    int nCode;
};

// Exceptions are caught by pointer, as MFC raises them; a file exception reports m_cause, a user
// exception becomes "cancel" with code 0, and any other type escapes to the test.
CRaised Catch(const std::function<void()>& fnRun)
{
    try {
        fnRun();
    } catch (CMultiFileException* e) {
        CExceptionGuard guard(e);
        return {"archive", e->m_nCode};
    } catch (CZLibException* e) {
        CExceptionGuard guard(e);
        return {"zlib", e->m_nCode};
    } catch (CFileException* e) {
        CExceptionGuard guard(e);
        return {"file", e->m_cause};
    } catch (CUserException* e) {
        CExceptionGuard guard(e);
        return {"cancel", 0};
    }
    return {"none", 0};
}

// Counts the hooks; OnTick may ask for a cancel.
class CWatchedArchive : public CMultiFileArchive
{
public:
    void OnTick() override
    {
        ++m_nTicks;
        // Abort is called from inside the reading loop, so the cancel takes effect during a
        // member, not between members.
        if (m_bCancelOnTick)
            Abort();
    }
    BOOL OnVolumeEnd() override
    {
        ++m_nVolumeEnds;
        return TRUE;
    }
    int m_nTicks = 0;
    int m_nVolumeEnds = 0;
    bool m_bCancelOnTick = false;
};

} // namespace

TEST_F(ArchiveReaderTest, FailureTable)
{
    CBytes text = TextBytes("The quick brown fox jumps over the lazy dog.\n");
    // Replacing m_expanded changes only the header's checksum; resizing it to the text's length
    // keeps the size field equal to the stored bytes.
    CMemberLayout crcWrong = CMemberLayout::Stored(text);
    crcWrong.m_expanded = TextBytes("something else");
    crcWrong.m_expanded.resize(text.size());
    CMemberLayout method3 = CMemberLayout::Stored(text);
    method3.m_nMethod = 3;
    CMemberLayout cut = CMemberLayout::Deflated(RandomBytes(5000, 6));
    // The stored-size field is computed from the halved stream, so the file is not short; the zlib
    // stream itself ends early.
    cut.m_stored.resize(cut.m_stored.size() / 2);
    CMemberLayout farPastTheEnd = CMemberLayout::Stored(RandomBytes(100000, 11));
    CBytes tooBig = ArchiveBytes({farPastTheEnd});
    // The header still claims 100000 bytes, but only 45 follow it in the file.
    tooBig.resize(VolumeHeader().size() + 346 + text.size());
    CBytes notEntry = ArchiveBytes({CMemberLayout::Stored(text)});
    // 346 bytes are exactly enough for another header, so the reader treats them as one and
    // rejects them; the next test shows that 345 bytes end the archive cleanly.
    notEntry.insert(notEntry.end(), 346, 'x');
    CBytes capital = ArchiveBytes({});
    // Only the case of the first volume-header byte differs from a valid empty archive.
    capital[0] = 'M';

    const struct
    {
        const char* pszCase;
        CBytes bytes;
        const char* pszClass;
        int nCode;
    } cases[] = {
        {"five bytes", CBytes{'m', 'f', 'l', 'h', 0}, "file", CFileException::endOfFile},
        {"capital magic", capital, "archive", MFX_NOT_ARCHIVE},
        {"346 bytes that are not a header", notEntry, "archive", MFX_MISSING_ENTRY},
        {"method 3", ArchiveBytes({method3}), "archive", MFX_UNKNOWN_METHOD},
        {"checksum mismatch", ArchiveBytes({crcWrong}), "archive", MFX_CRC_MISMATCH},
        {"deflate data cut", ArchiveBytes({cut}), "zlib", ZLX_BUFFER},
        {"sizes far past the end", tooBig, "file", CFileException::endOfFile},
    };
    for (const auto& c : cases) {
        CRaised raised = Catch([&] { ExtractAll(c.bytes); });
        EXPECT_STREQ(c.pszClass, raised.pszClass) << c.pszCase;
        EXPECT_EQ(c.nCode, raised.nCode) << c.pszCase;
    }
    // The unknown method is found only after the output file was created.
    std::filesystem::remove(PathOf("out1"));
    Catch([&] { ExtractAll(ArchiveBytes({method3})); });
    EXPECT_TRUE(std::filesystem::exists(PathOf("out1")));
    EXPECT_TRUE(ReadAll(PathOf("out1")).empty());
}

TEST_F(ArchiveReaderTest, EndsCleanlyAtShortTails)
{
    CBytes text = TextBytes("hello");
    CMemberLayout empty = CMemberLayout::Stored(CBytes());
    CMemberLayout unchecked = CMemberLayout::Stored(text);
    unchecked.m_bChecked = FALSE;
    unchecked.m_expanded = TextBytes("HELLO");  // its checksum would differ
    // The empty second member writes out2 with no bytes, and the 345 trailing bytes are one short
    // of a header.
    CBytes tail = ArchiveBytes({CMemberLayout::Deflated(text), empty});
    tail.insert(tail.end(), 345, 'x');
    const struct
    {
        const char* pszCase;
        CBytes bytes;
        int nMembers;
    } cases[] = {
        {"volume header only", VolumeHeader(), 0},
        {"345 trailing bytes", tail, 2},
        {"unchecked member", ArchiveBytes({unchecked}), 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.nMembers, ExtractAll(c.bytes)) << c.pszCase;
    // out2 comes from the trailing-bytes case: the last case has one member and writes only out1.
    EXPECT_TRUE(ReadAll(PathOf("out2")).empty());
}

TEST_F(ArchiveReaderTest, ExtractsBytesTimeAndAttributes)
{
    CBytes first = RandomBytes(10000, 7);
    // The random part resists compression and the run of 30000 'a' compresses well, so the
    // deflated member holds both kinds of data.
    first.insert(first.end(), 30000, 'a');
    CMemberLayout readOnly = CMemberLayout::Stored(TextBytes("read me"));
    readOnly.m_wAttributes = 0x21;
    readOnly.m_tModified = 946684800;  // 2000-01-01
    ASSERT_EQ(2, ExtractAll(ArchiveBytes({CMemberLayout::Deflated(first), readOnly})));
    EXPECT_EQ(first, ReadAll(PathOf("out1")));
    EXPECT_EQ(TextBytes("read me"), ReadAll(PathOf("out2")));

    CMultiFileEntry status;
    status.m_strName = PathOf("out2").c_str();
    status.FillFromFile();
    EXPECT_EQ(946684800, status.m_header.tModified);
    // 0x21 sets bit 0x01, and the extracted file keeps that bit; the first member has the default
    // 0x20, so the bit stays clear.
    EXPECT_EQ(0x01, status.m_header.wAttributes & 0x01);
    status.m_strName = PathOf("out1").c_str();
    status.FillFromFile();
    EXPECT_EQ(850000000, status.m_header.tModified);
    EXPECT_EQ(0, status.m_header.wAttributes & 0x01);
}

TEST_F(ArchiveReaderTest, EntryKeepsNameNoteAndOffsets)
{
    CMemberLayout unterminated = CMemberLayout::Stored(TextBytes("x"));
    unterminated.m_strName = std::string(260, 'n');
    CMemberLayout second = CMemberLayout::Stored(TextBytes("yz"));
    second.m_strName = "..\\..\\x.dll";
    CMultiFileArchive archive;
    // The returned 8 equals the length of the volume header that precedes the first member.
    EXPECT_EQ(8, archive.OpenArchive(Write("a", ArchiveBytes({unterminated, second})).c_str()));
    CMultiFileEntry entry(&archive);
    ASSERT_TRUE(archive.ReadEntryHeader(&entry, FALSE));
    EXPECT_EQ(259, entry.m_strName.GetLength());
    EXPECT_STREQ("a note", entry.m_strNote);
    // The 8-byte volume header, one 346-byte header and the member's single data byte: the
    // position just past its data.
    EXPECT_EQ(8 + 346 + 1, entry.m_nOffset);
    // 7 is the value MemberBytes always writes at offset 300.
    EXPECT_EQ(7, entry.m_header.nDestination);
    // The seeking form skips the first member's data.
    ASSERT_TRUE(archive.ReadEntryHeader(&entry, TRUE));
    EXPECT_STREQ("x.dll", entry.GetFinalName());
}

TEST(ArchiveEntry, FinalNameNeverLeavesTheDirectory)
{
    const struct
    {
        const char* pszName;
        const char* pszFinal;
    } cases[] = {
        {"plain.txt", "plain.txt"}, {"..\\..\\x.dll", "x.dll"}, {"a/b/../c.txt", "c.txt"},
        {"C:x.ini", "x.ini"},       {"..", ""},                 {"dir\\.", ""},
        {"dir\\", ""},              {"", ""},
    };
    for (const auto& c : cases) {
        CMultiFileEntry entry;
        entry.m_strName = c.pszName;
        EXPECT_STREQ(c.pszFinal, entry.GetFinalName()) << c.pszName;
    }
}

#ifdef _WIN32
// On a Japanese system (code page 932) \x95\x5C is one character whose trail
// byte is '\\': a name is never cut there. Run by
// archive_japanese_system_tests; skipped on other code pages.
TEST(ArchiveEntry, DoubleByteNamesAreNeverCutAtATrailByte)
{
    if (GetACP() != 932)
        GTEST_SKIP() << "not code page 932";
    const struct
    {
        const char* pszName;
        const char* pszFinal;
    } cases[] = {
        {"\x95\x5C.dll", "\x95\x5C.dll"},
        {"dir\\\x95\x5C\x95\x5C.txt", "\x95\x5C\x95\x5C.txt"},
        {"\x95\x5C\\x.dll", "x.dll"},
        {"..\\\x95\x5C", "\x95\x5C"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.pszFinal, CMultiFileEntry::FinalComponent(c.pszName)) << c.pszName;
}
#endif

TEST_F(ArchiveReaderTest, ReadsAreCutAtTicksAndVolumeEnds)
{
    CWatchedArchive archive;
    archive.OpenArchive(Write("a", ArchiveBytes({CMemberLayout::Stored(RandomBytes(10000, 8))})).c_str());
    CMultiFileEntry entry(&archive);
    ASSERT_TRUE(archive.ReadEntryHeader(&entry, FALSE));
    std::vector<unsigned char> buffer(20000);
    // One Read of the whole member calls OnTick twice.
    EXPECT_EQ(10000u, archive.Read(buffer.data(), 10000));
    EXPECT_EQ(2, archive.m_nTicks);
    EXPECT_EQ(0, archive.m_nVolumeEnds);  // ended exactly at the end of the file
    // The following read finds no data, and only that read reaches OnVolumeEnd.
    EXPECT_EQ(0u, archive.Read(buffer.data(), 10));
    EXPECT_EQ(1, archive.m_nVolumeEnds);
    // The reader's running checksum over the delivered bytes agrees with the fixture's independent
    // one.
    EXPECT_EQ(ReferenceCrc(RandomBytes(10000, 8)), archive.m_crc.GetValue());
}

TEST_F(ArchiveReaderTest, CancelFinishesTheMemberThenRaises)
{
    CBytes data = RandomBytes(50000, 9);
    CWatchedArchive archive;
    archive.m_bCancelOnTick = true;
    CRaised raised = Catch([&] { ExtractAll(archive, Write("a", ArchiveBytes({CMemberLayout::Stored(data)}))); });
    EXPECT_STREQ("cancel", raised.pszClass);
    // Even though Abort is called at the first tick, the whole 50000-byte member is written before
    // the user exception escapes.
    EXPECT_EQ(data, ReadAll(PathOf("out1")));
    // After the cancel, no codec is left attached and the archive is no longer marked as
    // extracting.
    EXPECT_EQ(nullptr, archive.m_pCodec);
    EXPECT_FALSE(archive.m_bExtracting);
}

// A deflate member whose zlib trailer arrives in a later read than its data
// is still consumed to its end: the next header is found.
TEST_F(ArchiveReaderTest, TrailerInASeparatePiece)
{
    // Sizes 4000 to 4193 in steps of 7, each with its own seed, move the end of the compressed
    // stream across read boundaries, so in some cases the trailer lands in a later piece than the
    // data.
    for (size_t nSize = 4000; nSize < 4200; nSize += 7) {
        CMemberLayout member = CMemberLayout::Deflated(RandomBytes(nSize, static_cast<unsigned>(nSize)));
        ASSERT_EQ(2, ExtractAll(ArchiveBytes({member, CMemberLayout::Stored(TextBytes("next"))}))) << nSize;
        EXPECT_EQ(TextBytes("next"), ReadAll(PathOf("out2")));
    }
}

TEST_F(ArchiveReaderTest, FollowsVolumesAndStopsAtTheEndOfTheChain)
{
    CBytes data = RandomBytes(3000, 10);
    CMemberLayout member = CMemberLayout::Stored(data);
    // m_wContinued set to 1 makes the reader look for the next volume when this member's data runs
    // out.
    member.m_wContinued = 1;
    CBytes whole = ArchiveBytes({member, CMemberLayout::Stored(TextBytes("after"))});
    // Volume 1 ends inside the data, volume 2 holds nothing, volume 3 the rest.
    size_t nCut = 8 + 346 + 1000;
    Write("DATA.Z01", CBytes(whole.begin(), whole.begin() + nCut));
    Write("DATA.Z02", VolumeHeader());
    CBytes third = VolumeHeader();
    // Each later volume begins with its own 8-byte volume header before the continued bytes.
    third.insert(third.end(), whole.begin() + nCut, whole.end());
    Write("DATA.Z03", third);
    {
        CVolumeArchive archive;
        EXPECT_EQ(2, ExtractAll(archive, PathOf("DATA.Z01")));
        EXPECT_EQ(data, ReadAll(PathOf("out1")));
        EXPECT_EQ(3, archive.GetVolumeCount());
    }

    // Without the last volume the data runs on past the last volume there
    // is: the member is cut short, as in a last volume cut short.
    std::filesystem::remove(PathOf("DATA.Z03"));
    CVolumeArchive broken;
    CRaised raised = Catch([&] { ExtractAll(broken, PathOf("DATA.Z01")); });
    EXPECT_STREQ("file", raised.pszClass);
    EXPECT_EQ(CFileException::endOfFile, raised.nCode);
    EXPECT_TRUE(broken.IsPastLastVolume());
    EXPECT_EQ(2, broken.GetVolumeCount());
}

// The volume reader on damaged chains: the damage itself is reported, never
// a read from a volume it has already closed.
TEST_F(ArchiveReaderTest, VolumeChainFailureTable)
{
    CMemberLayout stored = CMemberLayout::Stored(RandomBytes(3000, 12));
    CMemberLayout deflated = CMemberLayout::Deflated(RandomBytes(5000, 13));
    CBytes cutStored = ArchiveBytes({stored});
    // The header still gives the full stored size, so the last 1000 bytes are missing from a
    // single volume.
    cutStored.resize(cutStored.size() - 1000);
    CBytes cutDeflated = ArchiveBytes({deflated});
    cutDeflated.resize(cutDeflated.size() - 100);
    // A member continued on a second volume that does not start with "mflh".
    CMemberLayout continued = CMemberLayout::Stored(RandomBytes(3000, 14));
    continued.m_wContinued = 1;
    const CBytes whole = ArchiveBytes({continued});
    const size_t nCut = 8 + 346 + 1000;
    // The same 8-byte length as a volume header, but with the magic in capitals.
    CBytes wrongSignature = {'M', 'F', 'L', 'H', 0, 0, 0, 0};
    wrongSignature.insert(wrongSignature.end(), whole.begin() + nCut, whole.end());
    // A deflated member continued on a volume that is not there.
    CMemberLayout continuedDeflated = CMemberLayout::Deflated(RandomBytes(5000, 15));
    continuedDeflated.m_wContinued = 1;
    const CBytes wholeDeflated = ArchiveBytes({continuedDeflated});

    const struct
    {
        const char* pszCase;
        std::vector<CBytes> volumes;
        const char* pszClass;
        int nCode;
    } cases[] = {
        {"stored member cut at the end of the last volume", {cutStored}, "file", CFileException::endOfFile},
        {"deflated member cut at the end of the last volume", {cutDeflated}, "zlib", ZLX_BUFFER},
        {"later volume with a wrong signature", {CBytes(whole.begin(), whole.begin() + nCut), wrongSignature},
         "archive", MFX_NOT_ARCHIVE},
        {"stored member running on past the last volume", {CBytes(whole.begin(), whole.begin() + nCut)}, "file",
         CFileException::endOfFile},
        {"deflated member running on past the last volume",
         {CBytes(wholeDeflated.begin(), wholeDeflated.begin() + nCut)}, "zlib", ZLX_BUFFER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        std::string strName = "DATA.Z01";
        for (const CBytes& volume : c.volumes) {
            Write(strName, volume);
            // Incrementing the last character gives DATA.Z02 after DATA.Z01; this holds for up to
            // nine volumes, and the cases here use two.
            ++strName.back();
        }
        {
            CVolumeArchive archive;
            CRaised raised = Catch([&] { ExtractAll(archive, PathOf("DATA.Z01")); });
            EXPECT_STREQ(c.pszClass, raised.pszClass);
            EXPECT_EQ(c.nCode, raised.nCode);
        }
        // The volumes are removed so the next case cannot follow a chain into a volume left over
        // from this one.
        for (size_t i = 0; i < c.volumes.size(); ++i)
            std::filesystem::remove(PathOf("DATA.Z0" + std::to_string(i + 1)));
    }

    // Reading past the stored data of a member cut short delivers nothing.
    Write("DATA.Z01", cutStored);
    CVolumeArchive archive;
    archive.OpenArchive(PathOf("DATA.Z01").c_str());
    CMultiFileEntry entry(&archive);
    ASSERT_TRUE(archive.ReadEntryHeader(&entry, FALSE));
    // Skip reports FALSE because the member's data ends before its stated size.
    EXPECT_FALSE(archive.Skip(&entry));
    BYTE abMore[16];
    EXPECT_EQ(0u, archive.Read(abMore, sizeof abMore));
}

TEST(VolumeName, NextNames)
{
    const struct
    {
        const char* pszName;
        const char* pszNext;
    } cases[] = {{"DATA.Z01", "DATA.Z02"}, {"DATA.Z09", "DATA.Z0:"}, {"X", "Y"}, {"", nullptr}, {"A\xFF", nullptr}};
    for (const auto& c : cases) {
        CString strName = c.pszName;
        EXPECT_EQ(c.pszNext != nullptr, MakeNextVolumeName(strName) != FALSE) << c.pszName;
        if (c.pszNext != nullptr) {
            EXPECT_STREQ(c.pszNext, strName);
        }
    }
    const struct
    {
        const char* pszDirectory;
        const char* pszNext;
    } disks[] = {{"M/DISK01/", "M/DISK02/"}, {"c:\\setup\\disk09\\", "c:\\setup\\disk10\\"},
                 {"M/DISK00/", nullptr},      {"M/DISKAB/", nullptr},
                 {"", nullptr}};
    for (const auto& d : disks) {
        CString strDirectory = d.pszDirectory;
        EXPECT_EQ(d.pszNext != nullptr, MakeNextDisketteDirectory(strDirectory) != FALSE) << d.pszDirectory;
        if (d.pszNext != nullptr) {
            EXPECT_STREQ(d.pszNext, strDirectory);
        }
    }
}
