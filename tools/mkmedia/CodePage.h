// Text in a Windows code page, the form in which the setup program reads
// every name of a medium, and the conversions the medium builder needs.
// Natively there is no system code page: a medium for names outside ASCII
// then needs the manifest to say which one its systems use.
#pragma once

#include <string>

// The system's ANSI code page on Windows; 0 natively.
unsigned SystemCodePage();
// A code page this program can convert to and from.
bool IsKnownCodePage(unsigned nCodePage);

bool IsAscii(const std::string& strText);
// Well-formed UTF-8 throughout (no overlong forms, no surrogates).
bool IsUtf8(const std::string& strText);

// The UTF-8 text in the code page; false when a character has no place in it.
bool Utf8ToCodePage(const std::string& strText, unsigned nCodePage, std::string& strConverted);

// The characters of a name in the code page, lower-cased one by one: two
// names Windows takes for the same file give the same key. ASCII names need
// no code page (0). False when the bytes are no text in the code page.
bool CaselessKey(const std::string& strName, unsigned nCodePage, std::wstring& strKey);

// The name a file of the medium gets in this system's file system: on
// Windows the name itself (the medium's code page is the system's);
// natively its UTF-8 form, as a UTF-8 system's tools and Wine read names.
// Throws std::runtime_error for bytes that are no text in the code page.
std::string FileSystemName(const std::string& strName, unsigned nCodePage);
