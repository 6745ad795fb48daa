// The file list: one CSourceFile per source file of every group, in install
// order (by diskette; on one diskette the files marked last come last). It
// owns its records; whatever is placed in it is deleted with it.
#pragma once

#include "CPtrList.h"
#include "CSourceFile.h"

class CFilePath;
class CGroupMap;

class CSourceFileList : public CPtrList
{
    DECLARE_DYNAMIC(CSourceFileList)
public:
    CSourceFileList() = default;
    ~CSourceFileList() override;

    // One key=value of a group's section: the source file name, then
    // size|kind|file count|diskette|destination|text. A negative diskette
    // -n is diskette n, read after the other files of that diskette.
    // Numbers the value lacks read as 0, the destination as -1.
    void LoadRecord(const CString& strKey, const CString& strValue, CGroup* pGroup);
    // Takes pFile and places it before the first record that comes after
    // it; records that compare equal keep the order they were given in.
    void InsertSorted(CSourceFile* pFile);
    // The bytes the selected records install: the progress total.
    LONG GetTotalSize() const;

#ifdef _WIN32
    // The section of every group, in the groups' order. A group without a
    // section contributes nothing.
    void LoadAll(const CFilePath& file, const CGroupMap& groups);
    void LoadGroup(const CFilePath& file, LPCTSTR lpszSection, CGroup* pGroup);
#endif
};
