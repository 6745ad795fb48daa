// demo_tour.exe, the demo's user, started by demo.sh:
//   demo_tour tour LANGUAGE ANSWER_FOLDER TEMPLATE_VIEWER
//       both roads page by page, with a picture of each (CPageTour.h);
//       LANGUAGE names the pictures' folder, the locale comes from LC_ALL
//   demo_tour remove
//       the removal with the Uninstall entry's command line, answered by hand
//   demo_tour link FILE
//       the program and the arguments a shell link starts
// Exit code 0 when everything went as a user expects, 1 when not, 2 for a
// command line it does not know.
#include "CPageTour.h"

#include <objbase.h>
#include <shlobj.h>

#include <cstdio>
#include <cstring>

namespace
{
void SetUserText(LPCSTR lpszKey, LPCSTR lpszValue, LPCSTR lpszText)
{
    HKEY hKey = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, lpszKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hKey, nullptr) !=
        ERROR_SUCCESS)
        return;
    ::RegSetValueExA(hKey, lpszValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszText),
                     static_cast<DWORD>(std::strlen(lpszText) + 1));
    ::RegCloseKey(hKey);
}

// The pictures show the windows as Wine draws them on a display without a
// window manager, frames and captions included, and Korean captions need a
// typeface with Korean letters (fonts-nanum). Programs started afterwards
// read these settings.
void PrepareDisplay()
{
    SetUserText("Software\\Wine\\X11 Driver", "Decorated", "N");
    SetUserText("Software\\Wine\\Fonts\\Replacements", "Gulim", "NanumGothic");
}

int PrintLink(LPCSTR lpszFile)
{
    if (FAILED(::CoInitialize(nullptr)))
        return 1;
    int nResult = 1;
    IShellLinkA* pLink = nullptr;
    IPersistFile* pFile = nullptr;
    WCHAR wszFile[MAX_PATH] = L"";
    char szTarget[MAX_PATH] = "";
    char szArguments[MAX_PATH] = "";
    if (SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                     reinterpret_cast<void**>(&pLink))) &&
        SUCCEEDED(pLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&pFile))) &&
        ::MultiByteToWideChar(CP_ACP, 0, lpszFile, -1, wszFile, MAX_PATH) != 0 &&
        SUCCEEDED(pFile->Load(wszFile, STGM_READ)) && SUCCEEDED(pLink->GetPath(szTarget, MAX_PATH, nullptr, 0)) &&
        SUCCEEDED(pLink->GetArguments(szArguments, MAX_PATH)))
    {
        std::printf("%s%s%s\n", szTarget, szArguments[0] != '\0' ? " " : "", szArguments);
        nResult = 0;
    }
    else
    {
        std::fprintf(stderr, "%s: not a shell link that can be read\n", lpszFile);
    }
    if (pFile != nullptr)
        pFile->Release();
    if (pLink != nullptr)
        pLink->Release();
    ::CoUninitialize();
    return nResult;
}

int Usage()
{
    std::fprintf(stderr, "usage: demo_tour tour LANGUAGE ANSWER_FOLDER TEMPLATE_VIEWER\n"
                         "       demo_tour remove\n"
                         "       demo_tour link FILE\n");
    return 2;
}
} // namespace

int main(int nArgs, char** ppArgs)
{
    if (nArgs == 5 && std::strcmp(ppArgs[1], "tour") == 0)
    {
        PrepareDisplay();
        CString strAnswerFolder(ppArgs[3]);
        if (strAnswerFolder.Right(1) != "\\")
            strAnswerFolder += '\\';
        CScriptRequests requests(strAnswerFolder);
        return CPageTour(&requests, ppArgs[2]).Run(ppArgs[4]) ? 0 : 1;
    }
    if (nArgs == 2 && std::strcmp(ppArgs[1], "remove") == 0)
        return CPageTour(nullptr, "removal").Remove() ? 0 : 1;
    if (nArgs == 3 && std::strcmp(ppArgs[1], "link") == 0)
        return PrintLink(ppArgs[2]);
    return Usage();
}
