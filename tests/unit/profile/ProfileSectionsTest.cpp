// The sections of the install profile loaded from real INI files, the
// destinations resolved, and the sections saved back as the install log
// holds them.
#include "CDestinationMap.h"
#include "CDisketteArray.h"
#include "CGroupMap.h"
#include "CInstallProfileException.h"
#include "CProfileImage.h"
#include "CProfileSection.h"
#include "CTargetMap.h"
#include "LoadProfileSections.h"
#include "ProfileFixture.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Set as the path of destination 0 after a load, since the profiles here give that record only a
// name.
const char kInstallFolder[] = "C:\\PLUG\\Velmopi\\";

// No [destinations] section, an empty one, and only a section of another name: each load throws
// PROFILE_NO_DESTINATIONS.
TEST(DestinationsLoad, WithoutKeysTheProfileIsIncomplete)
{
    CProfileFixture fixture;
    const char* kProfiles[] = {
        "[groups]\nMain=a|b|1|1|1\n[targets]\nX.EXE=0|0|0|X|||\n",
        "[destinations]\n[groups]\nMain=a|b|1|1|1\n",
        "[Destinations2]\n0=Velmopi\n",
    };
    int nProfile = 0;
    for (const char* pszProfile : kProfiles) {
        SCOPED_TRACE(pszProfile);
        CString strName;
        strName.Format("p%d.ini", nProfile++);
        const CFilePath file = fixture.Write(strName, pszProfile);
        CDestinationMap destinations;
        EXPECT_EQ(PROFILE_NO_DESTINATIONS, ErrorCodeOf<CInstallProfileException>([&] { destinations.Load(file); }));
        // Three records remain after the failed load, the same number whatever the profile held.
        EXPECT_EQ(3, destinations.GetCount());
    }
    CDestinationMap destinations;
    // A file that does not exist fails with the same code.
    EXPECT_EQ(PROFILE_NO_DESTINATIONS,
              ErrorCodeOf<CInstallProfileException>([&] { destinations.Load(fixture.PathOf("missing.ini")); }));
}

TEST(DestinationsLoad, ProfileErrorsCarryTheProfileTexts)
{
    // Both codes load the same short and long texts into g_strErrorShort and g_strErrorLong.
    for (int nCode : {PROFILE_NO_DESTINATIONS, PROFILE_UNRESOLVED_DESTINATIONS}) {
        CInstallProfileException e(nCode);
        e.LoadErrorText();
        EXPECT_STREQ("Incomplete or missing profile.", g_strErrorShort);
        EXPECT_STREQ("The profile that holds application install information is missing or "
                     "damaged. Possible causes:\r\n\r\n- damaged diskette 1\r\n- possible "
                     "diskette alignment or hardware problem\r\n- insufficient disk space",
                     g_strErrorLong);
    }
}

// What one destination holds after loading and resolving.
struct DestinationExpected {
    short nId;
    const char* pszName;
    short nParent;
    const char* pszPath;  // after ResolveAll with destination 0 set
};

// One profile to load, a description for the trace, and the records to check; records not listed
// go unchecked.
struct DestinationCase {
    const char* pszWhat;
    const char* pszProfile;
    std::vector<DestinationExpected> expected;
};

TEST(DestinationsLoad, RecordsResolveFromTheirParents)
{
    // The cases show that a child may come before its parent, a path of its own wins over the
    // parent's and passes to the children, a missing final backslash is added, a value without '|'
    // has parent -1 and no path, key 65535 wraps to id -1, and a repeated key loads its first
    // value.
    const DestinationCase kCases[] = {
        {"a child listed before its parent",
         "[destinations]\n2=Sub|1\n1=Dvi|0\n0=Velmopi\n",
         {{1, "Dvi", 0, "C:\\PLUG\\Velmopi\\Dvi\\"}, {2, "Sub", 1, "C:\\PLUG\\Velmopi\\Dvi\\Sub\\"}}},
        {"a path of its own beside a parent",
         "[destinations]\n0=Velmopi\n1=Fonts|0|D:\\FONTS\\\n2=Sub|1|\n",
         {{1, "Fonts", 0, "D:\\FONTS\\"}, {2, "Sub", 1, "D:\\FONTS\\Sub\\"}}},
        {"a path without its final backslash",
         "[destinations]\n0=Velmopi\n1=Fonts|-1|D:\\FONTS\n",
         {{1, "Fonts", -1, "D:\\FONTS\\"}}},
        {"a value without separators",
         "[destinations]\n0=Velmopi\n5=Lonely\n",
         {{5, "Lonely", -1, ""}}},
        {"key 65535 is id -1",
         "[destinations]\n0=Velmopi\n65535=Odd|0\n",
         {{-1, "Odd", 0, "C:\\PLUG\\Velmopi\\Odd\\"}}},
        {"predefined ids replaced",
         "[destinations]\n0=Velmopi\n-2=Win|-1|\n-3=|-1|E:\\SYS\\\n3=Fonts|-2\n",
         {{-2, "Win", -1, ""}, {-3, "", -1, "E:\\SYS\\"}}},
        // The platform answers a key with its first line in the section, so a
        // repeated id loads the first value again.
        {"a repeated id",
         "[destinations]\n0=Velmopi\n1=First|0\n1=Second|0\n",
         {{1, "First", 0, "C:\\PLUG\\Velmopi\\First\\"}}},
    };
    CProfileFixture fixture;
    int nCase = 0;
    for (const DestinationCase& test : kCases) {
        SCOPED_TRACE(test.pszWhat);
        CString strName;
        strName.Format("d%d.ini", nCase++);
        CDestinationMap destinations;
        destinations.Load(fixture.Write(strName, test.pszProfile));
        // Set after Load, since the 0 record gives only the name Velmopi.
        destinations.SetPath(0, kInstallFolder);
        // Destination 3 of one case names -2, whose path the profile took away.
        const int nError = ErrorCodeOf<CInstallProfileException>([&] { destinations.ResolveAll(); });
        // Only the predefined-ids case defines destination 3, whose parent -2 was given an empty
        // path, so only that case throws and every other resolves fully.
        EXPECT_EQ(destinations.Lookup(3) != nullptr ? PROFILE_UNRESOLVED_DESTINATIONS : -1, nError);
        for (const DestinationExpected& expected : test.expected) {
            SCOPED_TRACE(expected.nId);
            const CDestination* pDestination = destinations.Lookup(expected.nId);
            ASSERT_NE(nullptr, pDestination);
            EXPECT_STREQ(expected.pszName, pDestination->m_strName);
            EXPECT_EQ(expected.nParent, pDestination->m_nParent);
            EXPECT_STREQ(expected.pszPath, destinations.GetPath(expected.nId));
        }
    }
}

// A cycle of two, a record that is its own parent, an unknown parent, and a chain that ends at a
// record with parent -1 and no path: each leaves a destination unresolved, so ResolveAll throws
// PROFILE_UNRESOLVED_DESTINATIONS.
TEST(DestinationsResolve, UnreachableParentsEndInCodeOne)
{
    const char* kProfiles[] = {
        "[destinations]\n0=Velmopi\n2=A|3\n3=B|2\n",   // each other's parent
        "[destinations]\n0=Velmopi\n2=A|2\n",          // its own parent
        "[destinations]\n0=Velmopi\n2=A|9\n",          // no such parent
        "[destinations]\n0=Velmopi\n2=A|1\n1=B|-2\n-2=|-1|\n",  // a parent without a path
    };
    CProfileFixture fixture;
    int nProfile = 0;
    for (const char* pszProfile : kProfiles) {
        SCOPED_TRACE(pszProfile);
        CString strName;
        strName.Format("r%d.ini", nProfile++);
        CDestinationMap destinations;
        destinations.Load(fixture.Write(strName, pszProfile));
        destinations.SetPath(0, kInstallFolder);
        EXPECT_EQ(PROFILE_UNRESOLVED_DESTINATIONS, ErrorCodeOf<CInstallProfileException>([&] { destinations.ResolveAll(); }));
    }
}

// A path is taken whole however long its record; one beyond the path limit
// (with the final backslash it gets) would be some other directory if cut:
// the profile is refused instead.
TEST(DestinationsLoad, PathsLoadWholeUpToThePathLimit)
{
    // The length counts the whole field, "C:\" and any final backslash included; a path without
    // one grows by one when it is added. So 259 with a backslash and 258 without both end at 259
    // characters and load, while 260 with one, 259 without (260 once the backslash is added) and
    // 400 are refused.
    const struct {
        int nLength;          // of the path field
        bool bFinalBackslash;
        bool bTaken;
    } kCases[] = {{259, true, true}, {258, false, true}, {260, true, false}, {259, false, false}, {400, true, false}};
    CProfileFixture fixture;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nLength);
        // For 259 with a backslash: 259 - 3 - 1 = 255 letters, and "C:\" plus 255 plus "\" makes
        // 259.
        const int nFill = c.nLength - 3 - (c.bFinalBackslash ? 1 : 0);
        const CString strPath = "C:\\" + CString('d', nFill) + (c.bFinalBackslash ? "\\" : "");
        // Each round rewrites the same file.
        const CFilePath file = fixture.Write("long.ini", "[destinations]\n0=Velmopi|-1|" + strPath + "\n");
        CDestinationMap destinations;
        if (c.bTaken) {
            destinations.Load(file);
            // A path stored without its final backslash comes back with one.
            EXPECT_STREQ(c.bFinalBackslash ? strPath : strPath + "\\", destinations.GetPath(0));
        } else {
            EXPECT_EQ(PROFILE_UNRESOLVED_DESTINATIONS,
                      ErrorCodeOf<CInstallProfileException>([&] { destinations.Load(file); }));
            // A refused path leaves no record 0 at all, not even a shortened one.
            EXPECT_EQ(nullptr, destinations.Lookup(0));
        }
    }
}

TEST(TargetsLoad, KeysDifferingInCaseAreOneTargetAndFieldsLandInPlace)
{
    CProfileFixture fixture;
    // Fields in order: icon index, number, minimized flag, title, arguments, icon file, installed
    // path.
    const CFilePath file = fixture.Write("t.ini",
                                         "[targets]\n"
                                         "Viewer.EXE=65535|7|0|Dvi Viewer|/s x|icons\\v.ico|\n"
                                         "VIEWER.exe=1|2|1|Second|/a|v.ico|\n"
                                         "Short.TXT=3\n");
    CTargetMap targets;
    targets.Load(file);
    // The two Viewer keys differ only in case and make one target, so with Short.TXT there are
    // two.
    ASSERT_EQ(2, targets.GetCount());
    // The later key names the record. Keys compare without case on the
    // platform too, which answers both with the first line's value.
    const CTarget* pViewer = targets.Lookup("viewer.exe");
    ASSERT_NE(nullptr, pViewer);
    // The name comes from the later key, but the fields come from the first line's value, since
    // the platform answers both keys with that line.
    EXPECT_STREQ("VIEWER.exe", pViewer->m_strName);
    // 65535 in the icon field reads as -1.
    EXPECT_EQ(-1, pViewer->m_nIconIndex);
    EXPECT_EQ(7, pViewer->m_nNumber);
    EXPECT_FALSE(pViewer->m_bMinimized);
    EXPECT_STREQ("Dvi Viewer", pViewer->m_strTitle);
    EXPECT_STREQ("/s x", pViewer->m_strArguments);
    EXPECT_STREQ("icons\\v.ico", pViewer->m_strIconFile);
    EXPECT_STREQ("", pViewer->m_installedPath.GetPath());

    const CTarget* pShort = targets.Lookup("SHORT.TXT");
    ASSERT_NE(nullptr, pShort);
    EXPECT_EQ(3, pShort->m_nIconIndex);
    // A value holding only the icon index leaves every other field zero or empty.
    EXPECT_EQ(0, pShort->m_nNumber);  // fields the record lacks
    EXPECT_FALSE(pShort->m_bMinimized);
    EXPECT_STREQ("", pShort->m_strTitle);
}

TEST(GroupsLoad, FlagsDecideTheSelectionOfEachSetupType)
{
    CProfileFixture fixture;
    // Fields: first text, second text, then three flags.
    const CFilePath file = fixture.Write("g.ini",
                                         "[groups]\n"
                                         "Main=Program|The viewer|1|1|1\n"
                                         "Fonts=Fonts||0|1|0\n"
                                         "Help=|x|0|0|7\n"
                                         "Bare=\n");
    CGroupMap groups;
    groups.Load(file);
    ASSERT_EQ(4, groups.GetCount());
    const CGroup* pMain = groups.Lookup("Main");
    ASSERT_NE(nullptr, pMain);
    EXPECT_STREQ("Program", pMain->m_strFirstText);
    EXPECT_STREQ("The viewer", pMain->m_strSecondText);
    EXPECT_STREQ("x", groups.Lookup("Help")->m_strSecondText);

    // Type 1 selects the groups whose first flag is set, 2 the second and 3 the third (any nonzero
    // value counts, as Help's 7 shows), 4 every group whatever its flags, and 0 and 5 none.
    const struct {
        int nType;
        std::vector<const char*> selected;
    } kTypes[] = {
        {0, {}},
        {1, {"Main"}},
        {2, {"Fonts", "Main"}},
        {3, {"Help", "Main"}},
        {4, {"Bare", "Fonts", "Help", "Main"}},
        {5, {}},
    };
    for (const auto& type : kTypes) {
        SCOPED_TRACE(type.nType);
        // Set before each call, so each row also shows that SelectByType clears a selection it
        // does not make itself.
        groups.Lookup("Bare")->m_bSelected = TRUE;  // a previous choice is overridden
        groups.SelectByType(type.nType);
        std::vector<const char*> selected;
        for (const char* pszName : {"Bare", "Fonts", "Help", "Main"})
            if (groups.Lookup(pszName)->m_bSelected)
                selected.push_back(pszName);
        EXPECT_EQ(type.selected.size(), selected.size());
        // Both lists follow the order Bare, Fonts, Help, Main, so they compare entry by entry.
        for (size_t n = 0; n < selected.size() && n < type.selected.size(); n++)
            EXPECT_STREQ(type.selected[n], selected[n]);
    }
}

TEST(DiskettesLoad, OnlyDiskettesNumberedInDigitsGetLabels)
{
    CProfileFixture fixture;
    // Keys 1, 003 and 0 are taken; A, -1, 2b and 32769 are refused.
    const CFilePath file = fixture.Write("k.ini",
                                         "[diskettes]\n"
                                         "1=Disk One|first\n"
                                         "003=Disk Three\n"
                                         "A=Letter\n"
                                         "-1=Negative\n"
                                         "2b=Suffix\n"
                                         "32769=Too far\n"
                                         "0=|empty label\n");
    CDisketteArray diskettes;
    diskettes.Load(file);
    // The size runs from diskette 0 to the highest number, 3, so it is 4 although only three keys
    // loaded.
    EXPECT_EQ(4, diskettes.GetSize());
    const struct {
        int nDiskette;
        const char* pszLabel;
    } kLabels[] = {{0, ""}, {1, "Disk One"}, {2, ""}, {3, "Disk Three"}, {4, ""}, {-1, ""},
                   {32769, ""}};
    // Numbers without an entry, inside the array or outside it, give an empty label; diskette 0
    // has an entry, but its label before the '|' is empty.
    for (const auto& label : kLabels)
        EXPECT_STREQ(label.pszLabel, diskettes.GetLabel(label.nDiskette)) << label.nDiskette;
    // The text after the '|' is kept as the second text.
    EXPECT_STREQ("first", static_cast<const CDisketteInfo*>(diskettes[1])->m_strSecondText);
    // A gap in the numbering is a null entry.
    EXPECT_EQ(nullptr, diskettes[2]);
}

TEST(ProfileLoad, SectionsLoadInTheirOrderAndAGroupMayLackItsSection)
{
    CProfileFixture fixture;
    const CFilePath file = fixture.Write("full.ini",
                                         "[diskettes]\n1=Disk 1\n"
                                         "[targets]\nViewer.exe=0|0|0|Viewer|||\n"
                                         "[groups]\nMain=a|b|1|1|1\nExtra=c|d|0|1|0\n"
                                         "[Main]\nVIEWER.EXE=100|0|1|1|0|\n"
                                         "[destinations]\n0=Velmopi\n");
    CDestinationMap destinations;
    CGroupMap groups;
    CTargetMap targets;
    CDisketteArray diskettes;
    std::vector<CString> steps;
    // The first callback runs where the file list is loaded, the second after each step; diskettes
    // counts 2 because numbers 0 and 1 make the array.
    LoadProfileSections(
        file, destinations, groups, targets, diskettes,
        [&] {
            steps.push_back("file list");
            // What the file list walks: a section for every group, or none.
            EXPECT_EQ(2, groups.GetCount());
            EXPECT_EQ(1u, KeysOf(file, "Main").size());
            // Extra has no section of its own, and loading goes on regardless.
            EXPECT_TRUE(KeysOf(file, "Extra").empty());
        },
        [&] {
            CString strStep;
            strStep.Format("%d %d %d %d", destinations.GetCount(), groups.GetCount(),
                           targets.GetCount(), diskettes.GetSize());
            steps.push_back(strStep);
        });
    // Destinations, groups and targets load first, then the file list, then the diskettes,
    // whatever the order of sections in the file; destinations count 4, the three present after
    // any load plus destination 0.
    EXPECT_EQ((std::vector<CString>{"4 0 0 0", "4 2 0 0", "4 2 1 0", "file list", "4 2 1 0",
                                    "4 2 1 2"}),
              steps);
}

TEST(ProfileLoad, NothingLoadsAfterMissingDestinations)
{
    CProfileFixture fixture;
    const CFilePath file = fixture.Write("nodest.ini", "[groups]\nMain=a|b|1|1|1\n");
    CDestinationMap destinations;
    CGroupMap groups;
    CTargetMap targets;
    CDisketteArray diskettes;
    int nSteps = 0;
    EXPECT_EQ(PROFILE_NO_DESTINATIONS, ErrorCodeOf<CInstallProfileException>([&] {
                  LoadProfileSections(file, destinations, groups, targets, diskettes,
                                      [&] { nSteps++; }, [&] { nSteps++; });
              }));
    // A profile without destinations stops the load before either callback runs and before any
    // group is read.
    EXPECT_EQ(0, nSteps);
    EXPECT_EQ(0, groups.GetCount());
}

// Saves the collections' records into the file, in one write of its image.
template <class... TCollections>
void SaveInto(const CFilePath& file, const TCollections&... collections)
{
    // Loading the existing file first keeps every line the collections do not write.
    CProfileImage image;
    ASSERT_TRUE(image.Load(file));
    // Each collection's Save hands its records to this function, which sets them in the image; the
    // single Save below writes them all at once.
    const FnSaveRecord fnImage = [&image](LPCTSTR lpszSection, const CString& strKey, const CString& strValue) {
        image.SetValue(lpszSection, strKey, strValue);
    };
    (collections.Save(fnImage), ...);
    ASSERT_TRUE(image.Save());
}

// The three sections as the log holds them, written over an earlier log.
TEST(SectionsSave, ALogWrittenTwiceUpdatesInPlaceAndKeepsOldKeys)
{
    CProfileFixture fixture;
    // An earlier log with destinations 7 and 1, an old target and a [Main] section of files.
    const CFilePath log = fixture.Write("Velmopi.log",
                                        "[Main]\nviewer.exe=0|1|0\n"
                                        "[destinations]\n7=Old|0|C:\\OLD\\\n1=Stale|0|C:\\STALE\\\n"
                                        "[targets]\nold.exe=0|0|0|Old|||C:\\OLD\\old.exe\n");
    CDestinationMap destinations;
    destinations.SetPath(0, kInstallFolder);
    destinations.SetNameParent(1, "Dvi", 0);
    destinations.ResolveAll();
    CGroupMap groups;
    groups.LoadRecord("Main", "Program|Viewer|1|1|0");
    groups.LoadRecord("Extra", "||0|0|1");
    CTargetMap targets;
    targets.LoadRecord("Viewer.EXE", "2|5|1|Dvi Viewer|/s||");
    targets.LoadRecord("Help.HLP", "0|0|0|Help|||");  // never installed
    targets.Lookup("viewer.exe")->m_installedPath = "C:\\PLUG\\Velmopi\\Viewer.EXE";

    SaveInto(log, destinations, groups, targets);

    // Keys already present keep their place and new ones follow: 7 and 1 stay where they were, 0
    // is added.
    EXPECT_EQ((std::vector<CString>{"7", "1", "0"}), KeysOf(log, "destinations"));
    const CString strText = fixture.Read(log);
    // Destination 0 was only given a path, so its name field is empty and its parent is -1.
    EXPECT_STREQ("|-1|C:\\PLUG\\Velmopi\\", RawValueOf(strText, "destinations", "0"));
    EXPECT_STREQ("Dvi|0|C:\\PLUG\\Velmopi\\Dvi\\", RawValueOf(strText, "destinations", "1"));
    // Destination 7 is not in the map and keeps its old value.
    EXPECT_STREQ("Old|0|C:\\OLD\\", RawValueOf(strText, "destinations", "7"));
    // The new [groups] section lists Extra before Main, the order in which the save wrote them.
    EXPECT_EQ((std::vector<CString>{"Extra", "Main"}), KeysOf(log, "groups"));
    EXPECT_STREQ("Program|Viewer|1|1|0", RawValueOf(strText, "groups", "Main"));
    EXPECT_STREQ("||0|0|1", RawValueOf(strText, "groups", "Extra"));
    // Help.HLP has no installed path and is not written; Viewer.EXE is saved under the key
    // viewer.exe, after the old key.
    EXPECT_EQ((std::vector<CString>{"old.exe", "viewer.exe"}), KeysOf(log, "targets"));
    EXPECT_STREQ("2|5|1|Dvi Viewer|/s||C:\\PLUG\\Velmopi\\Viewer.EXE",
                 RawValueOf(strText, "targets", "viewer.exe"));
    // None of the three collections writes [Main], so its line stays as it was.
    EXPECT_STREQ("0|1|0", RawValueOf(strText, "Main", "viewer.exe"));

    // The uninstaller reads the same records back from the log.
    CDestinationMap loaded;
    loaded.Load(log);
    EXPECT_STREQ("C:\\PLUG\\Velmopi\\Dvi\\", loaded.GetPath(1));
    // Record -2 exists although the log holds no such key.
    EXPECT_NE(nullptr, loaded.Lookup(-2));
    CTargetMap loadedTargets;
    loadedTargets.Load(log);
    EXPECT_STREQ("C:\\PLUG\\Velmopi\\Viewer.EXE",
                 loadedTargets.Lookup("VIEWER.EXE")->m_installedPath.GetPath());
}

// An install into a deep folder: records longer than the first read buffer
// are saved whole and read back whole, so the uninstaller finds every path.
TEST(SectionsSave, LongRecordsAreSavedAndLoadedBackWhole)
{
    CProfileFixture fixture;
    const CFilePath log = fixture.PathOf("Velmopi.log");
    // 3 + 230 + 1 + 7 + 1 = 242 characters, so the values below reach 253 (destination 0), 256
    // (destination 1) and 363 (the target) characters.
    const CString strFolder = "C:\\" + CString('d', 230) + "\\Velmopi\\";
    CDestinationMap destinations;
    // Naming destination 0 makes its record start with Velmopi|-1|, not with the empty name
    // written when only a path is set.
    destinations.SetNameParent(0, "Velmopi", -1);
    destinations.SetPath(0, strFolder);
    destinations.SetNameParent(1, "Fonts", 0);
    destinations.ResolveAll();
    CTargetMap targets;
    targets.LoadRecord("Viewer.EXE", "0|0|0|" + CString('t', 100) + "|/s||");
    targets.Lookup("viewer.exe")->m_installedPath = strFolder + "Viewer.EXE";

    SaveInto(log, destinations, targets);

    const CString strText = fixture.Read(log);
    const CString strTarget = "0|0|0|" + CString('t', 100) + "|/s||" + strFolder + "Viewer.EXE";
    EXPECT_STREQ("Velmopi|-1|" + strFolder, RawValueOf(strText, "destinations", "0"));
    EXPECT_STREQ("Fonts|0|" + strFolder + "Fonts\\", RawValueOf(strText, "destinations", "1"));
    EXPECT_STREQ(strTarget, RawValueOf(strText, "targets", "viewer.exe"));

    CDestinationMap loaded;
    loaded.Load(log);
    EXPECT_STREQ(strFolder, loaded.GetPath(0));
    EXPECT_STREQ(strFolder + "Fonts\\", loaded.GetPath(1));
    CTargetMap loadedTargets;
    loadedTargets.Load(log);
    ASSERT_NE(nullptr, loadedTargets.Lookup("viewer.exe"));
    EXPECT_STREQ(strFolder + "Viewer.EXE", loadedTargets.Lookup("viewer.exe")->m_installedPath.GetPath());
    // The title, which comes before the path in the record, also arrives whole.
    EXPECT_STREQ(CString('t', 100), loadedTargets.Lookup("viewer.exe")->m_strTitle);
}

}  // namespace
