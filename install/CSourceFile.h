// One source file of the distribution medium, as a group's section of the
// install profile lists it: a plain file or a multi-file archive, on which
// diskette, and where a plain file goes. The record reads its own source
// file: its progress hook drives the Copying page, and its volume hook
// follows an archive on to the next diskette.
#pragma once

#include "CMultiFileArchive.h"
#include "CString.h"

class CCopyRun;
class CGroup;

class CSourceFile : public CMultiFileArchive
{
    DECLARE_DYNAMIC(CSourceFile)
public:
    CSourceFile(const CString& strSourceName, int nType, int nSize, int nFileCount, int nDisk,
                BOOL bLastOnDisk, int nDestination, const CString& strExtra, CGroup* pGroup);
    ~CSourceFile() override;

    // Its group's selection.
    BOOL IsSelected() const;
    // Installed after other: on a later diskette, or on the same one and
    // marked last while other is not.
    BOOL ComesAfter(const CSourceFile& other) const;

    // A closed volume reads as empty: an archive cut short ends in the
    // codec's error for the missing data, a plain file in end-of-file.
    UINT ReadRaw(void* pBuffer, UINT nCount) override;

#ifdef _WIN32
    // Every 4096 bytes read: the copy run's look at the user's input.
    void OnTick() override;
    // The volume ended inside a member continued on the next diskette: the
    // next volume (DATA.Z01 -> DATA.Z02) is located, asked for if need be,
    // and opened. Throws the user-cancel exception when the user gives up.
    // After the medium's last diskette the archive ends.
    BOOL OnVolumeEnd() override;

    // Installs this source file as part of run: locates it, then copies the
    // plain file or extracts every member. A failure is put to the user,
    // who may go on with the next source file; a cancel fails the install.
    void Process(CCopyRun& run);
    void CopyPlainFile();
    void ExtractAll();
#endif

    CString m_strSourceName;  // relative to the source directory
    int m_nType;              // 0 a plain file, 1 an archive; others install nothing
    int m_nSize;              // bytes installed: the record's share of the progress
    int m_nFileCount;         // files the record holds; kept only
    int m_nDisk;              // grows by one with each volume of an archive
    BOOL m_bLastOnDisk;       // read after the other files of its diskette
    CString m_strExtra;       // kept only
    int m_nDestination;       // of a plain file; -1: not copied
    CGroup* m_pGroup;         // not owned; its selection selects the record
#ifdef _WIN32
    CCopyRun* m_pRun = nullptr;  // while Process runs
#endif

    enum
    {
        TYPE_PLAIN = 0,
        TYPE_ARCHIVE = 1,
        TICK_SIZE = 4096
    };
};
