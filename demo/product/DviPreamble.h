// dvicore.dll, the product's DVI library: it reads what a DVI document says
// about itself in its preamble (the unit of its lengths, its magnification
// and the comment the typesetter wrote). It is installed into the system
// directory as a shared file, where every program of the product finds it.
#pragma once

#ifdef DVICORE_BUILD
#define DVICORE_API __declspec(dllexport)
#else
#define DVICORE_API __declspec(dllimport)
#endif

struct DviPreamble
{
    // The unit of every length in the document is nNumerator / nDenominator
    // of 10^-7 m; nMagnification is 1000 for the size as designed.
    unsigned long nNumerator;
    unsigned long nDenominator;
    unsigned long nMagnification;
    char szComment[256];
};

enum DviResult
{
    DVI_OK = 0,
    DVI_CANNOT_OPEN = 1,
    DVI_NOT_A_DOCUMENT = 2,
};

extern "C" DVICORE_API int DviReadPreamble(const char* pszPath, DviPreamble* pPreamble);
