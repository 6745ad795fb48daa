/*
 * Defines the global copy-page pointer that the header declares.
 */
#include "CCopyProgress.h"

// Starts null: there is no page until a copy runs.
CCopyProgress* g_pCopyPage = nullptr;
