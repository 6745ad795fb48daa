#include "CCopyPage.h"

#include "CDestinationMap.h"
#include "CInstallFile.h"
#include "CScopedValue.h"
#include "CSetupApp.h"
#include "CSourceFile.h"
#include "CSourceFileList.h"
#include "CTargetMap.h"
#include "ErrorReport.h"
#include "TemporaryFileRecords.h"
#include "resource.h"

CCopyPage::CCopyPage() : CWizardPage(108, 1549), m_gauge(0, 99, 0)
{
    m_nButtonBarId = 0;
}

CCopyPage::~CCopyPage()
{
    if (g_pCopyPage == this)
        g_pCopyPage = nullptr;
}

BOOL CCopyPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    const RECT rcEmpty = {0, 0, 0, 0};
    m_gauge.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, rcEmpty, this, IDC_GAUGE);
    return TRUE;
}

void CCopyPage::OnCancel()
{
    m_bCancelRequested = TRUE;
}

int CCopyPage::DoWork()
{
    CSetupApp* pApp = GetSetupApp();
    CSourceFileList& files = *pApp->m_pFileList;
    m_gauge.SetRange(1, static_cast<UINT>(files.GetTotalSize()));
    m_gauge.SetPos(1, TRUE);

    // What a run ended from outside left behind goes first. Then the log
    // learns where the files go before the first of them is there, so that
    // a removal finds them however this copy ends: finished, cancelled,
    // failed, or this program ended from outside.
    RemoveRecordedTemporaryFiles(*pApp->m_pLogPath, *pApp->m_pDestinations);
    if (pApp->m_bWriteLog)
        pApp->SaveSectionsToLog();

    // The page is g_pCopyPage for exactly the length of its work.
    const CScopedValue<CCopyProgress*> run(g_pCopyPage, this);
    POSITION position = files.GetHeadPosition();
    while (position != nullptr) {
        CSourceFile* pSourceFile = static_cast<CSourceFile*>(files.GetNext(position));
        if (pSourceFile->IsSelected())
            InstallEntry(*pSourceFile);
        if (!pApp->m_bSuccess)
            return kNotInstalledPage;
    }
    pApp->m_pTargets->CreateProgramItems(pApp->m_strGroupName, CFilePath(pApp->m_pDestinations->GetPath(0)));
    if (pApp->m_bWriteLog)
        pApp->SaveSectionsToLog();
    return m_nNextPage;
}

void CCopyPage::InstallEntry(CSourceFile& sourceFile)
{
    SetDlgItemText(IDC_SOURCE_FILE, sourceFile.m_strSourceName);
    UpdateWindow();
    sourceFile.Process(*this);
}

void CCopyPage::UpdateProgress()
{
    CInstallFile* pFile = m_pCurrentFile;
    if (pFile == nullptr)
        return;
    // Under Wine every window call is a round trip to the server, and 4096
    // bytes go by far sooner than a person can see a change. A Cancel taken
    // in between two members is asked at once.
    const DWORD dwNow = ::GetTickCount();
    if (!m_bCancelRequested && dwNow - m_dwLastRefresh < REFRESH_INTERVAL)
        return;
    m_dwLastRefresh = dwNow;
    if (!ReportProgress(static_cast<DWORD>(pFile->m_nWritten), pFile->m_header.dwExpandedSize,
                        pFile->m_target.GetPath()))
        pFile->m_pSource->Abort();
}

void CCopyPage::ShowProgress()
{
    m_dwLastRefresh = ::GetTickCount();
    if (m_pCurrentFile == nullptr) {
        m_gauge.SetPos(m_nDoneBytes, TRUE);
        return;
    }
    ShowFileProgress(static_cast<DWORD>(m_pCurrentFile->m_nWritten), m_pCurrentFile->m_header.dwExpandedSize,
                     m_pCurrentFile->m_target.GetPath());
}

void CCopyPage::AddDoneBytes(const CInstallFile& file)
{
    m_nDoneBytes += file.m_header.dwExpandedSize;
}

void CCopyPage::AddDoneBytes(const CSourceFile& sourceFile)
{
    m_nDoneBytes += static_cast<DWORD>(sourceFile.m_nSize);
}

BOOL CCopyPage::ReportProgress(DWORD dwWritten, DWORD dwSize, LPCTSTR lpszTarget)
{
    PumpWaitingMessages();
    if (m_bCancelRequested) {
        // The question shows what it would stop.
        ShowFileProgress(dwWritten, dwSize, lpszTarget);
        if (ConfirmCancel()) {
            GetSetupApp()->m_bSuccess = FALSE;
            m_nNextPage = kNotInstalledPage;
            return FALSE;
        }
        m_bCancelRequested = FALSE;
    }
    ShowFileProgress(dwWritten, dwSize, lpszTarget);
    return TRUE;
}

void CCopyPage::ShowFileProgress(DWORD dwWritten, DWORD dwSize, LPCTSTR lpszTarget)
{
    m_gauge.SetPos(m_nDoneBytes + dwWritten, TRUE);

    // In 64 bits: a large file's byte count times 100 would wrap in 32.
    DWORD dwPercent = 100;
    if (dwSize != 0)
        dwPercent = static_cast<DWORD>(static_cast<unsigned long long>(dwWritten) * 100 / dwSize);
    dwPercent = dwPercent > 100 ? 100 : dwPercent;
    CString strText;
    strText.Format("%s (%d%%)", lpszTarget, static_cast<int>(dwPercent));
    if (strText == m_strShownTarget)
        return;
    m_strShownTarget = strText;
    SetDlgItemText(IDC_DEST_FILE, strText);
}
