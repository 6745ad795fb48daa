// Registering (1549): enters the product in the registry and the fonts in
// the font table, then chooses Finished, Restart or Not installed.
#pragma once

#include "CWizardPage.h"

const int kFinishedPage = 115;
const int kRestartPage = 1558;

class CRegisterPage : public CWizardPage
{
public:
    CRegisterPage() : CWizardPage(1549, kFinishedPage) { m_nButtonBarId = 0; }

    // The application path of the product's program, the uninstall entry
    // and, on a removable source, the license record; then 1558 when a file
    // waits for the next restart, 115 otherwise, 116 after a failure.
    int DoWork() override;
};
