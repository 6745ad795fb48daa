/*
 * Holds the fault handler pointer, null until a handler is assigned.
 */
#include "FaultPoint.h"

PFNFAULTPOINT g_pfnFaultPoint = nullptr;
