#include "CJournalMerge.h"

#include "CException.h"
#include "CInstallJournal.h"
#include "CMultiFileEntry.h"
#include "CSharedDllCount.h"
#include "FaultPoint.h"
#include "LoggableSectionRecord.h"
#include "PlainFileName.h"
#include "ProductFolder.h"
#include "ProfileFields.h"
#include "ProfileKey.h"
#include "ReplaceAtRestart.h"
#include "ReservedSectionNames.h"
#include "SafeDestinations.h"
#include "TemporaryFileName.h"

#include <cstdlib>

namespace
{
// A name in a destination's directory, as m_takenNames keeps it.
std::wstring TakenNameKey(short nDestination, const CString& strName)
{
    return std::to_wstring(nDestination) + L'\n' + ProfileKey(strName);
}

short ShortOf(const CString& strText)
{
    return static_cast<short>(ParseDecimal(strText));
}
}

std::wstring CFileRecord::GetIdentity() const
{
    return ProfileKey(strSection) + L'\n' + ProfileKey(strKey);
}

CJournalMerge::CJournalMerge(CInstallJournal* pJournal, const CFilePath& installLog,
                             const CDestinationMap* pRunDestinations)
    : m_pJournal(pJournal), m_logPath(installLog), m_pRunDestinations(pRunDestinations)
{
}

BOOL CJournalMerge::Prepare(const std::vector<CJournalRecord>& records)
{
    for (const CJournalRecord& record : records)
    {
        if (record.chKind == JOURNAL_DIRECTORY)
            m_journalDirectories[ShortOf(record.Field(0))] = record.Field(1);
        else if (record.chKind == JOURNAL_SECTION_RECORD && IsLoggableSectionRecord(record))
        {
            m_sectionRecords.push_back(record);
            if (ProfileKey(record.Field(0)) == ProfileKey(kDestinationsSection))
                m_journalDestinations.LoadRecord(record.Field(1), record.Field(2));
        }
        else if (record.chKind == JOURNAL_FINISHED)
            m_bFinished = TRUE;
    }
    if (!m_log.Load(m_logPath))
        return FALSE;
    ReadLogDestinations();
    if (m_bFinished || LogNamesNoOtherInstallFolder())
    {
        for (const CJournalRecord& record : m_sectionRecords)
            m_log.SetValue(record.Field(0), record.Field(1), record.Field(2));
        ReadLogDestinations();
    }
    for (const auto& directory : m_journalDirectories)
    {
        if (IsTrustedDirectory(directory.first, directory.second))
            m_runDirectories.insert(directory);
    }
    return TRUE;
}

void CJournalMerge::Replay(const std::vector<CJournalRecord>& records)
{
    for (size_t nOrder = 0; nOrder < records.size(); nOrder++)
    {
        const CJournalRecord& record = records[nOrder];
        switch (record.chKind)
        {
        case JOURNAL_TEMPORARY:
        case JOURNAL_NEW_UNDER_OWN_NAME:
            ReplayAnnouncement(record);
            break;
        case JOURNAL_NAME_TAKEN:
            ReplayNameTaken(record);
            break;
        case JOURNAL_FILE_RECORD:
            ReplayFileRecord(record, nOrder);
            break;
        case JOURNAL_SETTLED:
        case JOURNAL_HANDED_OVER:
        case JOURNAL_WITHDRAWN:
            ReplayOutcome(record);
            break;
        case JOURNAL_COUNTED:
            ReplayCount(record);
            break;
        default:
            break;
        }
    }
    for (auto& entry : m_temporaries)
        Settle(entry.second);
    m_temporaries.clear();
}

void CJournalMerge::ReplayAnnouncement(const CJournalRecord& record)
{
    // A name used again was settled before; what is left of its first use is
    // settled now.
    const std::wstring strName = ProfileKey(record.Field(1));
    const auto earlier = m_temporaries.find(strName);
    if (earlier != m_temporaries.end())
    {
        Settle(earlier->second);
        m_temporaries.erase(earlier);
    }
    const BOOL bOwnName = record.chKind == JOURNAL_NEW_UNDER_OWN_NAME;
    // A name found taken earlier in the run: the announcement could create
    // nothing, and the file there is not to be deleted.
    if (bOwnName && IsNameTaken(ShortOf(record.Field(0)), record.Field(1)))
        return;
    CTemporary& temporary = m_temporaries[strName];
    temporary.nDestination = ShortOf(record.Field(0));
    temporary.strName = record.Field(1);
    temporary.bOwnName = bOwnName;
}

void CJournalMerge::ReplayNameTaken(const CJournalRecord& record)
{
    const auto found = m_temporaries.find(ProfileKey(record.Field(0)));
    if (found == m_temporaries.end())
        return;
    if (found->second.bOwnName)
        NoteNameTaken(found->second.nDestination, found->second.strName);
    m_temporaries.erase(found);
}

void CJournalMerge::ReplayFileRecord(const CJournalRecord& record, size_t nOrder)
{
    // A record names its file by a plain name in its destination: one that
    // reaches elsewhere does not hold, and its file is settled as one without
    // a record.
    if (!IsPlainFileName(record.Field(1)))
        return;
    CTemporary& temporary = m_temporaries[ProfileKey(record.Field(3))];
    temporary.record = {record.Field(0), record.Field(1), record.Field(2)};
    // Its temporary record lost to damage: the file record tells where.
    if (temporary.strName.IsEmpty())
    {
        temporary.strName = record.Field(3);
        temporary.nDestination = temporary.record.GetFields().m_nDestination;
    }
    temporary.bHasRecord = TRUE;
    temporary.nRecordOrder = nOrder;
    if (temporary.bOwnName)
        NoteNameTaken(temporary.nDestination, temporary.strName);
}

void CJournalMerge::ReplayOutcome(const CJournalRecord& record)
{
    const auto found = m_temporaries.find(ProfileKey(record.Field(0)));
    if (found == m_temporaries.end())
        return;
    CTemporary& temporary = found->second;
    if (record.chKind == JOURNAL_SETTLED)
        temporary.bSettled = TRUE;
    else if (record.chKind == JOURNAL_HANDED_OVER)
        temporary.bHandedOver = TRUE;
    else
        temporary.bHasRecord = FALSE;
    // Settled or handed over, its target is there (the new file, or the copy
    // that was kept or waits for the restart); withdrawn, a new file under
    // its own name is gone again.
    if (temporary.bHasRecord)
        NoteNameTaken(temporary.record.GetFields().m_nDestination, temporary.record.strKey);
    else if (temporary.bOwnName)
        m_takenNames.erase(TakenNameKey(temporary.nDestination, temporary.strName));
}

void CJournalMerge::ReplayCount(const CJournalRecord& record)
{
    m_announcedCounts[CFileRecord{record.Field(0), record.Field(1), ""}.GetIdentity()] =
        static_cast<DWORD>(std::strtoul(record.Field(2), nullptr, 10));
}

void CJournalMerge::Settle(CTemporary& temporary)
{
    const CFilePath file = RunPath(temporary.nDestination, temporary.strName);
    if (!temporary.bHasRecord)
    {
        if (!temporary.bSettled)
            DeleteTemporary(temporary.nDestination, temporary.strName, temporary.bOwnName);
        return;
    }
    // Its record follows its last byte: a new file under its own name is in
    // place and complete.
    if (temporary.bOwnName)
    {
        m_records[temporary.nRecordOrder] = temporary.record;
        return;
    }
    const CFileRecord& record = temporary.record;
    const CInstalledFileRecord fields = record.GetFields();
    // A run writes a file under a name of the copy's own form beside its
    // target: a record that pairs its file with anything else does not
    // hold, and nothing is ever moved onto a target or handed to the restart
    // for it.
    if (!IsTemporaryFileName(temporary.strName) || temporary.nDestination != fields.m_nDestination)
    {
        if (!temporary.bSettled)
            DeleteTemporary(temporary.nDestination, temporary.strName);
        return;
    }
    const BOOL bThere = !temporary.bSettled && !file.GetPath().IsEmpty() && file.Exists();
    if (fields.m_bInstalled)
    {
        if (bThere)
        {
            const CFilePath target = RunPath(fields.m_nDestination, record.strKey);
            // Beside its target the move did not happen; without one it is
            // done now. Either way the new file is never the last copy lost.
            if (target.GetPath().IsEmpty() || target.Exists() || !file.Rename(target.GetPath()))
            {
                DeleteTemporary(temporary.nDestination, temporary.strName);
                return;
            }
        }
    }
    else if (!fields.m_bReplaced)
    {
        if (!temporary.bSettled)
            DeleteTemporary(temporary.nDestination, temporary.strName);
    }
    else if (bThere && !temporary.bHandedOver)
    {
        // The hand-over to the restart may not have been completed: done
        // again, which the restart takes as the same replacement.
        try
        {
            ReplaceAtRestart(file.GetPath(), RunPath(fields.m_nDestination, record.strKey).GetPath());
            if (m_pJournal != nullptr)
                m_pJournal->Append(JOURNAL_HANDED_OVER, {temporary.strName});
        }
        catch (CException* e)
        {
            CExceptionGuard guard(e);
            DeleteTemporary(temporary.nDestination, temporary.strName);
            return;
        }
    }
    m_records[temporary.nRecordOrder] = record;
}

CFilePath CJournalMerge::RunPath(short nDestination, const CString& strName) const
{
    const auto found = m_runDirectories.find(nDestination);
    if (found == m_runDirectories.end() || found->second.IsEmpty())
        return CFilePath();
    CFilePath path(found->second);
    path.SetFileName(strName);
    return path;
}

void CJournalMerge::DeleteTemporary(short nDestination, const CString& strName, BOOL bOwnName)
{
    // A record can name no other file than one of the copy's temporary
    // files, or a new file it announced under a plain name of its own in a
    // folder that can be a product's: a run writes none elsewhere, since no
    // other place is empty when the run comes to it.
    const BOOL bPlainName = !strName.IsEmpty() && CMultiFileEntry::FinalComponent(strName) == strName;
    if (bOwnName ? !bPlainName : !IsTemporaryFileName(strName))
        return;
    const CFilePath file = RunPath(nDestination, strName);
    if (file.GetPath().IsEmpty())
        return;
    CString strDirectory;
    file.GetDriveAndDirectory(strDirectory);
    if (bOwnName && !CanBeProductFolder(strDirectory))
        return;
    file.Delete(TRUE);
    if (file.Exists())
        m_undeletable.emplace_back(nDestination, strName);
}

void CJournalMerge::NoteNameTaken(short nDestination, const CString& strName)
{
    m_takenNames.insert(TakenNameKey(nDestination, strName));
}

BOOL CJournalMerge::IsNameTaken(short nDestination, const CString& strName) const
{
    return m_takenNames.count(TakenNameKey(nDestination, strName)) != 0;
}

void CJournalMerge::ReadLogDestinations()
{
    m_loggedPaths.clear();
    m_pLogDestinations.reset(new CDestinationMap);
    m_log.ForEachRecord(kDestinationsSection, [this](const CString& strKey, const CString& strValue) {
        try
        {
            m_pLogDestinations->LoadRecord(strKey, strValue);
        }
        catch (CException* e)
        {
            // A record the loaders refuse names no directory.
            CExceptionGuard guard(e);
        }
    });
}

CString CJournalMerge::GetLoggedPath(short nDestination) const
{
    const auto known = m_loggedPaths.find(nDestination);
    if (known != m_loggedPaths.end())
        return known->second;
    const CDestination* pDestination = m_pLogDestinations->Lookup(nDestination);
    CString strPath;
    if (pDestination != nullptr && IsSafeDestination(*pDestination))
        strPath = pDestination->m_path.GetPath();
    m_loggedPaths.emplace(nDestination, strPath);
    return strPath;
}

BOOL CJournalMerge::LogNamesNoOtherInstallFolder() const
{
    const CDestination* pLogged = m_pLogDestinations->Lookup(0);
    if (pLogged == nullptr || !pLogged->HasPath())
        return TRUE;
    const auto found = m_journalDirectories.find(0);
    return found != m_journalDirectories.end() && pLogged->m_path.GetPath().CompareNoCase(found->second) == 0;
}

BOOL CJournalMerge::IsSameDirectoryInLog(short nDestination) const
{
    const auto found = m_runDirectories.find(nDestination);
    const CString strLogged = GetLoggedPath(nDestination);
    return found != m_runDirectories.end() && !strLogged.IsEmpty() && strLogged.CompareNoCase(found->second) == 0;
}

BOOL CJournalMerge::IsLoggable(short nDestination) const
{
    return nDestination < 0 ? m_runDirectories.count(nDestination) != 0 : IsSameDirectoryInLog(nDestination);
}

BOOL CJournalMerge::IsTrustedDirectory(short nDestination, const CString& strDirectory) const
{
    if (strDirectory.IsEmpty())
        return FALSE;
    const CString strLogged = GetLoggedPath(nDestination);
    if (!strLogged.IsEmpty() && strLogged.CompareNoCase(strDirectory) == 0)
        return TRUE;
    if (nDestination >= 0 && m_journalDestinations.GetPath(nDestination).CompareNoCase(strDirectory) == 0)
        return TRUE;
    return m_pRunDestinations != nullptr && m_pRunDestinations->GetPath(nDestination).CompareNoCase(strDirectory) == 0;
}

void CJournalMerge::MergeFileRecord(const CFileRecord& record)
{
    const CInstalledFileRecord fields = record.GetFields();
    const short nDestination = fields.m_nDestination;
    // A group's section, as the removal takes it: one named like a section
    // of the log's own would mix the record into that section.
    if (record.strSection.IsEmpty() || IsReservedSectionName(record.strSection))
        return;
    if (nDestination == CDestinationMap::SYSTEM_DIRECTORY)
        m_sharedRecords.push_back(record);
    // In another folder than the log's: the log could only misplace it.
    if (!IsLoggable(nDestination))
        return;
    CString strLogged;
    if (m_log.Lookup(record.strSection, record.strKey, strLogged))
    {
        const CInstalledFileRecord logged = CInstalledFileRecord::Parse(strLogged);
        if (logged.m_nDestination == nDestination && logged.m_bInstalled && !fields.m_bInstalled)
            return;
    }
    m_log.SetValue(record.strSection, record.strKey, record.strValue);
}

void CJournalMerge::CleanTemporaryFilesSection()
{
    std::vector<std::pair<CString, CString>> kept;
    int nRecords = 0;
    m_log.ForEachRecord(kTemporaryFilesSection, [&](const CString& strName, const CString& strValue) {
        ++nRecords;
        short nDestination = 0;
        if (!IsTemporaryFileName(strName) || !ExtractShortField(nDestination, strValue, 0))
            return;
        const CString strDirectory = GetLoggedPath(nDestination);
        if (strDirectory.IsEmpty())
            return;
        CFilePath file(strDirectory);
        file.SetFileName(strName);
        if (file.GetPath().IsEmpty())
            return;
        file.Delete(TRUE);
        if (file.Exists())
            kept.emplace_back(strName, strValue);
    });
    for (const auto& undeletable : m_undeletable)
    {
        // Named for the log's folders only where they are the run's.
        if (IsLoggable(undeletable.first))
        {
            CString strDestination;
            strDestination.Format("%d", undeletable.first);
            kept.emplace_back(undeletable.second, strDestination);
        }
    }
    // A log without the section, and with nothing to put in it, stays as
    // it was.
    if (nRecords == 0 && kept.empty())
        return;
    m_log.DeleteSection(kTemporaryFilesSection);
    for (const auto& record : kept)
        m_log.SetValue(kTemporaryFilesSection, record.first, record.second);
}

void CJournalMerge::RaiseSharedCounts()
{
    for (const CFileRecord& record : m_sharedRecords)
    {
        const CFilePath file = RunPath(CDestinationMap::SYSTEM_DIRECTORY, record.strKey);
        if (file.GetPath().IsEmpty())
            continue;
        CSharedDllCount count(file.GetPath());
        const auto announced = m_announcedCounts.find(record.GetIdentity());
        if (announced != m_announcedCounts.end())
        {
            // An earlier merge announced it: raised unless the count is
            // still the one it had then.
            if (count.GetValue() == announced->second)
                count.IncrementAndSave();
            continue;
        }
        CString strBefore;
        strBefore.Format("%lu", static_cast<unsigned long>(count.GetValue()));
        m_pJournal->Append(JOURNAL_COUNTED, {record.strSection, record.strKey, strBefore});
        FaultPoint("merge.count-announced");
        count.IncrementAndSave();
    }
}

BOOL CJournalMerge::Apply()
{
    for (const auto& entry : m_records)
        MergeFileRecord(entry.second);
    CleanTemporaryFilesSection();
    if (m_log.IsChanged() && !m_log.Save())
        return FALSE;
    FaultPoint("merge.log-written");
    if (m_pJournal != nullptr)
        RaiseSharedCounts();
    return TRUE;
}
