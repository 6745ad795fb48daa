// Removed (1547): the last page of a removal; Next, Cancel and Escape end the
// wizard. When files in use go only at the next restart, it says so.
#pragma once

#include "CWizardPage.h"

class CRemovedPage : public CWizardPage
{
public:
    CRemovedPage() : CWizardPage(1547, kEndOfWizard) {}

    BOOL OnInitDialog() override;
};
