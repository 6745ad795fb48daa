// CDdeClient: one client conversation of the DDE management library, enough
// to send execute commands to a server such as Program Manager.
#pragma once

#include "CString.h"
#include "Platform.h"

#include <ddeml.h>

class CDdeClient
{
public:
    enum
    {
        MAX_COMMAND = 511  // characters of one execute command
    };

    CDdeClient() = default;
    ~CDdeClient();  // Uninitialize
    CDdeClient(const CDdeClient&) = delete;
    CDdeClient& operator=(const CDdeClient&) = delete;

    // Creates the library instance once; TRUE when it exists.
    BOOL Initialize();
    // Opens the conversation with the service on the topic; TRUE when open.
    BOOL Connect(LPCTSTR lpszService, LPCTSTR lpszTopic);
    BOOL Disconnect();
    // Formats the command printf-style and sends it as one execute
    // transaction (1000 ms time-out); TRUE when the server accepted it. A
    // command longer than MAX_COMMAND, or one that would carry a second
    // bracketed command inside a value, is not sent.
    BOOL ExecuteFormatted(LPCTSTR lpszFormat, ...) FRAMEWORK_PRINTF(2, 3);
    // Ends the instance and with it any conversation.
    void Uninitialize();

    BOOL m_bInitialized = FALSE;
    DWORD m_idInst = 0;
    HCONV m_hConv = nullptr;

    // TRUE when the text is one command: "[" first, "]" last and no other
    // bracket between them (double-byte characters read whole).
    static BOOL IsSingleCommand(const CString& strCommand);
};
