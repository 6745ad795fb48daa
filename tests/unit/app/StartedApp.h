// The application object of a test, started with a command line: the shared
// state, the background window and the first page (in uninstall mode the
// profile is then the install log).
#pragma once

#include "CSetupApp.h"

struct StartedApp {
    explicit StartedApp(const char* lpszCommandLine) : m_strCommandLine(lpszCommandLine)
    {
        m_app.m_lpCmdLine = m_strCommandLine.GetBuffer(0);
        m_app.InitInstance();
    }
    CString m_strCommandLine;
    CSetupApp m_app;
};
