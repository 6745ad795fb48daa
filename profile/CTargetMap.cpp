/*
 * Holds the "targets" section as a map of owned CTarget records keyed by lower-cased name. Load
 * passes each key=value of the section to LoadRecord, which splits the value into fields and
 * stores the record through Add. Save, CreateProgramItems and RemoveProgramItems walk only the
 * records with an installed path. FormatRecord writes the fields in the same order that LoadRecord
 * reads them.
 */
#include "CTargetMap.h"

#include "OwnedRecords.h"
#include "ProfileFields.h"

#ifdef _WIN32
#include "CProfileSection.h"
#include "CProgramGroup.h"
#include "ErrorReport.h"
#endif

IMPLEMENT_DYNAMIC(CTargetMap, CMapStringToPtr)

CTargetMap::~CTargetMap()
{
    DeleteOwnedRecords<CTarget>(*this);
}

void CTargetMap::Add(CTarget* pTarget)
{
    // operator[] adds an empty slot for a new key, which ReplaceOwnedRecord then fills; for a key
    // already present it hands over the stored record.
    ReplaceOwnedRecord((*this)[MakeKey(pTarget->m_strName)], pTarget);
}

CTarget* CTargetMap::Lookup(const CString& strName) const
{
    void* pTarget = nullptr;
    // When the key is absent, pTarget stays nullptr and that is what is returned.
    CMapStringToPtr::Lookup(MakeKey(strName), pTarget);
    return static_cast<CTarget*>(pTarget);
}

CString CTargetMap::MakeKey(const CString& strName)
{
    CString strKey(strName);
    // "Tool.EXE" and "tool.exe" both become "tool.exe", so they are one entry.
    strKey.MakeLower();
    return strKey;
}

void CTargetMap::LoadRecord(const CString& strKey, const CString& strValue)
{
    CTarget* pTarget = new CTarget(strKey);
    short nIconIndex = 0;
    // A field the value lacks leaves the 0 set above. For "3|2|1|Tool||tool.ico|C:\App\tool.exe"
    // the icon index is 3, the number 2 and minimized 1, and the arguments are empty.
    ExtractShortField(nIconIndex, strValue, 0);
    pTarget->m_nIconIndex = nIconIndex;
    short nNumber = 0;
    ExtractShortField(nNumber, strValue, 1);
    pTarget->m_nNumber = nNumber;
    ExtractBoolField(pTarget->m_bMinimized, strValue, 2);
    ExtractField(pTarget->m_strTitle, strValue, 3);
    ExtractField(pTarget->m_strArguments, strValue, 4);
    ExtractField(pTarget->m_strIconFile, strValue, 5);
    CString strInstalledPath;
    ExtractField(strInstalledPath, strValue, 6);
    pTarget->m_installedPath = strInstalledPath;
    Add(pTarget);
}

CString CTargetMap::FormatRecord(const CTarget& target)
{
    CString strValue;
    // The same field order as LoadRecord, so a saved record loads back into equal fields.
    strValue.Format("%d|%d|%d|%s|%s|%s|%s", target.m_nIconIndex, target.m_nNumber,
                    target.m_bMinimized, static_cast<const char*>(target.m_strTitle),
                    static_cast<const char*>(target.m_strArguments),
                    static_cast<const char*>(target.m_strIconFile),
                    static_cast<const char*>(target.m_installedPath.GetPath()));
    return strValue;
}

#ifdef _WIN32
namespace {
const char kSection[] = "targets";

// Calls fnTarget with the key and the record of every installed target (one
// with an installed path), in the map's order.
template <class TTargetCall>
void ForEachInstalledTarget(const CTargetMap& targets, TTargetCall fnTarget)
{
    POSITION position = targets.GetStartPosition();
    while (position != nullptr)
    {
        CString strKey;
        void* pTarget = nullptr;
        // GetNextAssoc advances position; it becomes nullptr after the last entry, which ends the
        // loop.
        targets.GetNextAssoc(position, strKey, pTarget);
        const CTarget& target = *static_cast<const CTarget*>(pTarget);
        if (!target.m_installedPath.GetPath().IsEmpty())
            fnTarget(strKey, target);
    }
}
}

void CTargetMap::Load(const CFilePath& file)
{
    ReadProfileSection(file, kSection, [this](const CString& strKey, const CString& strValue) {
        LoadRecord(strKey, strValue);
    });
}

void CTargetMap::Save(const FnSaveRecord& fnSave) const
{
    ForEachInstalledTarget(*this, [&fnSave](const CString& strKey, const CTarget& target) {
        fnSave(kSection, strKey, FormatRecord(target));
    });
}

void CTargetMap::CreateProgramItems(LPCTSTR lpszGroupName, const CFilePath& installDirectory) const
{
    CProgramGroup group;
    ForEachInstalledTarget(*this, [&](const CString&, const CTarget& target) {
        CFilePath iconFile;
        // With no icon file, iconFile stays empty and CreateItem gets an empty icon path.
        if (!target.m_strIconFile.IsEmpty())
        {
            iconFile = installDirectory;
            iconFile.SetFileName(target.m_strIconFile);
        }
        group.CreateItem(lpszGroupName, target.m_installedPath.GetPath(), target.m_strArguments, target.m_strTitle,
                         iconFile.GetPath(), target.m_nIconIndex, nullptr,
                         target.m_bMinimized ? SW_SHOWMINIMIZED : SW_SHOW, SW_SHOW);
        PumpWaitingMessages();
    });
}

void CTargetMap::RemoveProgramItems(LPCTSTR lpszGroupName) const
{
    CProgramGroup group;
    ForEachInstalledTarget(*this, [&](const CString&, const CTarget& target) {
        // An item of this title that belongs to another program is left in place; the group is
        // deleted only after every item has been handled.
        if (!group.IsOtherProgramsItem(lpszGroupName, target.m_strTitle, target.m_installedPath.GetPath()))
            group.DeleteItem(lpszGroupName, target.m_strTitle);
        PumpWaitingMessages();
    });
    group.DeleteGroup(lpszGroupName);
}
#endif
