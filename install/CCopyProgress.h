// CCopyProgress: what the copy engine needs of the page that shows the copy.
// The engine names the file being written in m_pCurrentFile, calls
// UpdateProgress while that file's data is written, adds what each finished
// item installed, and fails the install when the user gives up.
#pragma once

class CInstallFile;
class CSourceFile;

class CCopyProgress
{
public:
    CCopyProgress(const CCopyProgress&) = delete;
    CCopyProgress& operator=(const CCopyProgress&) = delete;

    // One progress step of m_pCurrentFile; a pending cancel is asked here.
    // The page may let steps pass that come sooner than a person can see.
    virtual void UpdateProgress() = 0;
    // Shows the progress as it is now: the copy is about to wait for the
    // user (a diskette, a question), who should see how far it has got.
    virtual void ShowProgress() = 0;
    // An installed file adds its decoded size; a plain-file record that is
    // not copied adds its size from the profile.
    virtual void AddDoneBytes(const CInstallFile& file) = 0;
    virtual void AddDoneBytes(const CSourceFile& sourceFile) = 0;
    // The run has failed: the copy ends on the Not-installed page.
    virtual void FailInstall() = 0;

    // The file being written right now, or null.
    CInstallFile* m_pCurrentFile = nullptr;

protected:
    CCopyProgress() = default;
    virtual ~CCopyProgress() = default;
};

// The page that shows the copy while the copy runs; null otherwise.
extern CCopyProgress* g_pCopyPage;
