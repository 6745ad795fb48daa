// Fonts registered and removed for real: a TrueType file of the machine's
// fonts-dejavu-core package, copied into the install directory's ttf folder,
// in the system's font list and loaded into the running system.
//
// Wine already knows every font of the machine and loads a second copy of a
// face only when its revision is newer; each copy therefore gets a revision of
// its own, and the revision of the face the system picks shows which file it
// is drawn from.
#include "CRegistryKey.h"
#include "Fonts.h"
#include "SameFile.h"
#include "RegistrationFixture.h"
#include "TemporaryFileName.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace
{

const char s_szNtFonts[] = "software\\microsoft\\windows nt\\currentversion\\fonts";
const char s_sz95Fonts[] = "software\\microsoft\\windows\\currentversion\\fonts";
const char s_szDejaVu[] = "Z:\\usr\\share\\fonts\\truetype\\dejavu\\";
const DWORD s_dwOwnRevision = 0x7FFF0000;

DWORD ReadBigEndian(const BYTE* pBytes)
{
    return (DWORD(pBytes[0]) << 24) | (DWORD(pBytes[1]) << 16) | (DWORD(pBytes[2]) << 8) | pBytes[3];
}

// Copies the font, giving its header ("head" table) the revision.
void CopyFontWithRevision(const CString& strSource, const CString& strTarget, DWORD dwRevision)
{
    FILE* pSource = std::fopen(strSource, "rb");
    ASSERT_NE(pSource, nullptr) << strSource << ": is fonts-dejavu-core installed?";
    std::vector<BYTE> font;
    int ch;
    while ((ch = std::fgetc(pSource)) != EOF)
        font.push_back(static_cast<BYTE>(ch));
    std::fclose(pSource);

    const size_t nTables = (size_t(font.at(4)) << 8) | font.at(5);
    bool bPatched = false;
    for (size_t nTable = 0; nTable < nTables; nTable++)
    {
        const BYTE* pEntry = &font.at(12 + 16 * nTable);
        if (std::string(reinterpret_cast<const char*>(pEntry), 4) != "head")
            continue;
        const size_t nRevision = ReadBigEndian(pEntry + 8) + 4;
        for (int nByte = 0; nByte < 4; nByte++)
            font.at(nRevision + nByte) = static_cast<BYTE>(dwRevision >> (24 - 8 * nByte));
        bPatched = true;
    }
    ASSERT_TRUE(bPatched) << strSource;
    FILE* pTarget = std::fopen(strTarget, "wb");
    ASSERT_NE(pTarget, nullptr) << strTarget;
    std::fwrite(font.data(), 1, font.size(), pTarget);
    std::fclose(pTarget);
}

// The revision of the face the system picks for the family now. Each call
// asks for another size, so that no font made before answers.
DWORD RevisionInUse(const char* pszFamily)
{
    static int s_nHeight = 10;
    HDC hDC = GetDC(nullptr);
    HFONT hFont = CreateFontA(-(++s_nHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                              pszFamily);
    HGDIOBJ hOld = SelectObject(hDC, hFont);
    BYTE revision[4] = {};
    const DWORD dwHeadTag = 'h' | ('e' << 8) | ('a' << 16) | ('d' << 24);
    GetFontData(hDC, dwHeadTag, 4, revision, sizeof revision);
    SelectObject(hDC, hOld);
    DeleteObject(hFont);
    ReleaseDC(nullptr, hDC);
    return ReadBigEndian(revision);
}

// The value's text; "<missing>" without it (or without the key).
CString FontValue(const char* pszKey, const char* pszName)
{
    CRegistryKey key;
    CString strValue("<missing>");
    if (key.Open(HKEY_LOCAL_MACHINE, pszKey, KEY_READ))
        key.QueryString(pszName, strValue);
    return strValue;
}

// A top-level window of the test's own that counts WM_FONTCHANGE.
class CFontChangeCounter
{
public:
    CFontChangeCounter()
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "VelmoFontChangeCounter";
        RegisterClassA(&windowClass);
        m_hWnd = CreateWindowA("VelmoFontChangeCounter", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                               windowClass.hInstance, nullptr);
        s_nChanges = 0;
    }
    ~CFontChangeCounter() { DestroyWindow(m_hWnd); }
    int GetChanges() const { return s_nChanges; }

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
    {
        if (nMessage == WM_FONTCHANGE)
            s_nChanges++;
        return DefWindowProcA(hWnd, nMessage, wParam, lParam);
    }

    static int s_nChanges;
    HWND m_hWnd;
};
int CFontChangeCounter::s_nChanges = 0;

class FontsTest : public ::testing::Test
{
protected:
    FontsTest() : m_install("fonts")
    {
        m_strMono = m_install.PathOf("ttf\\MONO.TTF");
        m_strSerif = m_install.PathOf("ttf\\serif.ttf");
        CopyFontWithRevision(CString(s_szDejaVu) + "DejaVuSansMono.ttf", m_strMono, s_dwOwnRevision);
        CopyFontWithRevision(CString(s_szDejaVu) + "DejaVuSerif.ttf", m_strSerif, s_dwOwnRevision);
        // None of these is a font of the ttf folder.
        CopyFileA(m_strSerif, m_install.PathOf("ttf\\serif.ttf.bak"), FALSE);
        CopyFileA(m_strSerif, m_install.PathOf("outside.ttf"), FALSE);
        CreateDirectoryA(m_install.PathOf("ttf\\folder.ttf"), nullptr);
        // A new copy of a font in use, under the copy engine's temporary
        // name, waiting for the restart.
        CopyFileA(m_strSerif, m_install.PathOf("ttf\\0A1B2C3D.ttf"), FALSE);
        m_dwOriginalMono = RevisionInUse("DejaVu Sans Mono");
    }

    CFilePath InstallDirectory() const { return CFilePath(m_install.GetPath()); }

    CScratchFolder m_install;
    CString m_strMono;
    CString m_strSerif;
    DWORD m_dwOriginalMono;
    CFontChangeCounter m_changes;
};

TEST_F(FontsTest, RegistersEveryFontOfTheFolderAndRemovesThem)
{
    ASSERT_NE(m_dwOriginalMono, s_dwOwnRevision);

    RegisterFonts(InstallDirectory(), IsTemporaryFileName);

    EXPECT_STREQ(FontValue(s_szNtFonts, "MONO (TrueType)"), m_strMono);
    EXPECT_STREQ(FontValue(s_szNtFonts, "serif (TrueType)"), m_strSerif);
    EXPECT_STREQ(FontValue(s_szNtFonts, "serif.ttf (TrueType)"), "<missing>");
    EXPECT_STREQ(FontValue(s_szNtFonts, "outside (TrueType)"), "<missing>");
    EXPECT_STREQ(FontValue(s_szNtFonts, "folder (TrueType)"), "<missing>");
    EXPECT_STREQ(FontValue(s_szNtFonts, "0A1B2C3D (TrueType)"), "<missing>");
    // The first key opened: the second is not touched.
    EXPECT_STREQ(FontValue(s_sz95Fonts, "MONO (TrueType)"), "<missing>");
    EXPECT_STREQ(FontValue(s_sz95Fonts, "serif (TrueType)"), "<missing>");
    EXPECT_EQ(RevisionInUse("DejaVu Sans Mono"), s_dwOwnRevision);
    EXPECT_EQ(RevisionInUse("DejaVu Serif"), s_dwOwnRevision);
    EXPECT_EQ(m_changes.GetChanges(), 1);

    UnregisterFonts(InstallDirectory());

    EXPECT_STREQ(FontValue(s_szNtFonts, "MONO (TrueType)"), "<missing>");
    EXPECT_STREQ(FontValue(s_szNtFonts, "serif (TrueType)"), "<missing>");
    EXPECT_EQ(RevisionInUse("DejaVu Sans Mono"), m_dwOriginalMono);
    EXPECT_NE(RevisionInUse("DejaVu Serif"), s_dwOwnRevision);
    EXPECT_EQ(m_changes.GetChanges(), 2);
    // The files stay for the removal of the installed files.
    EXPECT_TRUE(FileExists(m_strMono));
    EXPECT_TRUE(FileExists(m_strSerif));
}

// The font list is the first of the two keys that opens; with neither, no
// font is loaded and nobody is told of a change.
TEST_F(FontsTest, UsesTheFirstFontListThatOpens)
{
    ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, s_szNtFonts), ERROR_SUCCESS);
    RegisterFonts(InstallDirectory(), IsTemporaryFileName);
    EXPECT_STREQ(FontValue(s_sz95Fonts, "MONO (TrueType)"), m_strMono);
    EXPECT_EQ(RevisionInUse("DejaVu Sans Mono"), s_dwOwnRevision);
    EXPECT_EQ(m_changes.GetChanges(), 1);
    UnregisterFonts(InstallDirectory());
    EXPECT_STREQ(FontValue(s_sz95Fonts, "MONO (TrueType)"), "<missing>");
    EXPECT_EQ(RevisionInUse("DejaVu Sans Mono"), m_dwOriginalMono);
    EXPECT_EQ(m_changes.GetChanges(), 2);

    ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, s_sz95Fonts), ERROR_SUCCESS);
    RegisterFonts(InstallDirectory(), IsTemporaryFileName);
    EXPECT_STREQ(FontValue(s_szNtFonts, "MONO (TrueType)"), "<missing>");
    EXPECT_STREQ(FontValue(s_sz95Fonts, "MONO (TrueType)"), "<missing>");
    EXPECT_EQ(RevisionInUse("DejaVu Sans Mono"), m_dwOriginalMono);
    EXPECT_EQ(m_changes.GetChanges(), 2);
}

TEST_F(FontsTest, FolderWithoutFontsStillAnnouncesOneChange)
{
    CScratchFolder empty("no-fonts");
    const CString strEmptyFontFolder = empty.PathOf("ttf\\");
    // An install directory with an empty ttf folder, and one without any.
    for (const CString& strDirectory : { empty.GetPath(), strEmptyFontFolder })
    {
        const int nBefore = m_changes.GetChanges();
        RegisterFonts(CFilePath(strDirectory), IsTemporaryFileName);
        UnregisterFonts(CFilePath(strDirectory));
        EXPECT_EQ(m_changes.GetChanges(), nBefore + 2) << strDirectory;
    }
    EXPECT_EQ(RevisionInUse("DejaVu Sans Mono"), m_dwOriginalMono);
}

}

// A value of the title that names another file, as the system reads it (a
// full path, or a file name of the system's font folder), is another
// product's registration: it stays. This product's own goes, in whatever
// spelling it names the file.
TEST_F(FontsTest, RemovesOnlyTheValuesThatNameThisProductsFiles)
{
    CFilePath fontFolder(CFilePath::WINDOWS_FOLDER);
    fontFolder.AppendDirectory("Fonts");
    CreateDirectoryA(fontFolder.GetPath(), nullptr);
    CFilePath otherFont(fontFolder);
    otherFont.SetFileName("MONO.TTF");
    CopyFontWithRevision(CString(s_szDejaVu) + "DejaVuSansMono.ttf", otherFont.GetPath(), 1);
    CString strOwnSpelling = GetShortPath(m_strMono);
    strOwnSpelling.MakeLower();
    ASSERT_STRNE(strOwnSpelling, m_strMono);
    const struct
    {
        CString strValue;
        bool bKept;
    } cases[] = {
        {otherFont.GetPath(), true},
        {"MONO.TTF", true},
        {"C:\\elsewhere\\MONO.TTF", true},
        {m_strMono, false},
        {strOwnSpelling, false},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(static_cast<const char*>(testCase.strValue));
        RegisterFonts(InstallDirectory(), IsTemporaryFileName);
        CRegistryKey key;
        ASSERT_TRUE(key.Open(HKEY_LOCAL_MACHINE, s_szNtFonts, KEY_WRITE));
        ASSERT_TRUE(key.SetString("MONO (TrueType)", testCase.strValue));
        key.Close();

        UnregisterFonts(InstallDirectory());

        EXPECT_STREQ(FontValue(s_szNtFonts, "MONO (TrueType)"), testCase.bKept ? testCase.strValue : CString("<missing>"));
        EXPECT_STREQ(FontValue(s_szNtFonts, "serif (TrueType)"), "<missing>");
        EXPECT_NE(RevisionInUse("DejaVu Sans Mono"), s_dwOwnRevision);
    }
}
