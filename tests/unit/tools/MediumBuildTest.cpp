// mkmedia build: a whole medium from a manifest, read back the way the
// setup program reads it.
#include "MkmediaFixture.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>

#ifdef _WIN32
#include "CDestinationMap.h"
#include "CDisketteArray.h"
#include "CGroupMap.h"
#include "CTargetMap.h"

#include <windows.h>
#endif

namespace {

// A label for the third diskette that the test medium over diskettes of
// 100000 bytes fills.
const char kThirdDiskette[] = "[diskettes]\n3 = Velmo Dvi Plug-in Disk 3 |\n";

class MediumBuildTest : public MkmediaTest
{
protected:
    void WriteInputs()
    {
        Write("src/setup.exe", TextBytes("MZ stand-in for the setup program"));
        Write("src/npdvi.dll", RandomBytes(150000, 3));
        Write("src/dvi.ttf", RandomBytes(90000, 4));
        Write("src/readme.txt", TextBytes("Read me.\r\n"));
    }
    std::string Manifest(const std::string& strDiskette, const std::string& strExtra = "")
    {
        // Comments as INI files have them: a line of its own, or after a blank.
        return "; test medium\n"
               "[medium]   ; what the medium holds\n"
               "setup = src/setup.exe\t; copied in\n" +
               strDiskette +
               "\n[destinations]\n"
               "0 = Velmopi | -1 |   ;the install folder\n"
               "1 = ttf | 0 |\n"
               "[diskettes]\n"
               "1 = Velmo Dvi Plug-in Disk 1 |\n"
               "2 = Velmo Dvi Plug-in Disk 2 |\n"
               "[groups]\n"
               "Program = Program files | | 1 | 1 | 0\n"
               "Fonts = Fonts | | 1 | 1 | 0\n"
               "[targets]\n"
               "npdvi.dll = 0 | 0 | 0 | Velmo Dvi | | \n"
               "[archive DATA.Z01]\n"
               "group = Program\n"
               "member = src/npdvi.dll | 0\n"
               "member = src/dvi.ttf | 1 | stored | font\n"
               "[file README.TXT]\n"
               "group = Fonts\n"
               "source = src/readme.txt\n"
               "destination = 0\n"
               "text = the read-me\n" +
               strExtra;
    }
    // The manifest is refused with the message, and nothing is written.
    void ExpectRefused(const char* pszCase, const std::string& strManifest, const std::string& strMessage)
    {
        Write("bad.txt", TextBytes(strManifest));
        CRunResult build = Run("build " + Quote(PathOf("bad.txt")) + " " + Quote(PathOf("refused")));
        EXPECT_EQ(1, build.m_nStatus) << pszCase;
        EXPECT_NE(std::string::npos, build.m_strErr.find(strMessage)) << pszCase << ": " << build.m_strErr;
        EXPECT_FALSE(fs::exists(PathOf("refused"))) << pszCase;
        fs::remove_all(PathOf("refused"));  // so that one case cannot hide the next
    }
    std::string ProfileValue(const std::string& strProfile, const char* pszSection, const char* pszKey)
    {
#ifdef _WIN32
        // Through the system's own INI services, as the setup program reads it.
        char szValue[512];
        GetPrivateProfileStringA(pszSection, pszKey, "<none>", szValue, sizeof szValue, strProfile.c_str());
        return szValue;
#else
        std::string strText = ReadText(strProfile);
        size_t nSection = strText.find(std::string("[") + pszSection + "]\r\n");
        if (nSection == std::string::npos)
            return "<none>";
        size_t nKey = strText.find(std::string("\r\n") + pszKey + "=", nSection);
        size_t nNext = strText.find("\r\n[", nSection + 1);
        if (nKey == std::string::npos || (nNext != std::string::npos && nKey > nNext))
            return "<none>";
        size_t nStart = nKey + 3 + std::string(pszKey).size();
        return strText.substr(nStart, strText.find("\r\n", nStart) - nStart);
#endif
    }
};

// A file next to the test program.
std::string BesideTheTest(const std::string& strName)
{
#ifdef _WIN32
    char szPath[MAX_PATH];
    GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    return (fs::path(szPath).parent_path() / strName).string();
#else
    return (fs::read_symlink("/proc/self/exe").parent_path() / strName).string();
#endif
}

// The manifest the packaging guide shows: its first fenced block that starts
// with "[medium]" (the build puts a copy of docs/packaging.md beside the tests).
std::string PackagingGuideManifest()
{
    std::ifstream guide(BesideTheTest("packaging.md"), std::ios::binary);
    const std::string strText((std::istreambuf_iterator<char>(guide)), std::istreambuf_iterator<char>());
    const size_t nStart = strText.find("```\n[medium]");
    if (nStart == std::string::npos)
        return std::string();
    const size_t nEnd = strText.find("```", nStart + 3);
    return strText.substr(nStart + 4, nEnd == std::string::npos ? std::string::npos : nEnd - nStart - 4);
}

} // namespace

// The packaging guide's example, as printed: two diskettes, with the setup
// program of this build (natively, a stand-in of its size).
TEST_F(MediumBuildTest, ThePackagingGuideExampleBuildsAMedium)
{
    const std::string strManifest = PackagingGuideManifest();
    ASSERT_NE(std::string::npos, strManifest.find("diskette-size = 1457664")) << strManifest;
    Write("medium.txt", TextBytes(strManifest));
    // The programs it takes from the build: this build's own where they lie
    // beside the test (setup.exe always does under Windows), else stand-ins.
    const std::string strBuilt = "build/w64/bin/";
    for (size_t nAt = strManifest.find(strBuilt); nAt != std::string::npos;
         nAt = strManifest.find(strBuilt, nAt + 1)) {
        const size_t nStart = nAt + strBuilt.size();
        const std::string strName = strManifest.substr(nStart, strManifest.find_first_of(" \t\r\n|;", nStart) - nStart);
        const CBytes program = Read(BesideTheTest(strName));
        Write(strBuilt + strName, program.empty() ? RandomBytes(420000, 7) : program);
    }
#ifdef _WIN32
    const CBytes setup = Read(BesideTheTest("setup.exe"));
    ASSERT_FALSE(setup.empty());
#else
    const CBytes setup = Read(PathOf(strBuilt + "setup.exe"));
#endif
    Write("files/npdvi.dll", RandomBytes(1200000, 8));
    Write("files/dvi.ttf", RandomBytes(60000, 9));
    Write("files/readme.txt", TextBytes("Read me.\r\n"));

    CRunResult build = Run("build " + Quote(PathOf("medium.txt")) + " " + Quote(PathOf("out")));
    ASSERT_EQ(0, build.m_nStatus) << build.m_strErr;
    EXPECT_EQ(std::string::npos, build.m_strErr.find("warning")) << build.m_strErr;  // its font is registered
    EXPECT_EQ(setup, Read(PathOf("out/DISK01/setup.exe")));
    EXPECT_EQ("Velmopi|-1|", ProfileValue(PathOf("out/DISK01/setup.ini"), "destinations", "0"));
    EXPECT_TRUE(fs::exists(PathOf("out/DISK01/DATA.Z01")));
    EXPECT_TRUE(fs::exists(PathOf("out/DISK02/DATA.Z02")));
}

#ifdef _WIN32
// The names of the sections of a PE file (long names looked up in its string
// table) and its count of symbols; no names when it is not a PE file.
std::vector<std::string> PeSectionNames(const std::string& strPath, DWORD& dwSymbols)
{
    std::ifstream file(strPath, std::ios::binary);
    const CBytes image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto fnRead = [&](size_t nOffset, int nWidth) {
        DWORD dwValue = 0;
        for (int i = 0; i < nWidth && nOffset + i < image.size(); ++i)
            dwValue |= static_cast<DWORD>(image[nOffset + i]) << (8 * i);
        return dwValue;
    };
    auto fnText = [&](size_t nOffset, size_t nMax) {
        std::string strText;
        for (size_t i = nOffset; i < image.size() && i < nOffset + nMax && image[i] != 0; ++i)
            strText += static_cast<char>(image[i]);
        return strText;
    };
    std::vector<std::string> names;
    const size_t nPe = fnRead(0x3C, 4);
    if (fnRead(nPe, 4) != 0x4550)
        return names;
    // The file header follows "PE\0\0": the symbol table's offset at 8, its
    // count at 12; the string table comes right after the 18-byte symbols.
    dwSymbols = fnRead(nPe + 16, 4);
    const size_t nStrings = fnRead(nPe + 12, 4) + 18 * static_cast<size_t>(dwSymbols);
    const size_t nTable = nPe + 24 + fnRead(nPe + 20, 2);
    for (size_t i = 0; i < fnRead(nPe + 6, 2); ++i) {
        std::string strName = fnText(nTable + 40 * i, 8);
        if (!strName.empty() && strName[0] == '/')
            strName = fnText(nStrings + std::strtoul(strName.c_str() + 1, nullptr, 10), 64);
        names.push_back(strName);
    }
    return names;
}

// What goes on a medium (the setup program, the finishing program) is the
// program without its debugging information, which stays beside it in the
// build tree, linked to it by name.
TEST(MediumPrograms, AreBuiltStrippedWithTheirDebuggingCopiesBeside)
{
    auto fnHas = [](const std::vector<std::string>& names, const char* pszPrefix) {
        return std::any_of(names.begin(), names.end(),
                           [&](const std::string& strName) { return strName.rfind(pszPrefix, 0) == 0; });
    };
    for (const std::string strName : {"setup.exe", "_iwdinst.exe"}) {
        SCOPED_TRACE(strName);
        DWORD dwSymbols = 1;
        const std::vector<std::string> program = PeSectionNames(BesideTheTest(strName), dwSymbols);
        ASSERT_TRUE(fnHas(program, ".text"));
        EXPECT_EQ(0u, dwSymbols);
        EXPECT_FALSE(fnHas(program, ".debug"));
        EXPECT_TRUE(fnHas(program, ".gnu_debuglink"));

        const std::vector<std::string> debugging = PeSectionNames(BesideTheTest(strName + ".debug"), dwSymbols);
        EXPECT_TRUE(fnHas(debugging, ".debug_info"));
        EXPECT_GT(dwSymbols, 0u);
    }
}
#endif

TEST_F(MediumBuildTest, SpreadsOverDiskettesAndReadsBack)
{
    WriteInputs();
    // The layout takes three diskettes: the manifest must name the third,
    // or setup.exe would have no diskette after the second to go on to.
    ExpectRefused("a diskette not named", Manifest("diskette-size = 100000\n"),
                  "manifest refused: line 4: with diskettes of 100000 bytes the medium needs 3 diskettes, and "
                  "[diskettes] names them up to diskette 2: add diskette 3 to [diskettes] (number = label | second "
                  "text), or give a larger diskette-size");
    Write("medium.txt", TextBytes(Manifest("diskette-size = 100000\n", kThirdDiskette)));
    CRunResult build = Run("--quiet build " + Quote(PathOf("medium.txt")) + " " + Quote(PathOf("out")));
    ASSERT_EQ(0, build.m_nStatus) << build.m_strErr;
    EXPECT_EQ("", build.m_strErr);
    // One line says what each diskette holds.
    std::string strSummary = PathOf("out") + ": 3 diskettes (";
    for (int nDiskette = 1; nDiskette <= 3; ++nDiskette) {
        std::uintmax_t nBytes = 0;
        for (const auto& file : fs::directory_iterator(PathOf("out/DISK0" + std::to_string(nDiskette))))
            nBytes += file.file_size();
        strSummary += (nDiskette == 1 ? "" : ", ") + std::to_string(nBytes);
    }
    EXPECT_EQ(0u, build.m_strOut.find(strSummary + " bytes of 100000) written and checked")) << build.m_strOut;
    EXPECT_EQ(1, std::count(build.m_strOut.begin(), build.m_strOut.end(), '\n')) << build.m_strOut;

    std::string strProfile = PathOf("out/DISK01/setup.ini");
    EXPECT_EQ(TextBytes("MZ stand-in for the setup program"), Read(PathOf("out/DISK01/setup.exe")));
    EXPECT_EQ("Velmopi|-1|", ProfileValue(strProfile, "destinations", "0"));
    EXPECT_EQ("ttf|0|", ProfileValue(strProfile, "destinations", "1"));
    EXPECT_EQ("Velmo Dvi Plug-in Disk 2|", ProfileValue(strProfile, "diskettes", "2"));
    EXPECT_EQ("Program files||1|1|0", ProfileValue(strProfile, "groups", "Program"));
    EXPECT_EQ("0|0|0|Velmo Dvi||", ProfileValue(strProfile, "targets", "npdvi.dll"));
    // 240000 bytes in two members, starting on diskette 1 and running on.
    EXPECT_EQ("240000|1|2|-1|0|", ProfileValue(strProfile, "Program", "DATA.Z01"));
    std::string strReadme = ProfileValue(strProfile, "Fonts", "README.TXT");
    EXPECT_EQ(0u, strReadme.find("10|0|1|")) << strReadme;
    EXPECT_EQ("|0|the read-me", strReadme.substr(strReadme.size() - 14)) << strReadme;

    int nDiskettes = 0;
    for (const auto& entry : fs::directory_iterator(PathOf("out"))) {
        ++nDiskettes;
        std::uintmax_t nTotal = 0;
        for (const auto& file : fs::directory_iterator(entry.path()))
            nTotal += file.file_size();
        EXPECT_LE(nTotal, 100000u) << entry.path().string();
    }
    EXPECT_EQ(nDiskettes, 3);
    std::string strReadmeDisk = "out/DISK0" + strReadme.substr(7, 1) + "/README.TXT";
    EXPECT_EQ(TextBytes("Read me.\r\n"), Read(PathOf(strReadmeDisk))) << strReadmeDisk;

    CRunResult extract = Run("extract " + Quote(PathOf("out/DISK01/DATA.Z01")) + " " + Quote(PathOf("x")));
    ASSERT_EQ(0, extract.m_nStatus) << extract.m_strErr;
    EXPECT_EQ(RandomBytes(150000, 3), Read(PathOf("x/npdvi.dll")));
    EXPECT_EQ(RandomBytes(90000, 4), Read(PathOf("x/dvi.ttf")));

    // Labels for diskettes past the last would have setup.exe wait for them:
    // one warning, at the last label.
    Write("medium.txt", TextBytes(Manifest("diskette-size = 100000\n",
                                           std::string(kThirdDiskette) + "5 = Spare |\n4 = Spare |\n")));
    CRunResult spare = Run("--quiet build " + Quote(PathOf("medium.txt")) + " " + Quote(PathOf("spare")));
    EXPECT_EQ(0, spare.m_nStatus) << spare.m_strErr;
    EXPECT_EQ("mkmedia: warning: line 28: [diskettes] names diskettes up to 5, but the medium fills 3: setup.exe "
              "would take a last volume cut short for one that runs on, and ask for diskette 4",
              spare.m_strErr.substr(0, spare.m_strErr.find_first_of("\r\n")));
    EXPECT_EQ(1, std::count(spare.m_strErr.begin(), spare.m_strErr.end(), '\n')) << spare.m_strErr;
}

// A medium damaged since it was built: its last volume cut short, or a
// diskette's directory missing. Its data then runs on past the last volume
// there is, and "test" says so with the damage and that volume.
TEST_F(MediumBuildTest, TestSaysWhereAnArchiveRunsOnPastItsLastVolume)
{
    WriteInputs();
    Write("medium.txt", TextBytes(Manifest("diskette-size = 100000\n", kThirdDiskette)));
    ASSERT_EQ(0, Run("--quiet build " + Quote(PathOf("medium.txt")) + " " + Quote(PathOf("out"))).m_nStatus);
    const CBytes last = Read(PathOf("out/DISK03/DATA.Z03"));
    const struct
    {
        const char* pszCase;
        std::function<void()> fnDamage;
        const char* pszLastVolume;
    } cases[] = {
        {"the last volume cut short",
         [&] { Write("out/DISK03/DATA.Z03", CBytes(last.begin(), last.begin() + last.size() / 2)); }, "DISK03"},
        {"the second diskette missing", [&] { fs::rename(PathOf("out/DISK02"), PathOf("elsewhere")); }, "DISK01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        c.fnDamage();
        CRunResult test = Run("test " + Quote(PathOf("out/DISK01/DATA.Z01")));
        EXPECT_EQ(1, test.m_nStatus);
        const std::string strLastVolume = std::string(c.pszLastVolume) + "/DATA.Z0" + c.pszLastVolume[5];
        EXPECT_NE(std::string::npos, test.m_strErr.find(": unexpected end of data; its data runs on past ")) << test.m_strErr;
        EXPECT_NE(std::string::npos, test.m_strErr.find(strLastVolume + ", the last volume there is")) << test.m_strErr;
        EXPECT_EQ(std::string::npos, test.m_strErr.find("not found")) << test.m_strErr;
    }
}

#ifdef _WIN32
// The setup program's own loaders take the profile as it was written.
TEST_F(MediumBuildTest, TheProgramsLoadersReadTheProfile)
{
    WriteInputs();
    Write("medium.txt", TextBytes(Manifest("diskette-size = 100000\n", kThirdDiskette)));
    ASSERT_EQ(0, Run("build " + Quote(PathOf("medium.txt")) + " " + Quote(PathOf("out"))).m_nStatus);
    CFilePath profile(PathOf("out/DISK01/setup.ini").c_str());

    CDestinationMap destinations;
    destinations.Load(profile);
    destinations.SetPath(0, "C:\\Plugins\\Velmopi\\");
    destinations.ResolveAll();
    EXPECT_STREQ("C:\\Plugins\\Velmopi\\ttf\\", destinations.GetPath(1));

    CGroupMap groups;
    groups.Load(profile);
    CGroup* pProgram = groups.Lookup("Program");
    ASSERT_NE(nullptr, pProgram);
    EXPECT_TRUE(pProgram->m_bType1 && pProgram->m_bType2 && !pProgram->m_bType3);
    EXPECT_STREQ("Program files", pProgram->m_strFirstText);

    CTargetMap targets;
    targets.Load(profile);
    CTarget* pTarget = targets.Lookup("NPDVI.DLL");
    ASSERT_NE(nullptr, pTarget);
    EXPECT_STREQ("Velmo Dvi", pTarget->m_strTitle);

    CDisketteArray diskettes;
    diskettes.Load(profile);
    EXPECT_STREQ("Velmo Dvi Plug-in Disk 2", diskettes.GetLabel(2));
}
#endif

TEST_F(MediumBuildTest, FlatMediumKeepsEverythingInOneDirectory)
{
    WriteInputs();
    // Written long ago, to the second (the finest the platforms share).
    const fs::file_time_type tWritten =
        std::chrono::time_point_cast<std::chrono::seconds>(fs::last_write_time(PathOf("src/readme.txt")) -
                                                           std::chrono::hours(24 * 400));
    fs::last_write_time(PathOf("src/readme.txt"), tWritten);
    fs::last_write_time(PathOf("src/setup.exe"), tWritten + std::chrono::hours(1));
    Write("medium.txt", TextBytes(Manifest("")));
    CRunResult build = Run("build " + Quote(PathOf("medium.txt")) + " " + Quote(PathOf("flat")));
    ASSERT_EQ(0, build.m_nStatus) << build.m_strErr;
    for (const char* pszName : {"setup.exe", "setup.ini", "DATA.Z01", "README.TXT"})
        EXPECT_TRUE(fs::exists(PathOf(std::string("flat/") + pszName))) << pszName;
    // Plain files keep their time: the install gives it to the installed copy.
    EXPECT_TRUE(fs::last_write_time(PathOf("flat/README.TXT")) == tWritten);
    EXPECT_TRUE(fs::last_write_time(PathOf("flat/setup.exe")) == tWritten + std::chrono::hours(1));
    EXPECT_EQ("240000|1|2|1|0|", ProfileValue(PathOf("flat/setup.ini"), "Program", "DATA.Z01"));

    // A second medium into the same directory would mix with the first.
    CRunResult again = Run("build " + Quote(PathOf("medium.txt")) + " " + Quote(PathOf("flat")));
    EXPECT_EQ(1, again.m_nStatus);
    EXPECT_EQ(0u, again.m_strErr.find("mkmedia: the output directory " + PathOf("flat") +
                                      " is not empty; give a new or empty directory"))
        << again.m_strErr;
}

TEST_F(MediumBuildTest, RefusesAnInconsistentManifest)
{
    WriteInputs();
    const struct
    {
        const char* pszCase;
        std::string strManifest;
        std::string strMessage;
    } cases[] = {
        {"unknown group", Manifest("", "[file X.TXT]\ngroup = Nope\nsource = src/readme.txt\n"),
         "line 26: [file X.TXT]: group \"Nope\" is not in [groups]"},
        {"group without files", Manifest("", "[groups]\nEmpty = | | 0 | 0 | 0\n"), "line 26: group Empty holds no file"},
        // Its files would land in the log's own section of that name.
        {"group named like a section of the log", Manifest("", "[groups]\nTargets = | | 1 | 1 | 1\n"),
         "line 26: group Targets is named like a section of the install profile or the install log (destinations, "
         "diskettes, groups, targets, license, Events, temporary files)"},
        {"unresolvable destination", Manifest("", "[destinations]\n5 = Lost | 7 |\n"),
         "line 26: destination 5 cannot be resolved"},
        {"undefined destination", Manifest("", "[file Y.TXT]\ngroup = Fonts\nsource = src/readme.txt\ndestination = 9\n"),
         "line 28: [file Y.TXT] names destination 9, which [destinations] does not define"},
        {"member of an undefined destination", Manifest("", "[archive Y.Z01]\ngroup = Fonts\nmember = src/readme.txt | 9\n"),
         "line 27: [archive Y.Z01] member readme.txt names destination 9"},
        {"target of no file", Manifest("", "[targets]\nghost.exe = 0|0|0|Ghost||\n"),
         "line 26: target ghost.exe names no file"},
        {"plain file larger than a diskette",
         Manifest("diskette-size = 100000\n", "[file BIG.DAT]\ngroup = Fonts\nsource = src/npdvi.dll\n"),
         "line 26: [file BIG.DAT] is larger than a diskette"},
        {"diskettes too small", Manifest("diskette-size = 5000\n"), "line 4: diskette-size is too small: 5000"},
        // Where a file was looked for: relative to the manifest.
        {"missing source", Manifest("", "[file Z.TXT]\ngroup = Fonts\nsource = src/none.txt\n"),
         "line 27: source: not found: " + PathOf("src/none.txt")},
        {"missing setup program", Manifest("setup = bin/setup.exe\n"), "line 4: setup: not found: " + PathOf("bin/setup.exe")},
        {"plain file without source", Manifest("", "[file Z.TXT]\ngroup = Fonts\n"), "line 25: [file Z.TXT] needs source = PATH"},
        {"bad line", Manifest("", "this is not a line\n"), "line 25: expected \"key = value\""},
        // A line a section does not take names what it takes.
        {"bad diskette size", Manifest("diskette-size = 1.44MB\n"),
         "line 4: diskette-size must be a number of bytes, such as 1457664 (0 or no line: one flat directory), "
         "not \"1.44MB\""},
        {"unknown [medium] key", Manifest("disk-size = 1457664\n"),
         "line 4: [medium] takes setup = PATH, diskette-size = BYTES, uninstall = GROUP | FINISHER, code-page = N, "
         "not \"disk-size\""},
        {"unknown [archive] key", Manifest("", "[archive DATA.Z09]\ngroup = Program\nmembre = src/npdvi.dll\n"),
         "line 27: [archive DATA.Z09] takes group = GROUP, text = TEXT, member = SOURCE | DESTINATION"},
        {"unknown [file] key", Manifest("", "[file X.TXT]\ngroup = Program\nsrc = src/readme.txt\n"),
         "line 27: [file X.TXT] takes group = GROUP, text = TEXT, source = PATH, destination = ID, not \"src\""},
        {"destination path beyond the path limit",
         Manifest("", "[destinations]\n2 = Deep | -1 | C:\\" + std::string(256, 'd') + "\n"),
         "the path of destination 2 is longer than the installer's limit of 259 characters"},
        {"destination name no directory can have", Manifest("", "[destinations]\n2 = " + std::string(256, 'n') + " | 0 |\n"),
         "the name of destination 2 is longer than a directory name can be"},
    };
    for (const auto& c : cases)
        ExpectRefused(c.pszCase, c.strManifest, c.strMessage);
}

// The installer registers the fonts in ttf below destination 0 and no others:
// a font put anywhere else would be copied and never registered. It installs
// the groups of type 2 and no others.
TEST_F(MediumBuildTest, WarnsOfFontsAndGroupsTheInstallerWouldPassOver)
{
    WriteInputs();
    Write("src/extra.ttf", RandomBytes(1000, 5));
    const std::string strWarning = "mkmedia: warning: line ";
    const struct
    {
        const char* pszCase;
        std::string strExtra;
        std::string strWarning;  // empty: none
    } cases[] = {
        {"in ttf below destination 0", "", ""},
        {"not installed", "[archive EXTRA.Z01]\ngroup = Program\nmember = src/extra.ttf | -1\n", ""},
        {"in another folder", "[destinations]\n2 = Fonts | 0 |\n[archive EXTRA.Z01]\ngroup = Program\nmember = src/extra.ttf | 2\n",
         strWarning + "29: the font extra.ttf goes to destination 2, not to ttf below destination 0 (a destination "
                      "\"N = ttf | 0 |\"), the only folder whose fonts the installer registers"},
        {"in a ttf folder below another", "[destinations]\n2 = ttf | 1 |\n[archive EXTRA.Z01]\ngroup = Program\nmember = src/extra.ttf | 2\n",
         strWarning + "29: the font extra.ttf goes to destination 2"},
        {"a plain file in the install folder", "[file EXTRA.TTF]\ngroup = Program\nsource = src/extra.ttf\ndestination = 0\n",
         strWarning + "25: the font EXTRA.TTF goes to destination 0"},
        {"a group not of type 2", "[groups]\nExtras = Extras | | 1 | 0 | 1\n[file EXTRA.TXT]\ngroup = Extras\nsource = src/readme.txt\n",
         strWarning + "26: group Extras is never installed: setup.exe installs the groups whose type-2 flag (the fourth "
                      "field) is 1"},
    };
    for (const auto& c : cases) {
        Write("medium.txt", TextBytes(Manifest("", c.strExtra)));
        CRunResult build = Run("build " + Quote(PathOf("medium.txt")) + " " + Quote(PathOf("out")));
        EXPECT_EQ(0, build.m_nStatus) << c.pszCase << ": " << build.m_strErr;
        if (c.strWarning.empty())
            EXPECT_EQ(std::string::npos, build.m_strErr.find("warning")) << c.pszCase << ": " << build.m_strErr;
        else
            EXPECT_NE(std::string::npos, build.m_strErr.find(c.strWarning)) << c.pszCase << ": " << build.m_strErr;
        fs::remove_all(PathOf("out"));
    }
}

// A name given twice, letter case aside, would have one file overwrite
// another on the medium or in a destination, and the install log (one record
// per file name) would lose one of them: each pair is refused by its lines.
TEST_F(MediumBuildTest, RefusesEveryNameUsedTwice)
{
    WriteInputs();
    Write("src/extra.dat", TextBytes("extra"));
    Write("other/EXTRA.DAT", TextBytes("EXTRA"));
    Write("other/npdvi.dll", TextBytes("another npdvi.dll"));
    Write("src/_iwdinst.exe", TextBytes("MZ stand-in for the finisher"));
    Write("other/_iwdinst.exe", TextBytes("MZ another finisher"));
    const std::string strLog = ": the install log keeps one record per file name";
    const struct
    {
        const char* pszCase;
        std::string strManifest;
        std::string strMessage;
    } cases[] = {
        {"one member twice in an archive",
         Manifest("", "[archive EXTRA.Z01]\ngroup = Program\nmember = src/extra.dat | 0\nmember = other/EXTRA.DAT | 0\n"),
         "lines 27 and 28 both install a file named \"extra.dat\" (written \"EXTRA.DAT\" on line 28: letter case does "
         "not tell names apart)" + strLog},
        {"one member in two archives", Manifest("", "[archive EXTRA.Z01]\ngroup = Fonts\nmember = other/npdvi.dll | 0\n"),
         "lines 18 and 27 both install a file named \"npdvi.dll\"" + strLog},
        {"one name in two destinations of a group",
         Manifest("", "[archive EXTRA.Z01]\ngroup = Program\nmember = other/npdvi.dll | 1\n"),
         "lines 18 and 27 both install a file named \"npdvi.dll\"" + strLog},
        {"a member and a plain file", Manifest("", "[file DVI.TTF]\ngroup = Program\nsource = src/readme.txt\n"),
         "lines 19 and 25 both install a file named \"dvi.ttf\" (written \"DVI.TTF\" on line 25"},
        {"a member named like the finisher",
         Manifest("uninstall = Program | src/_iwdinst.exe\n",
                  "[archive EXTRA.Z01]\ngroup = Program\nmember = other/_iwdinst.exe | 0\n"),
         "lines 4 and 28 both install a file named \"_iwdinst.exe\"" + strLog},
        {"two plain files", Manifest("", "[file readme.txt]\ngroup = Fonts\nsource = src/readme.txt\n"),
         "lines 20 and 25 both name the medium file \"README.TXT\" (written \"readme.txt\" on line 25"},
        {"a plain file named like the setup program",
         Manifest("", "[file SETUP.EXE]\ngroup = Fonts\nsource = src/readme.txt\n"),
         "lines 3 and 25 both name the medium file \"setup.exe\""},
        {"a plain file named like a volume the archive runs on into",
         Manifest("diskette-size = 100000\n", "[file DATA.Z02]\ngroup = Fonts\nsource = src/readme.txt\n"),
         "line 17: [archive DATA.Z01] runs on into DATA.Z02 on diskette 2, a name line 26 gives already"},
        {"a target twice", Manifest("", "[targets]\nNPDVI.DLL = 0|0|0|Again||\n"),
         "lines 15 and 26 both define the target \"npdvi.dll\" (written \"NPDVI.DLL\" on line 26"},
        {"groups one profile section would hold", Manifest("", "[groups]\nprogram = x | | 1 | 1 | 0\n"),
         "lines 12 and 26 both define the group \"Program\""},
        {"a diskette labelled twice", Manifest("", "[diskettes]\n2 = Again |\n"), "lines 10 and 26 both label diskette 2"},
        {"a destination defined twice", Manifest("", "[destinations]\n1 = Again | 0 |\n"),
         "lines 7 and 26 both define destination 1"},
    };
    for (const auto& c : cases)
        ExpectRefused(c.pszCase, c.strManifest, c.strMessage);
}

// Names outside ASCII: a UTF-8 manifest (what editors write today) and one in
// the installing systems' code page give the same medium, its names in that
// code page, as the setup program reads them, and its files under those names.
TEST_F(MediumBuildTest, NamesOutsideAsciiReachTheMediumInItsCodePage)
{
#ifdef _WIN32
    ASSERT_EQ(GetACP(), 1252u) << "run where the system's code page is 1252";
#endif
    WriteInputs();
    Write("files/\u00fcberblick.hlp", TextBytes("help"));  // names of the file system: UTF-8 here
    Write("files/\u00c4nderungen.txt", TextBytes("changes"));
    Write("files/help.hlp", TextBytes("help"));
#ifndef _WIN32
    // Natively the file names of a manifest in a code page are its bytes.
    Write("files/\xC4nderungen.txt", TextBytes("changes"));
#endif
    auto fnManifest = [](const std::string& strUe, const std::string& strAe, const std::string& strHelpSource) {
        return "[medium]\nsetup = src/setup.exe\ncode-page = 1252\n"
               "[destinations]\n0 = Velmopi | -1 |\n"
               "[groups]\nProgramm = Programmdateien f" + strUe + "r Sie | | 1 | 1 | 0\n"
               "[targets]\n" + strUe + "berblick.hlp = 0 | 0 | 0 | " + strUe + "berblick | |\n"
               "[archive DATA.Z01]\ngroup = Programm\n"
               "member = files/" + strAe + "nderungen.txt | 0 | stored | Notiz " + strUe + "ber\n"
               "[file " + strUe + "berblick.hlp]\ngroup = Programm\nsource = " + strHelpSource + "\n";
    };
    const struct
    {
        const char* pszCase;
        std::string strManifest;
    } cases[] = {
        {"utf-8", fnManifest("\u00fc", "\u00c4", "files/\u00fcberblick.hlp")},
        {"utf-8 with a byte order mark", "\xEF\xBB\xBF" + fnManifest("\u00fc", "\u00c4", "files/\u00fcberblick.hlp")},
        // Its file names are the system's: give the help file by an ASCII name.
        {"code page 1252", fnManifest("\xFC", "\xC4", "files/help.hlp")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        Write("medium.txt", TextBytes(c.strManifest));
        CRunResult build = Run("--quiet build " + Quote(PathOf("medium.txt")) + " " + Quote(PathOf("out")));
        ASSERT_EQ(0, build.m_nStatus) << build.m_strErr;
        const std::string strProfile = ReadText(PathOf("out/setup.ini"));
        EXPECT_NE(std::string::npos, strProfile.find("\r\nProgramm=Programmdateien f\xFCr Sie||1|1|0\r\n")) << strProfile;
        EXPECT_NE(std::string::npos, strProfile.find("\r\n\xFC" "berblick.hlp=0|0|0|\xFC" "berblick||\r\n")) << strProfile;
        EXPECT_NE(std::string::npos, strProfile.find("\r\n\xFC" "berblick.hlp=4|0|1|1|0|\r\n")) << strProfile;
        EXPECT_EQ(TextBytes("help"), Read(PathOf("out/\u00fcberblick.hlp")));
        const std::string strArchive = ReadText(PathOf("out/DATA.Z01"));
        EXPECT_NE(std::string::npos, strArchive.find(std::string("\xC4nderungen.txt") + '\0'));
        EXPECT_NE(std::string::npos, strArchive.find(std::string("Notiz \xFC" "ber") + '\0'));
        fs::remove_all(PathOf("out"));
    }

    // What the code page cannot hold, or what no code page explains, is
    // refused with a way to give it.
    ExpectRefused("a character outside the code page", fnManifest("\u014d", "\u00c4", "files/\u00fcberblick.hlp"),
                  "line 7: \"Programmdateien f\u014dr Sie | | 1 | 1 | 0\" has a character that code page 1252 cannot "
                  "hold, the code page the setup program reads names in");
    ExpectRefused("a code page that is none", "[medium]\ncode-page = 1.44\n", "line 2: code-page must be the number");
#ifdef _WIN32
    ExpectRefused("another system's code page", "[medium]\ncode-page = 949\n",
                  "line 2: this mkmedia builds media for code page 1252, its system's; build a medium for code page 949 "
                  "on a system of that code page, or with the native mkmedia");
#else
    std::string strWithout = fnManifest("\u00fc", "\u00c4", "files/\u00fcberblick.hlp");
    strWithout.erase(strWithout.find("code-page = 1252\n"), 17);
    ExpectRefused("no code page", strWithout,
                  "line 6: \"Programmdateien f\u00fcr Sie | | 1 | 1 | 0\" is outside ASCII: give the code page of the "
                  "systems the medium is for, as code-page = N in [medium]");
#endif
}

// "uninstall": the group also installs the setup program and its profile (to
// destination 0) and the finishing program (to the system directory, shared),
// so that a removal leaves nothing behind.
TEST_F(MediumBuildTest, CleanUninstallShipsTheSetupProgramItsProfileAndTheFinisher)
{
    WriteInputs();
    Write("src/_iwdinst.exe", TextBytes("MZ stand-in for the finisher"));
    const struct
    {
        const char* pszOut;
        const char* pszDiskette;
        const char* pszFirstDirectory;
    } cases[] = {
        {"flat", "", "flat"},
        {"disks", "diskette-size = 100000\n", "disks/DISK01"},
    };
    for (const auto& c : cases) {
        Write("medium.txt",
              TextBytes(Manifest(std::string("uninstall = Program | src/_iwdinst.exe\n") + c.pszDiskette, kThirdDiskette)));
        CRunResult build = Run("build " + Quote(PathOf("medium.txt")) + " " + Quote(PathOf(c.pszOut)));
        ASSERT_EQ(0, build.m_nStatus) << c.pszOut << ": " << build.m_strErr;
        const std::string strFirst = PathOf(c.pszFirstDirectory);
        const std::string strProfile = strFirst + "/setup.ini";

        // Both are the files on diskette 1, each listed with its own size.
        EXPECT_EQ(std::to_string(fs::file_size(strFirst + "/setup.exe")) + "|0|1|1|0|",
                  ProfileValue(strProfile, "Program", "setup.exe"))
            << c.pszOut;
        EXPECT_EQ(std::to_string(fs::file_size(strProfile)) + "|0|1|1|0|",
                  ProfileValue(strProfile, "Program", "setup.ini"))
            << c.pszOut;
        const std::string strFinisher = ProfileValue(strProfile, "Program", "_iwdinst.exe");
        EXPECT_EQ(0u, strFinisher.find("28|0|1|")) << c.pszOut << ": " << strFinisher;
        EXPECT_EQ("|-3|", strFinisher.substr(strFinisher.size() - 4)) << c.pszOut << ": " << strFinisher;
        const std::string strDiskette = strFinisher.substr(7, strFinisher.size() - 11);
        const std::string strFinisherFile =
            c.pszDiskette[0] == '\0' ? strFirst + "/_iwdinst.exe"
                                     : PathOf(std::string(c.pszOut) + "/DISK0" + strDiskette + "/_iwdinst.exe");
        EXPECT_EQ(TextBytes("MZ stand-in for the finisher"), Read(strFinisherFile)) << c.pszOut;
        int nSetupCopies = 0;
        for (const auto& entry : fs::recursive_directory_iterator(PathOf(c.pszOut)))
            nSetupCopies += entry.path().filename() == "setup.exe" ? 1 : 0;
        EXPECT_EQ(1, nSetupCopies) << c.pszOut;
    }
}

TEST_F(MediumBuildTest, RefusesAnUninstallerItCannotShip)
{
    WriteInputs();
    Write("src/_iwdinst.exe", TextBytes("MZ stand-in for the finisher"));
    const struct
    {
        const char* pszLine;
        const char* pszMessage;
    } cases[] = {
        {"uninstall = Nope | src/_iwdinst.exe\n", "line 4: [file setup.exe]: group \"Nope\" is not in [groups]"},
        {"uninstall = Program | src/none.exe\n", "line 4: uninstall: not found: "},
        {"uninstall = Program\n", "uninstall needs the group"},
    };
    for (const auto& c : cases)
        ExpectRefused(c.pszLine, Manifest(c.pszLine), c.pszMessage);
}
