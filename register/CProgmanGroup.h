// CProgmanGroup: program groups and items kept by Program Manager, over a DDE
// conversation with the service and topic "PROGMAN" that opens at the first
// command and stays open until the object ends. Program Manager is started
// ("progman.exe") when it does not answer, at most once per object.
//
// Item commands act on Program Manager's active group, so they are sent only
// after [CreateGroup] has made this install's group the active one; and a
// group is only ever deleted when its name names a group of its own (never
// the empty name, which Program Manager may take for the whole Programs
// folder).
#pragma once

#include "CDdeClient.h"

class CProgmanGroup
{
public:
    CProgmanGroup() = default;
    virtual ~CProgmanGroup();  // ends the conversation and the DDE instance
    CProgmanGroup(const CProgmanGroup&) = delete;
    CProgmanGroup& operator=(const CProgmanGroup&) = delete;

    // [CreateGroup], [ReplaceItem], then [AddItem] with the command line (the
    // target path, quoted when it holds a blank or a tab, then the
    // arguments), the title, the icon file (the command line when none), the
    // icon index, nXPosition, y position 1 for show types 2 and 6 (else 0).
    // lpszArguments and lpszIconFile may be null. TRUE when the item was added.
    virtual BOOL AddItem(LPCTSTR lpszGroup, LPCTSTR lpszTargetPath, LPCTSTR lpszArguments, LPCTSTR lpszTitle,
                         LPCTSTR lpszIconFile, int nIconIndex, int nXPosition, int nShowType);
    // [CreateGroup], then [DeleteItem].
    virtual BOOL DeleteItem(LPCTSTR lpszGroup, LPCTSTR lpszTitle);
    // [DeleteGroup]; the second argument is not used.
    virtual BOOL DeleteGroup(LPCTSTR lpszGroup, LPCTSTR lpszUnused = nullptr);

    // Connects unless connected, starting Program Manager once when
    // bMayStart allows it; TRUE when connected.
    BOOL EnsureProgman(BOOL bMayStart);

    // The commands, exactly as Program Manager reads them; TRUE when the
    // execute transaction succeeded.
    BOOL CmdCreateGroup(LPCTSTR lpszGroup);
    BOOL CmdDeleteGroup(LPCTSTR lpszGroup);
    BOOL CmdReplaceItem(LPCTSTR lpszTitle);
    BOOL CmdDeleteItem(LPCTSTR lpszTitle);
    BOOL CmdAddItem(LPCTSTR lpszCommandLine, LPCTSTR lpszTitle, LPCTSTR lpszIconFile, int nIconIndex,
                    int nXPosition, int nYPosition, LPCTSTR lpszDefaultDirectory, LPCTSTR lpszHotKey,
                    int nMinimize);

    // TRUE when deleting the group of this name can only remove a group of
    // its own: a name that is not empty and has no empty, "." or ".." part
    // and no drive.
    static BOOL IsOwnGroupName(LPCTSTR lpszGroup);
    // The command line of an item: the target path (in double quotes when it
    // holds a blank or a tab), then a blank and the arguments when given.
    static CString MakeCommandLine(LPCTSTR lpszTargetPath, LPCTSTR lpszArguments);

protected:
    CDdeClient m_dde;
    BOOL m_bConnected = FALSE;

private:
    BOOL m_bProgmanStarted = FALSE;
};
