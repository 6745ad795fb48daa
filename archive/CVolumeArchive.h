// CVolumeArchive: an archive reader that follows a member continued on the
// next volume by itself, without asking anybody: the next volume is looked
// for beside the current one, then in the next numbered diskette directory.
// Where there is none, the archive ends: its data runs on past its last
// volume, and the member cut short is reported as such.
// The medium builder's list, test and extract read archives with it.
#pragma once

#include "CMultiFileArchive.h"

class CVolumeArchive : public CMultiFileArchive
{
    DECLARE_DYNAMIC(CVolumeArchive)
public:
    CVolumeArchive();
    ~CVolumeArchive() override;

    // Reads past the member's stored data (across volumes), checksumming it
    // into m_crc; FALSE when the archive ended before all of it was there.
    BOOL Skip(CMultiFileEntry* pEntry);
    BOOL OnVolumeEnd() override;

    // How many volume files this archive has opened so far.
    int GetVolumeCount() const { return m_nVolumes; }
    // TRUE once a member's data ran on past the last volume there is; the
    // last volume is then the one GetPathName names.
    BOOL IsPastLastVolume() const { return m_bPastLastVolume; }

private:
    // The volume strName beside the current one (in strDirectory) or in the
    // next diskette's directory, into strPath; FALSE when neither exists.
    static BOOL FindVolume(const CString& strDirectory, const CString& strName, CString& strPath);
    // FALSE when there is no such file; any other failure to open raises.
    static BOOL VolumeExists(const CString& strPath);

    int m_nVolumes;
    BOOL m_bPastLastVolume;
};
