// CSharedDllCount: the shared-use count of one shared system file, the
// REG_DWORD value named by the file's full path under
// HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\SharedDLLs.
// Read when made (missing: 0). Each change is written at once: a count above
// 0 is saved, a count of 0 removes the value.
//
// A value that is there but is no count (another product's text or binary
// count) is left alone: read as 0 it would be overwritten, or deleted, under
// the program that keeps it. Registry failures are silent.
#pragma once

#include "CRegistryDword.h"

class CSharedDllCount : public CRegistryDword
{
    DECLARE_DYNAMIC(CSharedDllCount)
public:
    explicit CSharedDllCount(LPCTSTR pszPath);

    // Stops at the largest count rather than wrapping to 0, which would
    // remove the value of a file still in use.
    void IncrementAndSave();
    // A count that reaches 0 (or was 0) removes its value.
    void DecrementAndSave();
    BOOL IsUsed() const { return m_dwValue != 0; }

private:
    // The value is no count, or there is no path to name one.
    BOOL m_bLeftAlone = FALSE;
};
