// The Program Manager commands as a DDE server receives them: a small server
// of the test's own, on a service name of its own, records every execute.
#include "CDdeClient.h"
#include "CProgmanGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A service name of this process's own: test programs may run side by side.
CString TestService()
{
    // For process 4242 this gives "VelmoTest4242", used as both service and topic when connecting.
    CString strService;
    strService.Format("VelmoTest%lu", GetCurrentProcessId());
    return strService;
}

// The server side of the conversation: records each execute command and
// answers it as told (accepted, or refused once its text begins as given).
class CRecordingServer
{
public:
    CRecordingServer()
    {
        // The static callback reaches the instance only through this pointer, so it is set before
        // DdeInitialize and only one server may be live at a time.
        s_pServer = this;
        // CBF_SKIP_ALLNOTIFICATIONS keeps registration and other notifications out of the
        // callback, leaving only connect and execute to handle.
        DdeInitializeA(&m_idInst, Callback, APPCLASS_STANDARD | CBF_SKIP_ALLNOTIFICATIONS, 0);
        m_hszService = DdeCreateStringHandleA(m_idInst, TestService(), CP_WINANSI);
        // Registering the service name is what lets a client's Connect find this server.
        DdeNameService(m_idInst, m_hszService, nullptr, DNS_REGISTER);
    }
    ~CRecordingServer()
    {
        // Teardown runs in reverse order of setup: name, string handle, then the instance.
        DdeNameService(m_idInst, m_hszService, nullptr, DNS_UNREGISTER);
        DdeFreeStringHandle(m_idInst, m_hszService);
        DdeUninitialize(m_idInst);
        s_pServer = nullptr;
    }

    std::vector<std::string> m_commands;
    std::vector<DWORD> m_sizes;  // bytes received, terminator included
    // Every command the tests send starts with '[', so the default prefix refuses nothing.
    std::string m_strRefusedPrefix = "-";

private:
    static HDDEDATA CALLBACK Callback(UINT uType, UINT, HCONV, HSZ, HSZ, HDDEDATA hData, ULONG_PTR, ULONG_PTR)
    {
        switch (uType)
        {
        case XTYP_CONNECT:
            // Any topic is accepted; the client uses the service name as its topic.
            return reinterpret_cast<HDDEDATA>(TRUE);
        case XTYP_EXECUTE:
        {
            // Called with no buffer, DdeGetData returns only the size of the data.
            const DWORD dwSize = DdeGetData(hData, nullptr, 0, 0);
            std::string strCommand(dwSize, '\0');
            // The buffer holds every received byte, terminator included.
            DdeGetData(hData, reinterpret_cast<BYTE*>(&strCommand[0]), dwSize, 0);
            s_pServer->m_sizes.push_back(dwSize);
            // Pushing c_str() drops the terminator, so m_commands keeps the text while m_sizes
            // keeps the byte count: "[ShowGroup(Velmo,1)]" is 20 characters and 21 bytes.
            s_pServer->m_commands.push_back(strCommand.c_str());
            // True when the text begins with the prefix; "[Refuse" is 7 characters and matches
            // "[Refuse]".
            const bool bRefused = strCommand.compare(0, s_pServer->m_strRefusedPrefix.size(),
                                                     s_pServer->m_strRefusedPrefix) == 0;
            // DDE_FNOTPROCESSED makes the client's execute fail; DDE_FACK makes it succeed.
            return reinterpret_cast<HDDEDATA>(bRefused ? DDE_FNOTPROCESSED : DDE_FACK);
        }
        default:
            return nullptr;
        }
    }

    static CRecordingServer* s_pServer;
    DWORD m_idInst = 0;
    HSZ m_hszService = nullptr;
};

CRecordingServer* CRecordingServer::s_pServer = nullptr;

// A Program Manager form whose conversation is with the recording server.
class CRecordedProgmanGroup : public CProgmanGroup
{
public:
    CRecordedProgmanGroup()
    {
        // The inherited conversation is pointed at the test server instead, so every command this
        // group sends is recorded.
        m_bConnected = m_dde.Initialize() && m_dde.Connect(TestService(), TestService());
    }
    BOOL IsConnected() const { return m_bConnected; }
};

TEST(DdeClient, SendsTheFormattedCommandWithItsTerminator)
{
    CRecordingServer server;
    CDdeClient client;
    ASSERT_TRUE(client.Initialize());
    ASSERT_TRUE(client.Connect(TestService(), TestService()));

    EXPECT_TRUE(client.ExecuteFormatted("[ShowGroup(%s,%d)]", "Velmo", 1));
    server.m_strRefusedPrefix = "[Refuse";
    EXPECT_FALSE(client.ExecuteFormatted("[Refuse]"));
    // Not sent: longer than 511 characters, or a second command in a value.
    EXPECT_FALSE(client.ExecuteFormatted("[DeleteItem (%s)]", std::string(500, 'x').c_str()));
    // The value would close the first command and open a second one.
    EXPECT_FALSE(client.ExecuteFormatted("[DeleteItem (%s)]", "x)][DeleteGroup(\"Accessories\")"));
    // Only the two well-formed commands reached the server; the rejected ones were never sent.
    ASSERT_EQ(server.m_commands, (std::vector<std::string>{ "[ShowGroup(Velmo,1)]", "[Refuse]" }));
    EXPECT_EQ(server.m_sizes, (std::vector<DWORD>{ 21, 9 }));

    EXPECT_TRUE(client.Disconnect());
    // After Disconnect the execute fails and nothing more arrives at the server.
    EXPECT_FALSE(client.ExecuteFormatted("[ShowGroup(Velmo,1)]"));
    EXPECT_EQ(server.m_commands.size(), 2u);
}

TEST(DdeClient, CommandMustBeOneBracketedCommand)
{
    // The table accepts exactly one command that opens with '[' and closes with its only ']', with
    // nothing before or after it.
    struct CCase
    {
        const char* pszCommand;
        BOOL bSingle;
    };
    const CCase cases[] = {
        { "[CreateGroup (\"Velmo\")]", TRUE },
        { "[AddItem (\"C:\\Program Files\\v.exe\",\"V\",,0,5,0,,,0)]", TRUE },
        { "[]", TRUE },
        { "", FALSE },
        { "[", FALSE },
        { "CreateGroup (\"Velmo\")", FALSE },
        { "[CreateGroup (\"Velmo\")] ", FALSE },
        { "[DeleteItem (a)][DeleteGroup(\"b\")]", FALSE },
        { "[DeleteItem (a]b)]", FALSE },
    };
    for (const CCase& testCase : cases)
        EXPECT_EQ(CDdeClient::IsSingleCommand(testCase.pszCommand), testCase.bSingle) << testCase.pszCommand;
}

TEST(ProgmanGroup, SendsTheCommandsExactly)
{
    CRecordingServer server;
    CRecordedProgmanGroup group;
    ASSERT_TRUE(group.IsConnected());

    // The command line keeps its arguments after the quoted path; an icon path of nullptr or "" is
    // replaced by the target path.
    EXPECT_TRUE(group.AddItem("Velmo", "C:\\Program Files\\Velmo\\viewer.exe", "/s doc.dvi", "Viewer",
                              "C:\\Velmo\\viewer.ico", 2, SW_SHOW, SW_SHOW));
    EXPECT_TRUE(group.AddItem("Velmo", "C:\\Velmo\\viewer.exe", nullptr, "Minimized", nullptr, 0,
                              SW_SHOWMINIMIZED, SW_SHOWMINIMIZED));
    EXPECT_TRUE(group.AddItem("Velmo", "C:\\Velmo\\viewer.exe", "", "Type 6", "", 1, SW_SHOW, SW_MINIMIZE));
    EXPECT_TRUE(group.DeleteItem("Velmo", "Viewer"));
    EXPECT_TRUE(group.DeleteGroup("Velmo", "ignored"));

    // Every item call first sends CreateGroup; AddItem then sends ReplaceItem with the bare item
    // name; DeleteGroup's second argument never appears.
    const std::vector<std::string> expected = {
        "[CreateGroup (\"Velmo\")]",
        "[ReplaceItem (Viewer)]",
        "[AddItem (\"C:\\Program Files\\Velmo\\viewer.exe\" /s doc.dvi,\"Viewer\",C:\\Velmo\\viewer.ico,2,5,0,,,0)]",
        "[CreateGroup (\"Velmo\")]",
        "[ReplaceItem (Minimized)]",
        "[AddItem (C:\\Velmo\\viewer.exe,\"Minimized\",C:\\Velmo\\viewer.exe,0,2,1,,,0)]",
        "[CreateGroup (\"Velmo\")]",
        "[ReplaceItem (Type 6)]",
        "[AddItem (C:\\Velmo\\viewer.exe,\"Type 6\",C:\\Velmo\\viewer.exe,1,5,1,,,0)]",
        "[CreateGroup (\"Velmo\")]",
        "[DeleteItem (Viewer)]",
        "[DeleteGroup(\"Velmo\")]",
    };
    EXPECT_EQ(server.m_commands, expected);
}

// Item commands act on the active group: when this install's group could not
// be made the active one, they would land in (or delete from) a group of the
// user's. A group name that is not a group of its own is never deleted.
TEST(ProgmanGroup, ItemCommandsOnlyFollowTheirOwnGroup)
{
    CRecordingServer server;
    CRecordedProgmanGroup group;
    ASSERT_TRUE(group.IsConnected());
    // With CreateGroup refused, the group cannot be made active.
    server.m_strRefusedPrefix = "[CreateGroup";

    EXPECT_FALSE(group.AddItem("Velmo", "C:\\Velmo\\viewer.exe", nullptr, "Viewer", nullptr, 0, 5, 5));
    EXPECT_FALSE(group.DeleteItem("Velmo", "Viewer"));
    for (const char* pszGroup : { "", ".", "..", "Velmo\\..", " . ", "C:\\Velmo" })
        EXPECT_FALSE(group.DeleteGroup(pszGroup)) << pszGroup;
    // Each item call sent its CreateGroup and then stopped; none of the DeleteGroup names produced
    // any command.
    EXPECT_EQ(server.m_commands, (std::vector<std::string>{ "[CreateGroup (\"Velmo\")]", "[CreateGroup (\"Velmo\")]" }));
}

TEST(ProgmanGroup, GroupNamesThatNameAGroupOfTheirOwn)
{
    // Accepted names include one backslash between two names; rejected ones are empty, made only
    // of dots and blanks, contain a ".." part, begin or end with a backslash, contain "//", or
    // start with a drive letter.
    struct CCase
    {
        const char* pszGroup;
        BOOL bOwn;
    };
    const CCase cases[] = {
        { "Velmo", TRUE },
        { "Velmo Dvi Plug-in", TRUE },
        { "Accessories\\Velmo", TRUE },
        { "v1.0", TRUE },
        { "", FALSE },
        { ".", FALSE },
        { "..", FALSE },
        { "...", FALSE },
        { " . ", FALSE },
        { "Velmo\\..", FALSE },
        { "..\\Velmo", FALSE },
        { "Velmo\\", FALSE },
        { "\\Velmo", FALSE },
        { "Velmo//x", FALSE },
        { "C:\\Velmo", FALSE },
        { "C:Velmo", FALSE },
    };
    for (const CCase& testCase : cases)
        EXPECT_EQ(CProgmanGroup::IsOwnGroupName(testCase.pszGroup), testCase.bOwn) << testCase.pszGroup;
}

// The path is quoted when it contains a blank or a tab; null or empty arguments add nothing, and
// any other arguments follow after one space.
TEST(ProgmanGroup, CommandLineQuotesAPathWithBlanks)
{
    struct CCase
    {
        const char* pszTarget;
        const char* pszArguments;
        const char* pszCommandLine;
    };
    const CCase cases[] = {
        { "C:\\Velmo\\viewer.exe", nullptr, "C:\\Velmo\\viewer.exe" },
        { "C:\\Velmo\\viewer.exe", "", "C:\\Velmo\\viewer.exe" },
        { "C:\\Velmo\\viewer.exe", "/s", "C:\\Velmo\\viewer.exe /s" },
        { "C:\\Program Files\\viewer.exe", nullptr, "\"C:\\Program Files\\viewer.exe\"" },
        { "C:\\Tab\there\\viewer.exe", "a b", "\"C:\\Tab\there\\viewer.exe\" a b" },
    };
    for (const CCase& testCase : cases)
        EXPECT_STREQ(CProgmanGroup::MakeCommandLine(testCase.pszTarget, testCase.pszArguments),
                     testCase.pszCommandLine);
}

}
