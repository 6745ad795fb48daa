#include "CInstallFile.h"

#include "CDestinationMap.h"
#include "CGroup.h"
#include "CInstallProfileException.h"
#include "CInstallSite.h"
#include "CProfileString.h"
#include "CScopedValue.h"
#include "CSharedDllCount.h"
#include "CSourceFile.h"
#include "CTargetMap.h"
#include "ReplaceAtRestart.h"
#include "ShouldReplace.h"
#include "TemporaryFileRecords.h"

IMPLEMENT_DYNAMIC(CInstallFile, CMultiFileEntry)

namespace {

// Special folders of CFilePath.
const int kWindowsDirectory = 1;
const int kSystemDirectory = 2;

// A file, not a directory, of that path. A directory of the target's name
// is no copy of the file: it is not replaced, and the install of the file
// fails instead.
BOOL IsExistingFile(const CFilePath& path)
{
    const DWORD dwAttributes = ::GetFileAttributesA(path.GetPath());
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

CInstallFile::CInstallFile(CSourceFile* pSource) : m_pSource(pSource) {}

CInstallFile::~CInstallFile() = default;

void CInstallFile::Install()
{
    m_target.Clear();
    m_temp.Clear();
    if (m_header.nDestination == DESTINATION_NONE) {
        SkipData();
        return;
    }
    PrepareTarget();
    // Should this program be ended from outside while the file is written,
    // the log still names what it leaves behind.
    RecordTemporaryFile(GetInstallSite()->GetInstallLog(), m_temp, m_header.nDestination);
    try {
        m_pSource->Extract(this);
        PlaceFile();
    } catch (CException*) {
        RemoveTemporaryFile();
        throw;
    }
    WriteLogLine();
    UpdateTarget();
}

void CInstallFile::SkipData()
{
    // The source follows a member's data into the next volume only while
    // that member is its current entry.
    const CScopedValue<CMultiFileEntry*> current(m_pSource->m_pEntry, this);
    BYTE abBuffer[16384];
    for (DWORD dwLeft = m_header.dwStoredSize; dwLeft != 0;) {
        const UINT nRead = m_pSource->Read(abBuffer, dwLeft < sizeof abBuffer ? dwLeft : sizeof abBuffer);
        if (nRead == 0)
            AfxThrowFileException(CFileException::endOfFile, -1, m_pSource->m_strSourceName);
        dwLeft -= nRead;
    }
}

void CInstallFile::PrepareTarget()
{
    const CString strDirectory = GetInstallSite()->GetDestinations().GetPath(m_header.nDestination);
    // A destination the profile does not define names no directory.
    if (strDirectory.IsEmpty())
        throw new CInstallProfileException(PROFILE_UNRESOLVED_DESTINATIONS);
    const CFilePath directory(strDirectory);
    directory.CreateDirectoriesOrThrow(TRUE);

    // Only the member's own name: "..\..\x.dll" must not leave the directory.
    const CString strName = GetFinalName();
    m_target = directory;
    if (!strName.IsEmpty())
        m_target.SetFileName(strName);
    if (strName.IsEmpty() || m_target.GetPath().IsEmpty())
        AfxThrowFileException(CFileException::badPath, -1, m_strName);

    m_temp = m_target;
    if (!m_temp.MakeUniqueFileTitle(TRUE, TEMPORARY_NAME_ATTEMPTS)) {
        m_temp.Clear();
        AfxThrowFileException(CFileException::directoryFull, -1, strDirectory);
    }
    SetOutputPath(m_temp.GetPath());
}

CFilePath CInstallFile::FindExisting() const
{
    if (m_header.nDestination != DESTINATION_WINDOWS && m_header.nDestination != DESTINATION_SHARED)
        return IsExistingFile(m_target) ? m_target : CFilePath();
    CString strName;
    m_target.GetFileName(strName);
    for (int nFolder : {kWindowsDirectory, kSystemDirectory}) {
        CFilePath candidate(nFolder);
        candidate.SetFileName(strName);
        if (IsExistingFile(candidate))
            return candidate;
    }
    return CFilePath();
}

BOOL CInstallFile::ShouldReplace(const CFilePath& existing) const
{
    return ::ShouldReplace(m_temp, existing);
}

void CInstallFile::PlaceFile()
{
    const CFilePath existing = FindExisting();
    if (!existing.GetPath().IsEmpty()) {
        if (!ShouldReplace(existing)) {
            RemoveTemporaryFile();
            return;
        }
        m_bReplaced = TRUE;
        if (!existing.Delete(TRUE)) {
            // In use: the new file waits under its temporary name, for the
            // replacement at the next restart, which now owns it.
            ReplaceAtRestart(m_temp.GetPath(), existing.GetPath());
            GetInstallSite()->SetRestartNeeded();
            ForgetTemporaryFile(GetInstallSite()->GetInstallLog(), m_temp);
            return;
        }
    }
    if (!m_temp.Rename(m_target.GetPath()))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_target.GetPath());
    m_bInstalled = TRUE;
    ForgetTemporaryFile(GetInstallSite()->GetInstallLog(), m_temp);
}

void CInstallFile::WriteLogLine() const
{
    CString strName;
    m_target.GetFileName(strName);
    CString strValue;
    strValue.Format("%d|%d|%d", m_header.nDestination, m_bInstalled ? 1 : 0, m_bReplaced ? 1 : 0);
    CProfileString(strValue, m_pSource->m_pGroup->m_strName, strName, GetInstallSite()->GetInstallLog(), FALSE,
                   FALSE)
        .Write();
    if (m_header.nDestination == DESTINATION_SHARED)
        CSharedDllCount(m_target.GetPath()).IncrementAndSave();
}

void CInstallFile::UpdateTarget() const
{
    CTarget* pTarget = GetInstallSite()->GetTargets().Lookup(GetFinalName());
    if (pTarget != nullptr)
        pTarget->m_installedPath = m_target;
}

void CInstallFile::RemoveTemporaryFile()
{
    if (m_temp.GetPath().IsEmpty())
        return;
    m_temp.Delete(TRUE);
    // One that cannot be deleted now stays named for the next install.
    if (!m_temp.Exists())
        ForgetTemporaryFile(GetInstallSite()->GetInstallLog(), m_temp);
}
