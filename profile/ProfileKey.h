// The one rule by which two names are the same name in this program: section
// and key names of the profile and the install log, and the file names the
// log keeps as keys. It is the rule of the platform's own profile functions,
// so that the log's image, the journal merge and every reader of the log
// through the platform agree on what is one record.
//
// The name is read character by character in the ANSI code page (a
// double-byte character whole, so its trail byte is never taken for a
// letter), and only the letters A to Z are folded to lower case. Tried under
// Wine on code pages 949, 932, 1251, 1252 and 1253: the profile functions
// find "ABC" as "abc" but keep apart two Hangul or Kana characters whose
// trail bytes are "A" and "a", and also accented, Cyrillic, Greek and
// full-width letters that differ only in case, which CharLowerBuff and
// CompareString would take for one.
#pragma once

#include "CString.h"

#include <string>

// Equal for two names exactly when the profile functions take them for one.
std::wstring ProfileKey(const CString& strName);
