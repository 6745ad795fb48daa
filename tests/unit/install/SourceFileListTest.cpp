// The file list read from a profile: its records, their install order and
// the progress total of the selected ones.
#include "CFilePath.h"
#include "CGroupMap.h"
#include "CSourceFileList.h"
#include "InstallTestSupport.h"

#include <string>

namespace {

std::string Order(const CSourceFileList& files)
{
    std::string strOrder;
    POSITION position = files.GetHeadPosition();
    while (position != nullptr)
        strOrder += std::string(static_cast<const CSourceFile*>(files.GetNext(position))->m_strSourceName) + " ";
    return strOrder;
}

} // namespace

using SourceFileListTest = CTestDirectoryTest;

TEST_F(SourceFileListTest, LoadsEveryGroupsSectionInDisketteOrder)
{
    const CFilePath profile(InDir("setup.ini"));
    WriteBytes(profile.GetPath(),
               "[groups]\r\nMain=a|b|1|1|1\r\nExtra=|||0|0\r\nEmpty=|||1|1\r\n"
               "[Main]\r\nR1=100|1|3|2|-1|text\r\nR2=200|0|1|1|5\r\nR3=300|1|2|-1|7\r\nR4=400|1|1|1\r\n"
               "[Extra]\r\nX=1000|0|1|1|0\r\n");
    CGroupMap groups;
    groups.Load(profile);
    CSourceFileList files;
    files.LoadAll(profile, groups);

    // Groups in their order (Extra before Main); within diskette 1 the
    // record marked last (R3) follows the others, which keep their order.
    EXPECT_EQ(Order(files), "X R2 R4 R3 R1 ");

    const CSourceFile* pR1 = static_cast<const CSourceFile*>(files.GetTail());
    EXPECT_EQ(pR1->m_nSize, 100);
    EXPECT_EQ(pR1->m_nType, 1);
    EXPECT_EQ(pR1->m_nFileCount, 3);
    EXPECT_EQ(pR1->m_nDisk, 2);
    EXPECT_FALSE(pR1->m_bLastOnDisk);
    EXPECT_EQ(pR1->m_nDestination, -1);
    EXPECT_STREQ(pR1->m_strExtra, "text");
    EXPECT_EQ(pR1->m_pGroup, groups.Lookup("Main"));

    // R4 lacks the destination: the file is not copied; R3 is diskette 1, last.
    POSITION position = files.GetHeadPosition();
    files.GetNext(position);
    files.GetNext(position);
    const CSourceFile* pR4 = static_cast<const CSourceFile*>(files.GetNext(position));
    const CSourceFile* pR3 = static_cast<const CSourceFile*>(files.GetNext(position));
    EXPECT_EQ(pR4->m_nDestination, -1);
    EXPECT_EQ(pR3->m_nDisk, 1);
    EXPECT_TRUE(pR3->m_bLastOnDisk);

    // The total counts only what the selected groups hold.
    EXPECT_EQ(files.GetTotalSize(), 0);
    groups.SelectByType(1);
    EXPECT_EQ(files.GetTotalSize(), 1000);
    groups.SelectByType(4);
    EXPECT_EQ(files.GetTotalSize(), 2000);
}
