// The demonstration product's libraries as their callers use them: loaded
// from the build's demo folder and entered by their plain export names.
#include "../product/DviPreamble.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using ReadPreambleFunction = int (*)(const char*, DviPreamble*);
using InitializeFunction = short(WINAPI*)(const void*);
using MimeDescriptionFunction = const char*(WINAPI*)();

// The product's files, built into demo\ beside the test programs.
std::string ProductFile(const char* pszName)
{
    // Path of the running test program. Example: C:\build\tests.exe gives
    // C:\build\demo\dvicore.dll.
    char szPath[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    std::string strPath(szPath);
    return strPath.substr(0, strPath.rfind('\\') + 1) + "demo\\" + pszName;
}

// Each test gets both libraries freshly loaded and one temporary document path. TearDown deletes
// the document and frees whichever library loaded.
class DemoProductTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both are loaded before either assert, so TearDown can free whatever did load even when
        // one assert stops SetUp.
        m_hCore = ::LoadLibraryA(ProductFile("dvicore.dll").c_str());
        m_hPlugin = ::LoadLibraryA(ProductFile("npdvi.dll").c_str());
        ASSERT_NE(m_hCore, nullptr);
        ASSERT_NE(m_hPlugin, nullptr);
        char szTemp[MAX_PATH] = "";
        ::GetTempPathA(MAX_PATH, szTemp);
        // Every test uses this one name; ReadPreamble overwrites the file each time with
        // CREATE_ALWAYS.
        m_strDocument = std::string(szTemp) + "demo-product-test.dvi";
    }

    void TearDown() override
    {
        ::DeleteFileA(m_strDocument.c_str());
        if (m_hPlugin != nullptr)
            ::FreeLibrary(m_hPlugin);
        if (m_hCore != nullptr)
            ::FreeLibrary(m_hCore);
    }

    template <class TFunction>
    TFunction Entry(HMODULE hModule, const char* pszName)
    {
        // Passing through void* turns the FARPROC into the wanted pointer type; a missing export
        // gives null.
        return reinterpret_cast<TFunction>(reinterpret_cast<void*>(::GetProcAddress(hModule, pszName)));
    }

    // Writes the bytes as the whole document, then reads it back through the library's export. The
    // file is opened with share mode 0, so it must be closed before the reader's own open can
    // succeed. An empty vector leaves an empty file.
    int ReadPreamble(const std::vector<unsigned char>& bytes, DviPreamble& preamble)
    {
        HANDLE hFile = ::CreateFileA(m_strDocument.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD nWritten = 0;
        ::WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &nWritten, nullptr);
        ::CloseHandle(hFile);
        const auto pfnRead = Entry<ReadPreambleFunction>(m_hCore, "DviReadPreamble");
        return pfnRead(m_strDocument.c_str(), &preamble);
    }

    HMODULE m_hCore = nullptr;
    HMODULE m_hPlugin = nullptr;
    std::string m_strDocument;
};

void AppendBigEndian(std::vector<unsigned char>& bytes, unsigned long nValue)
{
    // Shifts of 24, 16, 8 and 0 write the most significant byte first, the order BigEndian reads.
    for (int nShift = 24; nShift >= 0; nShift -= 8)
        bytes.push_back(static_cast<unsigned char>(nValue >> nShift));
}

// pre, format 2, the units TeX writes, the magnification and the comment.
std::vector<unsigned char> Preamble(unsigned long nDenominator, unsigned long nMagnification,
                                    const std::string& strComment)
{
    // The pre and format-id bytes that the reader checks.
    std::vector<unsigned char> bytes = {247, 2};
    AppendBigEndian(bytes, 25400000);
    AppendBigEndian(bytes, nDenominator);
    AppendBigEndian(bytes, nMagnification);
    // A single length byte, so callers keep comments to 255 characters.
    bytes.push_back(static_cast<unsigned char>(strComment.size()));
    bytes.insert(bytes.end(), strComment.begin(), strComment.end());
    return bytes;
}
} // namespace

TEST_F(DemoProductTest, ReadsTheUnitsMagnificationAndCommentOfADocument)
{
    const std::string strLongest(255, 'c');
    // A usual comment, an empty one (a zero-length read) and the longest one that fits beside its
    // terminator.
    for (const std::string& strComment : {std::string(" TeX output"), std::string(), strLongest})
    {
        DviPreamble preamble;
        ASSERT_EQ(ReadPreamble(Preamble(473628672, 1200, strComment), preamble), DVI_OK) << strComment;
        EXPECT_EQ(preamble.nNumerator, 25400000UL);
        EXPECT_EQ(preamble.nDenominator, 473628672UL);
        EXPECT_EQ(preamble.nMagnification, 1200UL);
        EXPECT_EQ(std::string(preamble.szComment), strComment);
    }
}

TEST_F(DemoProductTest, RefusesWhatIsNotADocumentAndLeavesNothingHalfRead)
{
    // 15 fixed bytes plus 7 for the comment: 22 bytes in all.
    const std::vector<unsigned char> good = Preamble(473628672, 1000, "comment");
    std::vector<unsigned char> otherCommand = good;
    otherCommand[0] = 139;
    std::vector<unsigned char> otherFormat = good;
    otherFormat[1] = 3;
    // Cut after 9 bytes, the read of the 15 fixed bytes fails. Cut 3 bytes short, the 7-byte
    // comment finds only 4. The zero cases are refused only after the three numbers have been
    // decoded.
    const struct
    {
        const char* pszWhat;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"empty", {}},
        {"another command first", otherCommand},
        {"another format", otherFormat},
        {"cut in the units", std::vector<unsigned char>(good.begin(), good.begin() + 9)},
        {"cut in the comment", std::vector<unsigned char>(good.begin(), good.end() - 3)},
        {"zero denominator", Preamble(0, 1000, "comment")},
        {"zero magnification", Preamble(473628672, 0, "comment")},
    };
    for (const auto& each : cases)
    {
        DviPreamble preamble;
        // The 0x5A filler shows that the zeros checked below were written by the reader, not left
        // over from the caller.
        std::memset(&preamble, 0x5A, sizeof preamble);
        EXPECT_EQ(ReadPreamble(each.bytes, preamble), DVI_NOT_A_DOCUMENT) << each.pszWhat;
        // This is still zero in the zero-denominator case, whose numerator had already been
        // decoded before the refusal.
        EXPECT_EQ(preamble.nNumerator, 0UL) << each.pszWhat;
        EXPECT_EQ(preamble.szComment[0], '\0') << each.pszWhat;
    }
}

TEST_F(DemoProductTest, ADocumentThatCannotBeOpenedIsSaidSo)
{
    const auto pfnRead = Entry<ReadPreambleFunction>(m_hCore, "DviReadPreamble");
    DviPreamble preamble;
    // A path that was never written; a null path and a null struct give the same code.
    EXPECT_EQ(pfnRead((m_strDocument + ".missing").c_str(), &preamble), DVI_CANNOT_OPEN);
    EXPECT_EQ(pfnRead(nullptr, &preamble), DVI_CANNOT_OPEN);
    EXPECT_EQ(pfnRead(m_strDocument.c_str(), nullptr), DVI_CANNOT_OPEN);
}

TEST_F(DemoProductTest, ThePluginAcceptsOnlyABrowserTableItKnows)
{
    // The asserts stop the test before it calls an export that was not found.
    const auto pfnInitialize = Entry<InitializeFunction>(m_hPlugin, "NP_Initialize");
    const auto pfnShutdown = Entry<short(WINAPI*)()>(m_hPlugin, "NP_Shutdown");
    const auto pfnDescription = Entry<MimeDescriptionFunction>(m_hPlugin, "NP_GetMIMEDescription");
    ASSERT_NE(pfnInitialize, nullptr);
    ASSERT_NE(pfnShutdown, nullptr);
    ASSERT_NE(pfnDescription, nullptr);

    // The table's size, then the interface version (major in the high byte).
    const unsigned short known[2] = {sizeof known, 0x0013};
    // Major version 1 in the high byte, above the known major version 0, so initialization returns
    // 8. The other table has version 0x0013, major version 0, and is accepted.
    const unsigned short newer[2] = {sizeof newer, 0x0100};
    // A stated size of 2 is smaller than the 4-byte head, so initialization returns 3.
    const unsigned short cut[2] = {2, 0x0013};
    // 3, 8 and 0 are the plug-in's error codes for a bad table, an incompatible version and
    // success.
    EXPECT_EQ(pfnInitialize(nullptr), 3);
    EXPECT_EQ(pfnInitialize(cut), 3);
    EXPECT_EQ(pfnInitialize(newer), 8);
    EXPECT_EQ(pfnInitialize(known), 0);
    EXPECT_EQ(pfnShutdown(), 0);
    EXPECT_STREQ(pfnDescription(), "application/x-dvi:dvi:DVI document");
}
