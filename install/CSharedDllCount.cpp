/*
 * Keeps one file's shared-use count in the registry. Each step changes the count held in m_dwValue
 * and writes it back at once, unless the constructor marked the value to be left alone.
 */
#include "CSharedDllCount.h"

IMPLEMENT_DYNAMIC(CSharedDllCount, CRegistryDword)

CSharedDllCount::CSharedDllCount(LPCTSTR pszPath)
    : CRegistryDword(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", pszPath,
                     0, TRUE, FALSE)
{
    // Without a path the value name would be the key's default value.
    m_bLeftAlone = m_strValueName.IsEmpty() || m_lError == ERROR_INVALID_DATATYPE;
}

void CSharedDllCount::IncrementAndSave()
{
    if (m_bLeftAlone)
        return;
    if (m_dwValue != MAXDWORD)
        m_dwValue++;
    Save();
}

void CSharedDllCount::DecrementAndSave()
{
    if (m_bLeftAlone)
        return;
    if (m_dwValue != 0)
        m_dwValue--;
    // This is checked after the decrement, so a count read as 0 also removes its value instead of
    // saving 0.
    if (m_dwValue != 0)
        Save();
    else
        DeleteValue(m_strValueName);
}
