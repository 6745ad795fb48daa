// Unregistering (1550): removes the product's registry entries, the App
// Paths entry of its program and its Uninstall entry. An entry that is
// already gone is no failure.
#pragma once

#include "CWizardPage.h"

class CUnregisterPage : public CWizardPage
{
public:
    CUnregisterPage() : CWizardPage(1550, 1547) {}

    int DoWork() override;
};
