#include "Fonts.h"

#include "CRegistryKey.h"
#include "SameFile.h"

namespace
{
const char* const s_apszFontListKeys[] = {
    "software\\microsoft\\windows nt\\currentversion\\fonts",
    "software\\microsoft\\windows\\currentversion\\fonts",
};

BOOL OpenFontList(CRegistryKey& key)
{
    for (const char* pszKey : s_apszFontListKeys)
    {
        // As much access as the user has: where the values cannot be written
        // the fonts are still loaded for this session.
        if (key.Open(HKEY_LOCAL_MACHINE, pszKey, MAXIMUM_ALLOWED))
            return TRUE;
    }
    return FALSE;
}

// Calls fnFont with the full path and the registry value name of every
// *.ttf file of installDirectory\ttf, in the order the search finds them.
template <class TFontCall>
void ForEachFontFile(const CFilePath& installDirectory, TFontCall fnFont,
                     const std::function<BOOL(const CString&)>& fnIsTemporary = nullptr)
{
    // Without an install directory the search would look below the current
    // directory instead.
    if (installDirectory.GetPath().IsEmpty())
        return;
    CFilePath fontFolder(installDirectory);
    fontFolder.AppendDirectory("ttf");
    CFilePath pattern(fontFolder);
    pattern.SetFileName("*.ttf");
    if (pattern.GetPath().IsEmpty())
        return;

    WIN32_FIND_DATAA findData;
    HANDLE hFind = FindFirstFileA(pattern.GetPath(), &findData);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do
    {
        CFilePath fontFile(fontFolder);
        fontFile.SetFileName(findData.cFileName);
        CString strTitle, strExtension;
        fontFile.GetFileTitle(strTitle);
        fontFile.Split(nullptr, nullptr, nullptr, &strExtension);
        // The search also finds folders, and names such as "x.ttfx" through
        // their short name "X~1.TTF"; neither is a font. A name the path
        // cannot hold leaves an empty path.
        if ((findData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && strExtension.CompareNoCase("ttf") == 0
            && !fontFile.GetPath().IsEmpty() && !(fnIsTemporary && fnIsTemporary(findData.cFileName)))
            fnFont(fontFile.GetPath(), strTitle + " (TrueType)");
    } while (FindNextFileA(hFind, &findData));
    FindClose(hFind);
}

// The file a font value names, as the system reads it: a full path, or a
// file name of the system's font folder (Windows\Fonts).
CString GetFontValueFile(const CString& strValue)
{
    if (strValue.FindOneOf("\\/:") >= 0)
        return strValue;
    CFilePath file(CFilePath::WINDOWS_FOLDER);
    file.AppendDirectory("Fonts");
    file.SetFileName(strValue);
    return file.GetPath();
}

void BroadcastFontChange()
{
    SendMessageA(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
}
}

void RegisterFonts(const CFilePath& installDirectory,
                   const std::function<BOOL(const CString& strFileName)>& fnIsTemporary)
{
    CRegistryKey fontList;
    if (!OpenFontList(fontList))
        return;
    ForEachFontFile(
        installDirectory,
        [&fontList](const CString& strPath, const CString& strValueName) {
            fontList.SetString(strValueName, strPath);
            AddFontResourceA(strPath);
        },
        fnIsTemporary);
    fontList.Close();
    BroadcastFontChange();
}

void UnregisterFonts(const CFilePath& installDirectory)
{
    CRegistryKey fontList;
    if (!OpenFontList(fontList))
        return;
    ForEachFontFile(installDirectory, [&fontList](const CString& strPath, const CString& strValueName) {
        // Loaded from this product's file: this product's to unload.
        RemoveFontResourceA(strPath);
        // The value of the title may be another product's, naming its own
        // file: it stays, and that font stays registered.
        CString strValue;
        if (fontList.QueryString(strValueName, strValue) && IsSameFile(GetFontValueFile(strValue), strPath))
            fontList.DeleteValue(strValueName);
    });
    fontList.Close();
    BroadcastFontChange();
}
