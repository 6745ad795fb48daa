/*
 * Opens an archive volume, reads member headers and extracts members through a codec chosen by
 * each header's method. OpenArchive checks the volume header and records where the first member
 * starts. During a decode, a scoped CExtraction holds the codec and entry on the archive, so Abort
 * can cancel it. Cancellation and checksum errors are raised only once the output is closed or
 * aborted.
 */
#include "CMultiFileArchive.h"

#include "CMultiFileException.h"
#include "CStoredCodec.h"
#include "CZLibCodec.h"

#include <cstring>
#include <memory>

IMPLEMENT_DYNAMIC(CMultiFileArchive, CMultiFile)

namespace {

// Holds the extraction state for the length of one decode, and leaves the
// archive and the entry reusable however the decode ends.
class CExtraction
{
public:
    CExtraction(CMultiFileArchive& archive, CMultiFileEntry* pEntry, CCodec* pCodec) : m_archive(archive)
    {
        m_archive.m_pCodec = pCodec;
        m_archive.m_pEntry = pEntry;
        m_archive.m_bExtracting = TRUE;
    }
    ~CExtraction()
    {
        CMultiFileEntry* pEntry = m_archive.m_pEntry;
        m_archive.m_bExtracting = FALSE;
        m_archive.m_pEntry = nullptr;
        // The extraction owns the codec and deletes it whether the decode returns or throws.
        delete m_archive.m_pCodec;
        m_archive.m_pCodec = nullptr;
        // Only a failed decode leaves the output open here.
        if (pEntry != nullptr && pEntry->IsOpen())
            pEntry->CStdioFile::Abort();
    }
    CExtraction(const CExtraction&) = delete;
    CExtraction& operator=(const CExtraction&) = delete;

private:
    CMultiFileArchive& m_archive;
};

} // namespace

CMultiFileArchive::CMultiFileArchive() : m_pCodec(nullptr), m_pEntry(nullptr), m_nFirstEntry(0), m_bExtracting(FALSE)
{
    m_nTick = 4096;
}

CMultiFileArchive::~CMultiFileArchive()
{
    delete m_pCodec;
}

LONG CMultiFileArchive::OpenArchive(LPCTSTR pszPath)
{
    OpenForRead(pszPath, TRUE);
    ReadArchiveHeader();
    // Members begin right after the volume header, so an entry whose offset is 0 falls back on
    // this position.
    m_nFirstEntry = static_cast<LONG>(GetPosition());
    return m_nFirstEntry;
}

UINT CMultiFileArchive::ReadArchiveHeader()
{
    char abHeader[VOLUME_HEADER_SIZE];
    if (ReadRaw(abHeader, sizeof abHeader) < sizeof abHeader)
        AfxThrowFileException(CFileException::endOfFile, -1, GetPathName());
    if (std::memcmp(abHeader, g_szVolumeMagic, sizeof g_szVolumeMagic) != 0)
        ThrowMultiFileException(MFX_NOT_ARCHIVE);
    return VOLUME_HEADER_SIZE;
}

BOOL CMultiFileArchive::ReadEntryHeader(CMultiFileEntry* pEntry, BOOL bSeek)
{
    if (pEntry->m_nOffset == 0)
        pEntry->m_nOffset = m_nFirstEntry;
    if (bSeek)
        Seek(pEntry->m_nOffset - m_nReadBase, CFile::begin);
    return pEntry->ReadHeader(this) != 0;
}

void CMultiFileArchive::Extract(CMultiFileEntry* pEntry)
{
    const MultiFileEntryHeader& header = pEntry->m_header;
    pEntry->OpenOutput();
    CCodec* pCodec = CreateCodec(header.nMethod, header.nMethodParam);
    // The output file already exists, but no CExtraction does yet, so it is aborted here.
    if (pCodec == nullptr) {
        pEntry->CStdioFile::Abort();
        ThrowMultiFileException(MFX_UNKNOWN_METHOD);
    }
    BOOL bCancelled;
    {
        CExtraction extraction(*this, pEntry, pCodec);
        pCodec->Decode(this, pEntry, header.dwStoredSize, header.dwExpandedSize);
        bCancelled = pCodec->IsCancelled();
        // Closing within the scope means the destructor finds the file closed; if Decode or
        // CloseOutput throws, the destructor aborts it instead.
        pEntry->CloseOutput();
    }
    if (bCancelled)
        AfxThrowUserException();
    // A stored checksum of 0 means there is nothing to compare.
    if (header.dwCrc != 0 && header.dwCrc != pEntry->m_crc.GetValue())
        ThrowMultiFileException(MFX_CRC_MISMATCH);
}

void CMultiFileArchive::Abort()
{
    // m_pCodec is set only while Extract runs, so outside a decode this does nothing.
    if (m_pCodec != nullptr)
        m_pCodec->Cancel();
}

CMultiFileEntry* CMultiFileArchive::CreateEntry()
{
    return new CMultiFileEntry(this);
}

CCodec* CMultiFileArchive::CreateCodec(LONG nMethod, LONG)
{
    switch (nMethod) {
    case METHOD_STORED:
        return new CStoredCodec;
    case METHOD_DEFLATE:
        return new CZLibCodec;
    default:
        return nullptr;
    }
}
