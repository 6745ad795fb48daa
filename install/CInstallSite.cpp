/*
 * The most recently constructed site is the one GetInstallSite returns; destroying that site
 * resets it to null.
 */
#include "CInstallSite.h"

namespace {
CInstallSite* g_pInstallSite = nullptr;
}

CInstallSite::CInstallSite()
{
    g_pInstallSite = this;
}

CInstallSite::~CInstallSite()
{
    if (g_pInstallSite == this)
        g_pInstallSite = nullptr;
}

CInstallSite* GetInstallSite()
{
    return g_pInstallSite;
}
