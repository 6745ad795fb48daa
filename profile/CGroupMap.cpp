/*
 * Holds the "groups" section as owned CGroup records keyed by name. LoadRecord builds a record
 * from each key=value and Add stores it, deleting any earlier record under that name, so a name
 * given twice keeps its last value. FormatRecord writes the fields in the order LoadRecord reads
 * them, and Save hands each record to fnSave under the section name. SelectByType only rewrites
 * m_bSelected from the type flags already loaded.
 */
#include "CGroupMap.h"

#include "OwnedRecords.h"
#include "ProfileFields.h"

#ifdef _WIN32
#include "CProfileSection.h"
#endif

IMPLEMENT_DYNAMIC(CGroupMap, CMapStringToPtr)

CGroupMap::~CGroupMap()
{
    DeleteOwnedRecords<CGroup>(*this);
}

void CGroupMap::Add(CGroup* pGroup)
{
    ReplaceOwnedRecord((*this)[pGroup->m_strName], pGroup);
}

CGroup* CGroupMap::Lookup(const CString& strName) const
{
    void* pGroup = nullptr;
    // pGroup starts null, so a name that is not there yields nullptr without checking what the
    // base Lookup returned.
    CMapStringToPtr::Lookup(strName, pGroup);
    return static_cast<CGroup*>(pGroup);
}

void CGroupMap::SelectByType(int nType)
{
    POSITION position = GetStartPosition();
    while (position != nullptr)
    {
        CString strName;
        void* pRecord = nullptr;
        GetNextAssoc(position, strName, pRecord);
        CGroup& group = *static_cast<CGroup*>(pRecord);
        // Every case assigns m_bSelected, so no earlier selection survives a call: SelectByType(2)
        // followed by SelectByType(0) leaves every group unselected.
        switch (nType)
        {
        case 1:
            group.m_bSelected = group.m_bType1;
            break;
        case 2:
            group.m_bSelected = group.m_bType2;
            break;
        case 3:
            group.m_bSelected = group.m_bType3;
            break;
        case 4:
            group.m_bSelected = TRUE;
            break;
        default:
            group.m_bSelected = FALSE;
            break;
        }
    }
}

void CGroupMap::LoadRecord(const CString& strKey, const CString& strValue)
{
    CGroup* pGroup = new CGroup(strKey);
    ExtractField(pGroup->m_strFirstText, strValue, 0);
    ExtractField(pGroup->m_strSecondText, strValue, 1);
    ExtractBoolField(pGroup->m_bType1, strValue, 2);
    ExtractBoolField(pGroup->m_bType2, strValue, 3);
    ExtractBoolField(pGroup->m_bType3, strValue, 4);
    Add(pGroup);
}

CString CGroupMap::FormatRecord(const CGroup& group)
{
    CString strValue;
    // The CStrings are cast to const char* because Format is variadic; the three flags go out as
    // integers in the field order 2 to 4 that LoadRecord reads.
    strValue.Format("%s|%s|%d|%d|%d", static_cast<const char*>(group.m_strFirstText),
                    static_cast<const char*>(group.m_strSecondText), group.m_bType1,
                    group.m_bType2, group.m_bType3);
    return strValue;
}

#ifdef _WIN32
namespace {
const char kSection[] = "groups";
}

void CGroupMap::Load(const CFilePath& file)
{
    ReadProfileSection(file, kSection, [this](const CString& strKey, const CString& strValue) {
        LoadRecord(strKey, strValue);
    });
}

void CGroupMap::Save(const FnSaveRecord& fnSave) const
{
    POSITION position = GetStartPosition();
    while (position != nullptr)
    {
        CString strName;
        void* pGroup = nullptr;
        GetNextAssoc(position, strName, pGroup);
        // The key written is the map key, which Add took from m_strName.
        fnSave(kSection, strName, FormatRecord(*static_cast<const CGroup*>(pGroup)));
    }
}
#endif
