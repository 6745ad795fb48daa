/*
 * Tests the stored and zlib codecs against real files written by the ArchiveTest fixture, and
 * zlib's result-to-exception mapping in CheckZLibResult. Each test writes its stored or plain
 * bytes to a named file and runs one Encode or Decode between two CNamedFile objects. It then
 * checks the bytes written to "out" or "encoded", how far the input was read, or which exception
 * was raised. Decoding takes both the stored size and the expanded size, and several tests make
 * these two differ from what the input really holds. Files are reused by name, so each test reads
 * back only what its own last call wrote.
 */
#include "ArchiveFixture.h"
#include "CNamedFile.h"
#include "CStoredCodec.h"
#include "CZLibCodec.h"
#include "CZLibException.h"

#include <cerrno>
#include <memory>
#include <zlib.h>

namespace {

class CodecTest : public ArchiveTest
{
protected:
    // Decodes the file "in" (stored bytes) into "out"; returns the input's
    // position afterwards.
    DWORD Decode(CCodec& codec, const CBytes& stored, DWORD dwStoredSize, DWORD dwExpandedSize)
    {
        // Both files are opened before the codec runs; the returned position shows how many stored
        // bytes the codec consumed, even when it stopped writing early.
        CNamedFile input, output;
        input.OpenForRead(Write("in", stored).c_str(), TRUE);
        output.OpenForWrite(PathOf("out").c_str(), TRUE);
        codec.Decode(&input, &output, dwStoredSize, dwExpandedSize);
        return input.GetPosition();
    }
    CBytes Encode(CCodec& codec, const CBytes& data)
    {
        CNamedFile input, output;
        input.OpenForRead(Write("plain", data).c_str(), TRUE);
        output.OpenForWrite(PathOf("encoded").c_str(), TRUE);
        codec.Encode(&input, &output);
        // Closing first makes sure any bytes the output still holds are in the file before it is
        // read back.
        output.Close();
        return ReadAll(PathOf("encoded"));
    }
};

} // namespace

TEST_F(CodecTest, RoundTripsBothMethods)
{
    // The sizes sit on both sides of 4096 and reach well past it; the size also seeds RandomBytes,
    // so each size always gets the same data.
    for (size_t nSize : {size_t(0), size_t(1), size_t(4095), size_t(4096), size_t(70000)}) {
        CBytes data = RandomBytes(nSize, static_cast<unsigned>(nSize));
        // Appending nSize copies of 'x' doubles the data, so size 4095 becomes 8190 bytes, half of
        // them repetitive; size 0 stays empty.
        data.insert(data.end(), nSize, 'x');  // something to compress
        for (bool bDeflate : {false, true}) {
            std::unique_ptr<CCodec> pCodec(bDeflate ? static_cast<CCodec*>(new CZLibCodec) : new CStoredCodec);
            CBytes encoded = Encode(*pCodec, data);
            // A second, fresh codec object decodes, so the round trip cannot lean on anything the
            // encoder left behind.
            std::unique_ptr<CCodec> pDecoder(bDeflate ? static_cast<CCodec*>(new CZLibCodec) : new CStoredCodec);
            // Decode must consume exactly the encoded bytes, no more and no fewer.
            EXPECT_EQ(encoded.size(), Decode(*pDecoder, encoded, static_cast<DWORD>(encoded.size()),
                                              static_cast<DWORD>(data.size())));
            EXPECT_EQ(data, ReadAll(PathOf("out"))) << nSize << (bDeflate ? " deflate" : " stored");
        }
    }
}

TEST_F(CodecTest, DeflateOfNothingIsOneCompleteStream)
{
    CZLibCodec codec;
    CBytes encoded = Encode(codec, CBytes());
    // On input nOut is the buffer's capacity; uncompress replaces it with the number of bytes it
    // produced.
    uLongf nOut = 16;
    unsigned char abOut[16];
    ASSERT_EQ(Z_OK, uncompress(abOut, &nOut, encoded.data(), static_cast<uLong>(encoded.size())));
    EXPECT_EQ(0u, nOut);
    EXPECT_EQ(8u, encoded.size());  // header, empty final block, Adler-32
}

TEST_F(CodecTest, StoredOfSizeZeroReadsAndWritesNothing)
{
    CStoredCodec codec;
    // With both sizes zero, the file's nine bytes are neither read (position 0) nor copied.
    EXPECT_EQ(0u, Decode(codec, TextBytes("unrelated"), 0, 0));
    EXPECT_TRUE(ReadAll(PathOf("out")).empty());
}

TEST_F(CodecTest, StoredInputEndingEarlyKeepsWhatCameAndRaisesEndOfFile)
{
    CBytes data = RandomBytes(100, 3);
    CStoredCodec codec;
    try {
        // Both sizes promise 200 bytes, but the file holds only 100.
        Decode(codec, data, 200, 200);
        FAIL() << "no exception";
    } catch (CFileException* e) {
        CExceptionGuard guard(e);
        EXPECT_EQ(CFileException::endOfFile, e->m_cause);
        EXPECT_EQ(-1, e->m_lOsError);
    }
    // The 100 bytes that did arrive were written to "out" before the exception.
    EXPECT_EQ(data, ReadAll(PathOf("out")));
}

TEST_F(CodecTest, DamagedDeflateDataRaisesItsCode)
{
    CBytes data(20000, 'q');
    CBytes stream = Deflate(RandomBytes(20000, 4));
    CBytes garbled = stream;
    // XOR with 0x5A changes every third byte from index 2 onward. Bytes 0 and 1, the zlib header,
    // stay as they are, so the damage is met inside the compressed data.
    for (size_t i = 2; i < garbled.size(); i += 3)
        garbled[i] ^= 0x5A;
    const struct
    {
        const char* pszCase;
        CBytes stored;
        DWORD dwStoredSize;
        int nCode;
    } cases[] = {
        {"cut short", CBytes(stream.begin(), stream.begin() + 1000), 1000, ZLX_BUFFER},
        {"stored size smaller than the stream", stream, 1000, ZLX_BUFFER},
        {"corrupted", garbled, static_cast<DWORD>(garbled.size()), ZLX_DATA},
        {"not zlib at all", TextBytes("plain text, no zlib header"), 26, ZLX_DATA},
    };
    // A fresh codec for each case, with the expanded size 20000 matching what the stream really
    // holds.
    for (const auto& c : cases) {
        CZLibCodec codec;
        try {
            Decode(codec, c.stored, c.dwStoredSize, 20000);
            ADD_FAILURE() << c.pszCase << ": no exception";
        } catch (CZLibException* e) {
            CExceptionGuard guard(e);
            EXPECT_EQ(c.nCode, e->m_nCode) << c.pszCase;
        }
    }
}

// A header may promise less than the stream holds: the output stops at the
// promised size and the rest of the member is still consumed.
TEST_F(CodecTest, DeflateNeverWritesPastTheExpandedSize)
{
    CBytes data(1 << 20, 'z');
    CBytes stream = Deflate(data);
    CZLibCodec codec;
    // A megabyte of 'z' is promised as only 1000 bytes; the input position still reaches the
    // stream's end.
    EXPECT_EQ(stream.size(), Decode(codec, stream, static_cast<DWORD>(stream.size()), 1000));
    EXPECT_EQ(CBytes(1000, 'z'), ReadAll(PathOf("out")));
}

TEST_F(CodecTest, CancelOnlySetsTheFlagAndTheNextRunClearsIt)
{
    CStoredCodec codec;
    // Cancelling before Decode neither stops the run nor loses data: all ten bytes are copied and
    // the flag ends cleared.
    codec.Cancel();
    EXPECT_TRUE(codec.IsCancelled());
    CBytes data = RandomBytes(10, 5);
    Decode(codec, data, 10, 10);
    EXPECT_FALSE(codec.IsCancelled());
    EXPECT_EQ(data, ReadAll(PathOf("out")));
}

// Every zlib result and what it raises, those that only a broken stream
// record, a full memory or a newer zlib would give included.
TEST(ZLibResult, EachResultRaisesItsException)
{
    const struct
    {
        int nResult;
        const char* pszRaised;  // "zlib" with nCode, "memory", "file" (errno), or "none"
        int nCode;
    } cases[] = {
        {Z_OK, "none", 0},
        {Z_STREAM_END, "none", 0},
        {Z_NEED_DICT, "zlib", ZLX_UNKNOWN},
        {Z_ERRNO, "file", CFileException::diskFull},
        {Z_STREAM_ERROR, "zlib", ZLX_STREAM},
        {Z_DATA_ERROR, "zlib", ZLX_DATA},
        {Z_MEM_ERROR, "memory", 0},
        {Z_BUF_ERROR, "zlib", ZLX_BUFFER},
        {Z_VERSION_ERROR, "zlib", ZLX_UNKNOWN},
        {-7, "zlib", ZLX_UNKNOWN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nResult);
        const char* pszRaised = "none";
        int nCode = 0;
        // Set before each call so the Z_ERRNO case can show that errno is carried into m_lOsError
        // and mapped to diskFull.
        errno = ENOSPC;
        try {
            CheckZLibResult(c.nResult);
        } catch (CZLibException* e) {
            CExceptionGuard guard(e);
            pszRaised = "zlib";
            nCode = e->m_nCode;
        } catch (CMemoryException* e) {
            CExceptionGuard guard(e);
            pszRaised = "memory";
        } catch (CFileException* e) {
            CExceptionGuard guard(e);
            pszRaised = "file";
            nCode = e->m_cause;
            EXPECT_EQ(ENOSPC, e->m_lOsError);
        }
        EXPECT_STREQ(c.pszRaised, pszRaised);
        // For "memory" and "none" the code stays 0, so each row's nCode must be 0 there.
        EXPECT_EQ(c.nCode, nCode);
    }
}
