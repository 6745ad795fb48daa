/*
 * A DDE client that only sends execute commands. Calls go in this order: Initialize registers with
 * DDEML, Connect opens one conversation to a service and topic, and ExecuteFormatted builds a
 * command and sends it only when it is one bracketed command. Disconnect ends the conversation,
 * and the destructor uninitializes, which also ends any conversation still open.
 */
#include "CDdeClient.h"

#include "TextOperations.h"

#include <cstdarg>
#include <cstdio>

namespace
{
const DWORD s_dwExecuteTimeout = 1000;  // ms

// The client asks, it never serves: every notification is simply acknowledged.
HDDEDATA CALLBACK AcknowledgeEverything(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR)
{
    // A non-zero handle acknowledges each notification without acting on it.
    return reinterpret_cast<HDDEDATA>(1);
}
}

CDdeClient::~CDdeClient()
{
    Uninitialize();
}

BOOL CDdeClient::Initialize()
{
    if (!m_bInitialized)
        m_bInitialized = DdeInitializeA(&m_idInst, AcknowledgeEverything, 0, 0) == DMLERR_NO_ERROR;
    return m_bInitialized;
}

BOOL CDdeClient::Connect(LPCTSTR lpszService, LPCTSTR lpszTopic)
{
    if (!m_bInitialized)
        return FALSE;
    HSZ hszService = DdeCreateStringHandleA(m_idInst, lpszService, CP_WINANSI);
    HSZ hszTopic = DdeCreateStringHandleA(m_idInst, lpszTopic, CP_WINANSI);
    m_hConv = DdeConnect(m_idInst, hszService, hszTopic, nullptr);
    // The string handles are needed only for the DdeConnect call.
    DdeFreeStringHandle(m_idInst, hszTopic);
    DdeFreeStringHandle(m_idInst, hszService);
    return m_hConv != nullptr;
}

BOOL CDdeClient::Disconnect()
{
    if (m_hConv == nullptr || !DdeDisconnect(m_hConv))
        return FALSE;
    m_hConv = nullptr;
    return TRUE;
}

BOOL CDdeClient::ExecuteFormatted(LPCTSTR lpszFormat, ...)
{
    char szCommand[MAX_COMMAND + 1];
    va_list args;
    va_start(args, lpszFormat);
    // vsnprintf returns the full length it wanted to write, so a result above MAX_COMMAND means
    // the text was cut.
    const int nLength = vsnprintf(szCommand, sizeof szCommand, lpszFormat, args);
    va_end(args);
    // A cut command, or a value that closes the command and opens another,
    // would make the server do something this program never asked for.
    if (nLength < 0 || nLength > MAX_COMMAND || !IsSingleCommand(szCommand))
        return FALSE;
    if (m_hConv == nullptr)
        return FALSE;
    DWORD dwResult = 0;
    // nLength + 1 sends the terminating zero with the text, and the call waits at most
    // s_dwExecuteTimeout.
    return DdeClientTransaction(reinterpret_cast<BYTE*>(szCommand), static_cast<DWORD>(nLength + 1), m_hConv,
                                nullptr, CF_TEXT, XTYP_EXECUTE, s_dwExecuteTimeout, &dwResult)
           != nullptr;
}

void CDdeClient::Uninitialize()
{
    if (!m_bInitialized)
        return;
    DdeUninitialize(m_idInst);
    m_bInitialized = FALSE;
    m_idInst = 0;
    m_hConv = nullptr;
}

BOOL CDdeClient::IsSingleCommand(const CString& strCommand)
{
    const int nLength = strCommand.GetLength();
    if (nLength < 2 || strCommand[0] != '[')
        return FALSE;
    int nBrackets = 0;
    int nLast = 0;
    // Walks by NextCharIndex rather than byte by byte. For "[CreateGroup(A)]" it counts 2 brackets
    // and ends on ']', which is accepted; "[A()][B()]" counts 4 and is refused.
    for (int nIndex = 0; nIndex < nLength; nIndex = NextCharIndex(strCommand, nIndex))
    {
        if (strCommand[nIndex] == '[' || strCommand[nIndex] == ']')
            nBrackets++;
        nLast = nIndex;
    }
    return nBrackets == 2 && strCommand[nLast] == ']';
}
