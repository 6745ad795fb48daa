// What the demo's user asks of demo.sh, which does what a program inside Wine
// cannot do here: take a picture of the X display, change the diskette in
// drive A:. A request is one line "<number> <request>" on standard output;
// the script answers by creating the file named <number> in the answer folder.
#pragma once

#include "CString.h"

class CScriptRequests
{
public:
    // strAnswerFolder ends with a backslash.
    explicit CScriptRequests(const CString& strAnswerFolder) : m_strAnswerFolder(strAnswerFolder) {}

    // FALSE when no answer came within dwTimeout ms.
    BOOL Ask(const CString& strRequest, DWORD dwTimeout = 60000);

private:
    CString m_strAnswerFolder;
    int m_nNext = 1;
};
