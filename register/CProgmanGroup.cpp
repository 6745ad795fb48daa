/*
 * Drives Program Manager over a DDE conversation to add and delete items and to delete groups.
 * Each public call first makes sure the conversation is open through EnsureProgman, which may
 * start Program Manager once per object. Item calls then send CreateGroup so that the named group
 * is the active one the item commands act on. Group names are checked by IsOwnGroupName before a
 * group is deleted.
 */
#include "CProgmanGroup.h"

#include "TextOperations.h"

namespace
{
const char s_szProgman[] = "PROGMAN";

// A part of a group name that names no folder of its own: empty, or only dots
// and blanks (the system drops those at the end of a name, so "..." and ". ."
// would climb like "..").
BOOL IsEmptyOrDotsPart(const CString& strPart)
{
    // An empty part skips the loop and counts as empty.
    for (int nIndex = 0; nIndex < strPart.GetLength(); nIndex++)
    {
        if (strPart[nIndex] != '.' && strPart[nIndex] != ' ')
            return FALSE;
    }
    return TRUE;
}
}

CProgmanGroup::~CProgmanGroup()
{
    // Disconnect is only tried on an open conversation, but the instance is always ended.
    if (m_bConnected && m_dde.Disconnect())
        m_bConnected = FALSE;
    m_dde.Uninitialize();
}

BOOL CProgmanGroup::AddItem(LPCTSTR lpszGroup, LPCTSTR lpszTargetPath, LPCTSTR lpszArguments, LPCTSTR lpszTitle,
                            LPCTSTR lpszIconFile, int nIconIndex, int nXPosition, int nShowType)
{
    EnsureProgman(TRUE);
    if (!CmdCreateGroup(lpszGroup))
        return FALSE;
    // Its result does not stop the add.
    CmdReplaceItem(lpszTitle);
    const CString strCommandLine = MakeCommandLine(lpszTargetPath, lpszArguments);
    const CString strIconFile = lpszIconFile != nullptr && *lpszIconFile != '\0' ? CString(lpszIconFile)
                                                                                 : strCommandLine;
    // The y position is 1 only for a minimized show type, else 0.
    const int nYPosition = nShowType == SW_SHOWMINIMIZED || nShowType == SW_MINIMIZE ? 1 : 0;
    return CmdAddItem(strCommandLine, lpszTitle, strIconFile, nIconIndex, nXPosition, nYPosition, "", "", 0);
}

BOOL CProgmanGroup::DeleteItem(LPCTSTR lpszGroup, LPCTSTR lpszTitle)
{
    EnsureProgman(TRUE);
    return CmdCreateGroup(lpszGroup) && CmdDeleteItem(lpszTitle);
}

BOOL CProgmanGroup::DeleteGroup(LPCTSTR lpszGroup, LPCTSTR)
{
    // The name is checked before connecting, so a refused name never starts Program Manager.
    if (!IsOwnGroupName(lpszGroup))
        return FALSE;
    EnsureProgman(TRUE);
    return CmdDeleteGroup(lpszGroup);
}

BOOL CProgmanGroup::EnsureProgman(BOOL bMayStart)
{
    // Trace: the first connect fails, progman.exe is started, the loop tries again, and a second
    // failure returns FALSE because m_bProgmanStarted is now set.
    while (!m_bConnected)
    {
        if (m_dde.Initialize() && m_dde.Connect(s_szProgman, s_szProgman))
        {
            m_bConnected = TRUE;
            break;
        }
        // Without leave to start, or once started already, one failed connect is final.
        if (!bMayStart || m_bProgmanStarted)
            return FALSE;
        WinExec("progman.exe", SW_SHOW);
        m_bProgmanStarted = TRUE;
    }
    return TRUE;
}

BOOL CProgmanGroup::CmdCreateGroup(LPCTSTR lpszGroup)
{
    return m_dde.ExecuteFormatted("[CreateGroup (\"%s\")]", lpszGroup);
}

BOOL CProgmanGroup::CmdDeleteGroup(LPCTSTR lpszGroup)
{
    return m_dde.ExecuteFormatted("[DeleteGroup(\"%s\")]", lpszGroup);
}

BOOL CProgmanGroup::CmdReplaceItem(LPCTSTR lpszTitle)
{
    return m_dde.ExecuteFormatted("[ReplaceItem (%s)]", lpszTitle);
}

BOOL CProgmanGroup::CmdDeleteItem(LPCTSTR lpszTitle)
{
    return m_dde.ExecuteFormatted("[DeleteItem (%s)]", lpszTitle);
}

BOOL CProgmanGroup::CmdAddItem(LPCTSTR lpszCommandLine, LPCTSTR lpszTitle, LPCTSTR lpszIconFile, int nIconIndex,
                               int nXPosition, int nYPosition, LPCTSTR lpszDefaultDirectory, LPCTSTR lpszHotKey,
                               int nMinimize)
{
    return m_dde.ExecuteFormatted("[AddItem (%s,\"%s\",%s,%d,%d,%d,%s,%s,%d)]", lpszCommandLine, lpszTitle,
                                  lpszIconFile, nIconIndex, nXPosition, nYPosition, lpszDefaultDirectory,
                                  lpszHotKey, nMinimize);
}

BOOL CProgmanGroup::IsOwnGroupName(LPCTSTR lpszGroup)
{
    const CString strGroup(lpszGroup);
    CString strPart;
    // Steps by NextCharIndex and tests only the first byte of each step. Examples: "C:x" fails on
    // the colon, "A\\..\\B" fails at the second backslash, and "A\\" fails on its empty last part.
    for (int nIndex = 0; nIndex < strGroup.GetLength();)
    {
        const int nNext = NextCharIndex(strGroup, nIndex);
        const char ch = strGroup[nIndex];
        if (ch == ':')
            return FALSE;
        if (ch == '\\' || ch == '/')
        {
            if (IsEmptyOrDotsPart(strPart))
                return FALSE;
            strPart.Empty();
        }
        else
        {
            strPart += strGroup.Mid(nIndex, nNext - nIndex);
        }
        nIndex = nNext;
    }
    return !IsEmptyOrDotsPart(strPart);
}

CString CProgmanGroup::MakeCommandLine(LPCTSTR lpszTargetPath, LPCTSTR lpszArguments)
{
    // Example: "C:\\Program Files\\a.exe" with "/x" gives "\"C:\\Program Files\\a.exe\" /x".
    CString strCommandLine(lpszTargetPath);
    if (strCommandLine.FindOneOf(" \t") >= 0)
        strCommandLine = "\"" + strCommandLine + "\"";
    if (lpszArguments != nullptr && *lpszArguments != '\0')
        strCommandLine += CString(" ") + lpszArguments;
    return strCommandLine;
}
