/*
 * Keeps the log's "temporary files" section in step with the copy engine's temporary files.
 * RecordTemporaryFile adds a "name=destination id" entry before a file is made, and
 * ForgetTemporaryFile removes it and drops the emptied section. RemoveRecordedTemporaryFiles
 * deletes the leftovers it can place in a destination directory, then drops the whole section.
 */
#include "TemporaryFileRecords.h"

#include "CDestinationMap.h"
#include "CProfileSection.h"
#include "CProfileString.h"
#include "ProfileFields.h"

#include <vector>

namespace {

const char kSection[] = "temporary files";
const int kTemporaryTitleLength = 8;

CString FileNameOf(const CFilePath& file)
{
    CString strName;
    file.GetFileName(strName);
    return strName;
}

// A null key deletes the whole section instead of one entry.
void DeleteRecord(const CFilePath& logPath, LPCTSTR lpszKey)
{
    ::WritePrivateProfileStringA(kSection, lpszKey, nullptr, GetProfileFileText(logPath));
}

} // namespace

BOOL IsTemporaryFileName(const CString& strName)
{
    const int nDot = strName.Find('.');
    // Either the dot comes right after eight characters ("0a1b2c3d.dll"), or there is no dot and
    // exactly eight characters ("0a1b2c3d"); either way, indexes 0 to 7 exist.
    if (nDot != kTemporaryTitleLength && !(nDot < 0 && strName.GetLength() == kTemporaryTitleLength))
        return FALSE;
    for (int n = 0; n < kTemporaryTitleLength; n++) {
        const char ch = strName[n];
        if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f')))
            return FALSE;
    }
    // The extension is the target's: any name part without a path in it.
    return strName.FindOneOf("\\/:*?\"<>|") < 0;
}

void RecordTemporaryFile(const CFilePath& logPath, const CFilePath& temporaryFile, short nDestination)
{
    CString strDestination;
    strDestination.Format("%d", nDestination);
    CProfileString(strDestination, kSection, FileNameOf(temporaryFile), logPath, FALSE, FALSE).Write();
}

void ForgetTemporaryFile(const CFilePath& logPath, const CFilePath& temporaryFile)
{
    DeleteRecord(logPath, FileNameOf(temporaryFile));
    // The last one takes the section with it, so a log whose copy ended
    // looks as it would without it.
    CProfileSection section(kSection);
    section.SetFile(logPath);
    CProfileString first;
    // First is FALSE once no key is left, and only then is the section removed.
    if (!section.First(first))
        DeleteRecord(logPath, nullptr);
}

void RemoveRecordedTemporaryFiles(const CFilePath& logPath, const CDestinationMap& destinations)
{
    std::vector<CFilePath> files;
    ReadProfileSection(logPath, kSection, [&](const CString& strKey, const CString& strValue) {
        short nDestination = 0;
        // Entries whose name the engine would not make, with no destination field, or whose
        // destination has no path are skipped.
        if (!IsTemporaryFileName(strKey) || !ExtractShortField(nDestination, strValue, 0))
            return;
        const CString strDirectory = destinations.GetPath(nDestination);
        if (strDirectory.IsEmpty())
            return;
        CFilePath file(strDirectory);
        file.SetFileName(strKey);
        if (!file.GetPath().IsEmpty())
            files.push_back(file);
    });
    // Deletion starts only after the whole section has been read.
    for (const CFilePath& file : files)
        file.Delete(TRUE);
    DeleteRecord(logPath, nullptr);
}
