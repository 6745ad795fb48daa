/*
 * Writes each request as a numbered line on flushed standard output, then polls every 50 ms until
 * a file named by the answer folder plus that number appears, or the timeout ends.
 */
#include "CScriptRequests.h"

#include <cstdio>

BOOL CScriptRequests::Ask(const CString& strRequest, DWORD dwTimeout)
{
    const int nNumber = m_nNext++;
    std::printf("%d %s\n", nNumber, static_cast<const char*>(strRequest));
    std::fflush(stdout);
    CString strAnswer;
    strAnswer.Format("%s%d", static_cast<const char*>(m_strAnswerFolder), nNumber);
    for (const DWORD dwStart = ::GetTickCount(); ::GetTickCount() - dwStart < dwTimeout; ::Sleep(50))
    {
        if (::GetFileAttributesA(strAnswer) != INVALID_FILE_ATTRIBUTES)
            return TRUE;
    }
    return FALSE;
}
