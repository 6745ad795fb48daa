/*
 * Turns a StatusReport into MIF text and saves it as <Windows directory>\<name>.MIF.
 * WriteStatusMif checks the name and builds the path. FormatStatusMif then builds one component
 * and group from seven AppendAttribute calls, each value quoted by QuoteMifString. The text is
 * written to a temporary file in the same directory, which is then moved over the target. Calls
 * share no state.
 */
#include "StatusMif.h"

#include <cstdio>
#include <cstring>

namespace
{
const size_t s_nMaxReportName = 64;

const char* const s_apszDeviceNames[] = {
    "CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9",
    "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9",
};

std::string QuoteMifString(const std::string& strValue)
{
    std::string strQuoted = "\"";
    for (size_t nIndex = 0; nIndex < strValue.size(); nIndex++)
    {
        const unsigned char ch = static_cast<unsigned char>(strValue[nIndex]);
        // A lead byte carries its trail byte along unescaped, even when the trail equals '\\' or
        // '"'. A lead byte that ends the string goes to the else branch and is copied as it is.
        if (IsDBCSLeadByte(ch) && nIndex + 1 < strValue.size())
        {
            strQuoted += strValue.substr(nIndex, 2);
            nIndex++;
        }
        else if (ch == '\\' || ch == '"')
        {
            strQuoted += '\\';
            strQuoted += static_cast<char>(ch);
        }
        else if (ch < 0x20 || ch == 0x7F)
        {
            char szEscape[8];
            // For example, a tab (0x09) becomes \x09. Four characters plus the terminator fit in
            // the 8-byte buffer.
            std::snprintf(szEscape, sizeof szEscape, "\\x%02X", ch);
            strQuoted += szEscape;
        }
        else
        {
            strQuoted += static_cast<char>(ch);
        }
    }
    return strQuoted + "\"";
}

void AppendAttribute(std::string& strText, int nId, const char* pszName, const std::string& strValue)
{
    char szHead[256];
    // A MIF string type holds at least one character.
    const size_t nMaxLength = strValue.empty() ? 1 : strValue.size();
    // Only the fixed attribute names and ids go into the 256-byte head. The value, of any length,
    // is appended after it.
    std::snprintf(szHead, sizeof szHead,
                  "    START ATTRIBUTE\r\n"
                  "      NAME = \"%s\"\r\n"
                  "      ID = %d\r\n"
                  "      ACCESS = READ-ONLY\r\n"
                  "      STORAGE = SPECIFIC\r\n"
                  "      TYPE = STRING(%u)\r\n",
                  pszName, nId, static_cast<unsigned>(nMaxLength));
    strText += szHead;
    strText += "      VALUE = " + QuoteMifString(strValue) + "\r\n";
    strText += "    END ATTRIBUTE\r\n";
}

std::string FormatStatusMif(const StatusReport& report)
{
    std::string strText =
        "START COMPONENT\r\n"
        "  NAME = \"WORKSTATION\"\r\n"
        "  START GROUP\r\n"
        "    NAME = \"InstallStatus\"\r\n"
        "    ID = 1\r\n"
        "    CLASS = \"VELMO|INSTALLSTATUS|1.0\"\r\n";
    AppendAttribute(strText, 1, "Manufacturer", report.strManufacturer);
    AppendAttribute(strText, 2, "Product", report.strProduct);
    AppendAttribute(strText, 3, "Version", report.strVersion);
    AppendAttribute(strText, 4, "Locale", report.strLocale);
    AppendAttribute(strText, 5, "Serial Number", report.strSerialNumber);
    AppendAttribute(strText, 6, "Status", report.bSuccess ? "Success" : "Failed");
    AppendAttribute(strText, 7, "Description", report.strDescription);
    strText +=
        "  END GROUP\r\n"
        "END COMPONENT\r\n";
    return strText;
}

bool IsDeviceName(const std::string& strName)
{
    // "NUL" and "NUL.TXT" alike name the device.
    const std::string strBase = strName.substr(0, strName.find('.'));
    for (const char* pszDevice : s_apszDeviceNames)
    {
        if (lstrcmpiA(strBase.c_str(), pszDevice) == 0)
            return true;
    }
    return false;
}

bool IsValidReportName(const std::string& strName)
{
    // The length counts bytes, so a double-byte character counts twice toward the 64.
    if (strName.empty() || strName.size() > s_nMaxReportName || IsDeviceName(strName))
        return false;
    bool bOnlyDotsAndBlanks = true;
    for (size_t nIndex = 0; nIndex < strName.size(); nIndex++)
    {
        const unsigned char ch = static_cast<unsigned char>(strName[nIndex]);
        if (IsDBCSLeadByte(ch))
        {
            // The trail byte may equal '\\' or '|'; the character is whole.
            if (++nIndex == strName.size())
                return false;
            bOnlyDotsAndBlanks = false;
            continue;
        }
        if (ch < 0x20 || std::strchr("\\/:*?\"<>|", ch) != nullptr)
            return false;
        if (ch != '.' && ch != ' ')
            bOnlyDotsAndBlanks = false;
    }
    // A name made only of dots and blanks, such as "." or ". .", is refused. "a." passes.
    return !bOnlyDotsAndBlanks;
}

bool WriteWholeFile(const char* pszPath, const std::string& strText)
{
    FILE* pFile = std::fopen(pszPath, "wb");
    if (pFile == nullptr)
        return false;
    const bool bWritten = std::fwrite(strText.data(), 1, strText.size(), pFile) == strText.size();
    // The file is closed even after a short write, and both steps must succeed.
    return std::fclose(pFile) == 0 && bWritten;
}
}

bool WriteStatusMif(const std::string& strReportName, const StatusReport& report)
{
    if (!IsValidReportName(strReportName))
        return false;
    char szDirectory[MAX_PATH];
    const UINT nLength = GetWindowsDirectoryA(szDirectory, MAX_PATH);
    // A result of MAX_PATH or more is the size the buffer would need, so the directory did not
    // fit.
    if (nLength == 0 || nLength >= MAX_PATH)
        return false;
    const std::string strPath = std::string(szDirectory) + "\\" + strReportName + ".MIF";
    if (strPath.size() >= MAX_PATH)
        return false;

    // Written beside it first, then moved over it: a collector never finds a
    // half-written report.
    char szTemporary[MAX_PATH];
    // A unique value of 0 makes the call create the empty file. Being in the same directory, the
    // move is a rename on the same volume.
    if (GetTempFileNameA(szDirectory, "mif", 0, szTemporary) == 0)
        return false;
    if (!WriteWholeFile(szTemporary, FormatStatusMif(report))
        || !MoveFileExA(szTemporary, strPath.c_str(), MOVEFILE_REPLACE_EXISTING))
    {
        // Either failure removes the temporary file and leaves any older report in place.
        DeleteFileA(szTemporary);
        return false;
    }
    return true;
}
