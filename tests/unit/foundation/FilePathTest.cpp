// CFilePath as text: splitting, composing, editing component by component,
// and what happens to paths beyond the limits.
#include "CFilePath.h"

#include <gtest/gtest.h>

namespace
{

// Lead-byte ranges for code page 932: 0x81–0x9F and 0xE0–0xFC. It is passed to Split as its
// predicate, which tells where a two-byte character starts.
bool IsCp932LeadByte(BYTE ch)
{
    return (ch >= 0x81 && ch <= 0x9F) || (ch >= 0xE0 && ch <= 0xFC);
}

struct SplitCase
{
    const char* pszPath;
    const char* pszDrive;
    const char* pszDirectory;
    const char* pszFileTitle;
    const char* pszExtension;
    const char* pszDriveAndDirectory;
    const char* pszFullDirectory;
    const char* pszFileName;
    const char* pszMade;  // Make of the four components
};

// Each row holds a path, what Split and each getter should give, and what Make rebuilds from the
// four split parts. A dot in a directory ("A.B") is no extension. A leading dot (".PROFILE")
// leaves an empty title. Forward slashes stay in the directory as written. The trailing dot of
// "B." is lost on rebuild. "\\DIR\\.PROFILE" has no full directory.
const SplitCase g_aSplitCases[] = {
    {"D:\\WINDOWS\\", "D", "\\WINDOWS", "", "", "D:\\WINDOWS", "D:\\WINDOWS", "", "D:\\WINDOWS\\"},
    {"C:\\", "C", "\\", "", "", "C:\\", "C:\\", "", "C:\\"},
    {"C:\\A.B\\FILE", "C", "\\A.B", "FILE", "", "C:\\A.B", "C:\\A.B", "FILE", "C:\\A.B\\FILE"},
    {"\\\\SERVER\\SHARE\\F.TXT", "", "\\\\SERVER\\SHARE", "F", "TXT", "", "\\\\SERVER\\SHARE", "F.TXT", "\\\\SERVER\\SHARE\\F.TXT"},
    // The long form has no drive letter either.
    {"\\\\?\\C:\\A\\F.TXT", "", "\\\\?\\C:\\A", "F", "TXT", "", "\\\\?\\C:\\A", "F.TXT", "\\\\?\\C:\\A\\F.TXT"},
    {"C:\\A\\B\\F.TXT", "C", "\\A\\B", "F", "TXT", "C:\\A\\B", "C:\\A\\B", "F.TXT", "C:\\A\\B\\F.TXT"},
    {"C:\\F.TXT", "C", "\\", "F", "TXT", "C:\\", "C:\\", "F.TXT", "C:\\F.TXT"},
    {"C:F.TXT", "C", "", "F", "TXT", "C:", "C:", "F.TXT", "C:F.TXT"},
    {"F.TXT", "", "", "F", "TXT", "", "", "F.TXT", "F.TXT"},
    {"A.B.C", "", "", "A.B", "C", "", "", "A.B.C", "A.B.C"},
    {"\\DIR\\.PROFILE", "", "\\DIR", "", "PROFILE", "", "", ".PROFILE", "\\DIR\\.PROFILE"},
    {"C:\\A\\B.", "C", "\\A", "B", "", "C:\\A", "C:\\A", "B", "C:\\A\\B"},
    {"C:/A/B.C", "C", "/A/", "B", "C", "C:/A/", "C:/A/", "B.C", "C:/A/B.C"},
    {"", "", "", "", "", "", "", "", ""},
};

TEST(FilePath, SplitsIntoComponentsAndMakesThemBack)
{
    for (const SplitCase& splitCase : g_aSplitCases)
    {
        SCOPED_TRACE(splitCase.pszPath);
        const CFilePath path(splitCase.pszPath);
        CString strDrive, strDirectory, strFileTitle, strExtension;
        // No row here is overlong, so Split succeeds for every one; the overlong cases are tested
        // below.
        EXPECT_TRUE(path.Split(&strDrive, &strDirectory, &strFileTitle, &strExtension));
        EXPECT_STREQ(splitCase.pszDrive, strDrive);
        EXPECT_STREQ(splitCase.pszDirectory, strDirectory);
        EXPECT_STREQ(splitCase.pszFileTitle, strFileTitle);
        EXPECT_STREQ(splitCase.pszExtension, strExtension);

        // One string is reused for every getter, so each getter must overwrite it fully, not
        // append.
        CString strText;
        path.GetDrive(strText);
        EXPECT_STREQ(splitCase.pszDrive, strText);
        path.GetDirectory(strText);
        EXPECT_STREQ(splitCase.pszDirectory, strText);
        path.GetFileTitle(strText);
        EXPECT_STREQ(splitCase.pszFileTitle, strText);
        path.GetDriveAndDirectory(strText);
        EXPECT_STREQ(splitCase.pszDriveAndDirectory, strText);
        path.GetFullDirectory(strText);
        EXPECT_STREQ(splitCase.pszFullDirectory, strText);
        path.GetFileName(strText);
        EXPECT_STREQ(splitCase.pszFileName, strText);

        CFilePath pathMade;
        // Make is fed what Split gave, without drive colon or extension dot, and must add those
        // separators itself.
        EXPECT_TRUE(pathMade.Make(strDrive, strDirectory, strFileTitle, strExtension));
        EXPECT_STREQ(splitCase.pszMade, pathMade.GetPath());
    }
}

TEST(FilePath, MakeAddsOnlyTheMissingSeparators)
{
    CFilePath path;
    // The colon, the trailing backslash and the leading dot are already there, so none is doubled.
    EXPECT_TRUE(path.Make("C:", "\\A\\", "F", ".TXT"));
    EXPECT_STREQ("C:\\A\\F.TXT", path.GetPath());
    // nullptr drive and extension count as absent, and a trailing forward slash is taken as a
    // separator.
    EXPECT_TRUE(path.Make(nullptr, "A/", "F", nullptr));
    EXPECT_STREQ("A/F", path.GetPath());
}

// An empty directory gets no backslash: editing a relative name must not move
// it into the root of the current drive.
TEST(FilePath, ARelativeNameStaysRelative)
{
    CFilePath path;
    EXPECT_TRUE(path.Make("", "", "F", "TXT"));
    EXPECT_STREQ("F.TXT", path.GetPath());
    path.SetExtension("ini");
    EXPECT_STREQ("F.ini", path.GetPath());
    path.SetFileName("SETUP.INI");
    EXPECT_STREQ("SETUP.INI", path.GetPath());
    // Only the title changes; the "INI" extension set by the previous call stays.
    path.SetFileTitle("LOG");
    EXPECT_STREQ("LOG.INI", path.GetPath());
    // With a drive the root is meant: C:F.TXT is relative to that drive's own
    // current directory, and stays so.
    EXPECT_TRUE(path.Make("C", "", "F", "TXT"));
    EXPECT_STREQ("C:F.TXT", path.GetPath());
}

struct EditCase
{
    const char* pszPath;
    const char* pszEdit;
    void (*pfnEdit)(CFilePath&);
    const char* pszExpected;
};

// Each row gives a start path, a label for failure messages, an edit and the expected text. In
// "C:\\A" the A is a file name, so AppendDirectory puts B in front of it. SetDirectory adds the
// missing backslashes around "WORK", and SetFullDirectory without a drive drops the old drive.
const EditCase g_aEditCases[] = {
    {"C:\\SETUP.EXE", "SetExtension ini", [](CFilePath& path) { path.SetExtension("ini"); }, "C:\\SETUP.ini"},
    {"C:\\SETUP.EXE", "SetExtension .ini", [](CFilePath& path) { path.SetExtension(".ini"); }, "C:\\SETUP.ini"},
    {"C:\\SETUP.EXE", "SetExtension empty", [](CFilePath& path) { path.SetExtension(""); }, "C:\\SETUP"},
    {"C:\\X\\F.TXT", "SetDirectory WORK", [](CFilePath& path) { path.SetDirectory("WORK"); }, "C:\\WORK\\F.TXT"},
    {"C:\\X\\F.TXT", "SetDirectory empty", [](CFilePath& path) { path.SetDirectory(""); }, "C:\\F.TXT"},
    {"C:\\X\\F.TXT", "SetDirectory \\A\\B\\", [](CFilePath& path) { path.SetDirectory("\\A\\B\\"); },
     "C:\\A\\B\\F.TXT"},
    {"C:\\X\\F.TXT", "SetFullDirectory with a drive",
     [](CFilePath& path) { path.SetFullDirectory("D:\\WINDOWS"); }, "D:\\WINDOWS\\F.TXT"},
    {"C:\\X\\F.TXT", "SetFullDirectory without a drive",
     [](CFilePath& path) { path.SetFullDirectory("\\WORK\\"); }, "\\WORK\\F.TXT"},
    {"C:\\X\\F.TXT", "SetFileName empty", [](CFilePath& path) { path.SetFileName(""); }, "C:\\X\\"},
    {"C:\\X\\F.TXT", "SetFileName A.B", [](CFilePath& path) { path.SetFileName("A.B"); }, "C:\\X\\A.B"},
    {"C:\\X\\F.TXT", "SetFileTitle G", [](CFilePath& path) { path.SetFileTitle("G"); }, "C:\\X\\G.TXT"},
    {"C:\\X\\F.TXT", "SetDrive D", [](CFilePath& path) { path.SetDrive("D"); }, "D:\\X\\F.TXT"},
    {"C:\\X\\F.TXT", "SetDrive empty", [](CFilePath& path) { path.SetDrive(""); }, "\\X\\F.TXT"},
    {"C:\\A\\", "AppendDirectory \\B", [](CFilePath& path) { path.AppendDirectory("\\B"); }, "C:\\A\\B\\"},
    {"C:\\A", "AppendDirectory B", [](CFilePath& path) { path.AppendDirectory("B"); }, "C:\\B\\A"},
    {"C:\\A\\F.TXT", "AppendDirectory B\\C", [](CFilePath& path) { path.AppendDirectory("B\\C"); },
     "C:\\A\\B\\C\\F.TXT"},
    {"C:\\A", "AppendDirectory empty", [](CFilePath& path) { path.AppendDirectory(""); }, "C:\\A"},
    {"F.TXT", "AppendDirectory B", [](CFilePath& path) { path.AppendDirectory("B"); }, "B\\F.TXT"},
    {"C:\\A\\B\\", "RemoveLastDirectory", [](CFilePath& path) { path.RemoveLastDirectory(); }, "C:\\A\\"},
    {"C:\\A\\F.TXT", "RemoveLastDirectory", [](CFilePath& path) { path.RemoveLastDirectory(); }, "C:\\F.TXT"},
    {"C:\\", "RemoveLastDirectory", [](CFilePath& path) { path.RemoveLastDirectory(); }, "C:\\"},
    {"C:\\A\\B\\F.TXT", "SetRootDirectory", [](CFilePath& path) { path.SetRootDirectory(); }, "C:\\"},
    {"C:\\A\\B\\F.TXT", "Clear", [](CFilePath& path) { path.Clear(); }, ""},
    {"C:\\X\\F.TXT", "assign text", [](CFilePath& path) { path = "D:\\Y"; }, "D:\\Y"},
};

TEST(FilePath, EditsChangeOneComponent)
{
    for (const EditCase& editCase : g_aEditCases)
    {
        CFilePath path(editCase.pszPath);
        editCase.pfnEdit(path);
        // The label and the start path are printed, since the expected text alone does not say
        // which row failed.
        EXPECT_STREQ(editCase.pszExpected, path.GetPath()) << editCase.pszEdit << " on " << editCase.pszPath;
    }
}

TEST(FilePath, RemoveLastDirectoryNamesWhatItRemoved)
{
    CString strName;
    CFilePath path("C:\\A\\B\\");
    path.RemoveLastDirectory(&strName);
    EXPECT_STREQ("B", strName);
    path.RemoveLastDirectory(&strName);
    EXPECT_STREQ("A", strName);
    path.RemoveLastDirectory(&strName);
    EXPECT_STREQ("\\", strName);
    EXPECT_STREQ("C:\\", path.GetPath());

    strName = "kept";
    CFilePath pathNoDirectory("F.TXT");
    // With no directory to remove, strName is left as it was, so "kept" survives.
    pathNoDirectory.RemoveLastDirectory(&strName);
    EXPECT_STREQ("kept", strName);
}

TEST(FilePath, CopiesAreIndependent)
{
    CFilePath path("C:\\A\\F.TXT");
    CFilePath pathCopy(path);
    pathCopy.SetExtension("BAK");
    const CFilePath& pathSelf = path;
    // Self-assignment must leave the path unchanged.
    path = pathSelf;
    EXPECT_STREQ("C:\\A\\F.TXT", path.GetPath());
    path = pathCopy;
    EXPECT_STREQ("C:\\A\\F.BAK", path.GetPath());
}

TEST(FilePath, SplitCutsOverlongComponents)
{
    CString strDirectory, strFileTitle;
    // 300 'd's are cut to 254, so the directory with its leading backslash is 255 characters.
    // Split reports the cut by returning FALSE, yet still fills in the parts.
    EXPECT_FALSE(CFilePath("C:\\" + CString('d', 300) + "\\F.TXT").Split(nullptr, &strDirectory, &strFileTitle, nullptr));
    EXPECT_EQ("\\" + CString('d', 254), strDirectory);
    EXPECT_STREQ("F", strFileTitle);
    // 256 't's are cut to 255; no other component is asked for.
    EXPECT_FALSE(CFilePath("C:\\" + CString('t', 256) + ".TXT").Split(nullptr, nullptr, &strFileTitle, nullptr));
    EXPECT_EQ(CString('t', 255), strFileTitle);
}

// Nothing acts on the cut parts: they would name some other file.
TEST(FilePath, OverlongPathIsNeverRebuiltIntoAnotherPath)
{
    for (const CString& strPath : {"C:\\" + CString('d', 300) + "\\F.TXT", "C:\\" + CString('t', 256) + ".TXT"})
    {
        SCOPED_TRACE(strPath.GetLength());
        CFilePath path(strPath);
        // Seeded with "x" so that each getter visibly clears the string.
        CString strText("x");
        path.GetDriveAndDirectory(strText);
        EXPECT_STREQ("", strText);
        path.GetFullDirectory(strText);
        EXPECT_STREQ("", strText);
        path.GetFileName(strText);
        EXPECT_STREQ("", strText);
        path.GetDirectory(strText);
        EXPECT_STREQ("", strText);

        // An edit on such a path empties it instead of composing a path from cut parts.
        path.SetExtension("BAK");
        EXPECT_STREQ("", path.GetPath());
    }
}

TEST(FilePath, CompositionBeyond259CharactersIsRefused)
{
    // "C:" (2) plus this directory (252) plus "12345" (5) makes 259, which is MAX_PATH_TEXT; a
    // sixth title character makes 260.
    const CString strDirectory = "\\" + CString('d', 250) + "\\";  // C: + 252 + title
    CFilePath path;
    EXPECT_TRUE(path.Make("C", strDirectory, "12345", nullptr));
    EXPECT_EQ(CFilePath::MAX_PATH_TEXT, path.GetPath().GetLength());
    EXPECT_FALSE(path.Make("C", strDirectory, "123456", nullptr));
    // A refused Make leaves the path empty, not holding the old text.
    EXPECT_STREQ("", path.GetPath());

    path = "C:" + strDirectory + "F.TXT";
    // 2 + 252 + "LONGER" (6) + ".TXT" (4) = 264, over the limit, so the edit empties the path.
    path.SetFileTitle("LONGER");
    EXPECT_STREQ("", path.GetPath());
}

TEST(FilePath, SplitStepsOverDoubleByteCharacters)
{
    // "A", a character whose trail byte is '\\', "B.TXT".
    const CFilePath path("C:\\A\x95\\B.TXT");
    CString strDirectory, strFileTitle, strExtension;
    // With the predicate, 0x95 is a lead byte and the '\\' after it is its trail byte, so the only
    // separator is the one after "C:".
    EXPECT_TRUE(path.Split(nullptr, &strDirectory, &strFileTitle, &strExtension, IsCp932LeadByte));
    EXPECT_STREQ("\\", strDirectory);
    EXPECT_STREQ("A\x95\\B", strFileTitle);
    EXPECT_STREQ("TXT", strExtension);

    // Read byte by byte, the trail byte separates.
    EXPECT_TRUE(path.Split(nullptr, &strDirectory, &strFileTitle, nullptr, [](BYTE) { return false; }));
    EXPECT_STREQ("\\A\x95", strDirectory);
    EXPECT_STREQ("B", strFileTitle);

    // A cut component loses a whole character, never half of one.
    const CFilePath pathLong("C:\\" + CString('a', 254) + "\x95\x40" + "z");
    EXPECT_FALSE(pathLong.Split(nullptr, nullptr, &strFileTitle, nullptr, IsCp932LeadByte));
    EXPECT_EQ(CString('a', 254), strFileTitle);
}

}
