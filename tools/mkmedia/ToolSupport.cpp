/*
 * Shared helpers of the medium builder. They turn a caught archive, deflate, file, memory or user
 * exception into a message, print progress lines and warnings on the standard error, convert
 * between narrow names and std::filesystem paths, join paths, and make and remove temporary files.
 * One process-wide flag set by SetQuiet silences every later ReportProgress but never
 * ReportWarning.
 */
#include "ToolSupport.h"

#include "CMultiFileException.h"
#include "CZLibException.h"

#include <cstdio>
#include <filesystem>
#include <random>

namespace {

// Progress lines are shown until SetQuiet(true).
bool g_bQuiet = false;

const char* FileCause(int nCause)
{
    switch (nCause) {
    case CFileException::fileNotFound: return "file not found";
    case CFileException::badPath: return "bad path";
    case CFileException::tooManyOpenFiles: return "too many open files";
    case CFileException::accessDenied: return "access denied";
    case CFileException::invalidFile: return "invalid file";
    case CFileException::directoryFull: return "directory full";
    case CFileException::badSeek: return "file too large or bad position";
    case CFileException::hardIO: return "hardware error";
    case CFileException::sharingViolation: return "sharing violation";
    case CFileException::lockViolation: return "lock violation";
    case CFileException::diskFull: return "disk full";
    case CFileException::endOfFile: return "unexpected end of data";
    default: return "file error";
    }
}

const char* ArchiveCause(int nCode)
{
    switch (nCode) {
    case MFX_UNKNOWN_METHOD: return "unknown compression method";
    case MFX_NOT_ARCHIVE: return "not an archive file (no \"mflh\" volume header)";
    case MFX_MISSING_ENTRY: return "damaged: member header missing (no \"mfen\")";
    case MFX_CORRUPT_TABLE: return "damaged: corrupt table";
    case MFX_CRC_MISMATCH: return "damaged: checksum mismatch";
    default: return "damaged archive";
    }
}

const char* ZLibCause(int nCode)
{
    switch (nCode) {
    case ZLX_STREAM: return "damaged deflate data (stream error)";
    case ZLX_DATA: return "damaged deflate data (data error)";
    case ZLX_BUFFER: return "deflate data cut short (buffer error)";
    default: return "damaged deflate data (unknown error)";
    }
}

} // namespace

std::string DescribeException(const CException* e)
{
    // The first class tested that IsKindOf matches gives the message, so for a class derived from
    // another one in the list the order decides. An exception of none of them gives "unexpected
    // error".
    if (e->IsKindOf(RUNTIME_CLASS(CMultiFileException)))
        return ArchiveCause(static_cast<const CMultiFileException*>(e)->m_nCode);
    if (e->IsKindOf(RUNTIME_CLASS(CZLibException)))
        return ZLibCause(static_cast<const CZLibException*>(e)->m_nCode);
    if (e->IsKindOf(RUNTIME_CLASS(CFileException))) {
        const CFileException* pFile = static_cast<const CFileException*>(e);
        std::string strText = FileCause(pFile->m_cause);
        // The file name is appended only when the exception carries one.
        if (!pFile->m_strFileName.IsEmpty())
            strText += std::string(": ") + static_cast<const char*>(pFile->m_strFileName);
        return strText;
    }
    if (e->IsKindOf(RUNTIME_CLASS(CMemoryException)))
        return "out of memory";
    if (e->IsKindOf(RUNTIME_CLASS(CUserException)))
        return "cancelled";
    return "unexpected error";
}

void SetQuiet(bool bQuiet)
{
    g_bQuiet = bQuiet;
}

void ReportProgress(const std::string& strLine)
{
    if (!g_bQuiet) {
        std::fprintf(stderr, "mkmedia: %s\n", strLine.c_str());
        // Flushing right after each line keeps the lines in order with other output on the
        // standard error.
        std::fflush(stderr);
    }
}

void ReportWarning(const std::string& strLine)
{
    std::fprintf(stderr, "mkmedia: warning: %s\n", strLine.c_str());
    std::fflush(stderr);
}

std::filesystem::path FileSystemPath(const std::string& strName)
{
#ifdef _WIN32
    // Without MB_ERR_INVALID_CHARS a stray byte becomes a default character:
    // such a name is then not found, and reported under its own bytes.
    int nLength = ::MultiByteToWideChar(CP_ACP, 0, strName.data(), static_cast<int>(strName.size()), nullptr, 0);
    // For an empty name nLength is 0, which gives an empty path.
    std::wstring strWide(static_cast<size_t>(nLength), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, strName.data(), static_cast<int>(strName.size()), &strWide[0], nLength);
    return strWide;
#else
    // Natively, names are bytes, so the path takes them unchanged.
    return strName;
#endif
}

std::string NarrowName(const std::filesystem::path& path)
{
#ifdef _WIN32
    const std::wstring& strWide = path.native();
    int nLength = ::WideCharToMultiByte(CP_ACP, 0, strWide.data(), static_cast<int>(strWide.size()), nullptr, 0,
                                        nullptr, nullptr);
    std::string strName(static_cast<size_t>(nLength), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, strWide.data(), static_cast<int>(strWide.size()), &strName[0], nLength, nullptr,
                          nullptr);
    return strName;
#else
    return path.string();
#endif
}

std::string JoinPath(const std::string& strDirectory, const std::string& strName)
{
    if (strDirectory.empty())
        return strName;
    char chLast = strDirectory.back();
    if (chLast == '/' || chLast == '\\')
        return strDirectory + strName;
#ifdef _WIN32
    return strDirectory + "\\" + strName;
#else
    return strDirectory + "/" + strName;
#endif
}

std::string MakeTempPath(const char* pszPurpose)
{
    // Seeded once per process, at the first call.
    static std::mt19937 s_random(std::random_device{}());
    std::string strDirectory = NarrowName(std::filesystem::temp_directory_path());
    for (;;) {
        // Names draw from 100000000 values, and a name that is taken draws again, so the loop
        // returns at the first free one; no file is made here.
        std::string strName = std::string("mkmedia-") + pszPurpose + "-" + std::to_string(s_random() % 100000000) + ".tmp";
        std::string strPath = JoinPath(strDirectory, strName);
        if (!std::filesystem::exists(FileSystemPath(strPath)))
            return strPath;
    }
}

void RemoveFile(const std::string& strPath)
{
    std::error_code error;
    const std::filesystem::path path = FileSystemPath(strPath);
    // Owner write is added first so that a read-only file can be removed. Both calls report into
    // error rather than throwing, and removing a missing file is no error.
    std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, error);
    std::filesystem::remove(path, error);
}
