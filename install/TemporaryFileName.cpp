/*
 * Makes and recognises the copy engine's temporary names: eight hexadecimal digits as the title,
 * then the target's extension. MakeTemporaryPath puts a random title on the target.
 * IsTemporaryCopyOf asks for the same directory and extension and a title that passes
 * IsTemporaryFileName.
 */
#include "TemporaryFileName.h"

#include "TextOperations.h"

CFilePath MakeTemporaryPath(const CFilePath& target)
{
    CFilePath temporary(target);
    temporary.SetFileTitle(MakeRandomName(TEMPORARY_TITLE_LENGTH));
    return temporary;
}

BOOL IsTemporaryFileName(const CString& strName)
{
    const int nDot = strName.Find('.');
    // The dot must sit at index 8, or there is no dot and the name is exactly 8 long.
    // "0a1b2c3d.DLL" (dot at 8) and "0a1b2c3d" pass; "0a1b2c3.DLL" (dot at 7) fails.
    const BOOL bNoExtension = nDot < 0 && strName.GetLength() == TEMPORARY_TITLE_LENGTH;
    if (nDot != TEMPORARY_TITLE_LENGTH && !bNoExtension)
        return FALSE;
    // After that check the name has at least 8 characters, so every index read here exists.
    for (int n = 0; n < TEMPORARY_TITLE_LENGTH; n++)
    {
        const char ch = strName[n];
        if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F')))
            return FALSE;
    }
    // Checks the extension, since the title was already found to be digits only.
    return strName.FindOneOf("\\/:*?\"<>|") < 0;
}

BOOL IsTemporaryCopyOf(const CString& strPath, const CFilePath& file)
{
    const CFilePath copy(strPath);
    CString strCopyDirectory, strCopyName, strCopyExtension;
    CString strFileDirectory, strFileExtension;
    copy.GetDriveAndDirectory(strCopyDirectory);
    copy.GetFileName(strCopyName);
    file.GetDriveAndDirectory(strFileDirectory);
    // A path that cannot be split is not a copy.
    if (!copy.Split(nullptr, nullptr, nullptr, &strCopyExtension)
        || !file.Split(nullptr, nullptr, nullptr, &strFileExtension))
        return FALSE;
    // An empty directory is refused, so a bare name matches nothing. The directories are compared
    // as text, without case; a short spelling does not match here.
    return !strCopyDirectory.IsEmpty() && strCopyDirectory.CompareNoCase(strFileDirectory) == 0
           && strCopyExtension.CompareNoCase(strFileExtension) == 0 && IsTemporaryFileName(strCopyName);
}
