#include "strings/AfxQuotedName.h"

#include <cstdio>
#include <string>

CString AfxQuotedName(LPCTSTR lpszName)
{
    std::string quoted = "\"";
    for (const char* p = lpszName ? lpszName : ""; *p; ++p) {
        const unsigned char ch = static_cast<unsigned char>(*p);
        if (ch == '\t') {
            quoted += "\\t";
        } else if (ch == '\r') {
            quoted += "\\r";
        } else if (ch < 0x20 || ch == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", ch);
            quoted += escaped;
        } else {
            quoted += static_cast<char>(ch);
        }
    }
    return CString(quoted + "\"");
}
