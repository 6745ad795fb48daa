// The "targets" section: the installed files that get program items. Keyed
// by the lower-cased file name, so names that differ only in letter case
// are one target; it owns its records. The map walks its keys in ascending
// order, so the section saved into the log comes out the same every time.
#pragma once

#include "CFilePath.h"
#include "ProfileFields.h"
#include "CMapStringToPtr.h"
#include "CTarget.h"

class CTargetMap : public CMapStringToPtr
{
    DECLARE_DYNAMIC(CTargetMap)
public:
    CTargetMap() = default;
    ~CTargetMap() override;

    // Takes pTarget and stores it under its lower-cased name; a record
    // already stored under that key is deleted.
    void Add(CTarget* pTarget);
    // The target of that file name in any letter case; nullptr when none.
    CTarget* Lookup(const CString& strName) const;

    // One key=value of the section: the file name, then icon index|number|
    // minimized|title|arguments|icon file|installed path. Numbers the value
    // lacks read as 0, texts as empty.
    void LoadRecord(const CString& strKey, const CString& strValue);
    // The value Save writes for a record.
    static CString FormatRecord(const CTarget& target);

#ifdef _WIN32
    // A missing section leaves the map empty.
    void Load(const CFilePath& file);
    // The targets that were installed (those with an installed path), under
    // their lower-cased keys.
    void Save(const FnSaveRecord& fnSave) const;

    // One program item in the group for every installed target (a link, or a
    // Program Manager item), started minimized when the target says so; icon
    // files are taken from installDirectory. Messages are pumped after each.
    // Failures are silent.
    void CreateProgramItems(LPCTSTR lpszGroupName, const CFilePath& installDirectory) const;
    // Deletes those items, then the group (never with an empty name: that
    // would be the user's whole Programs folder). A link of an item's title
    // that points at another file than the target's is another program's
    // and stays.
    void RemoveProgramItems(LPCTSTR lpszGroupName) const;
#endif

private:
    static CString MakeKey(const CString& strName);
};
