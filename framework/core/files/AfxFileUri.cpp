/*
 * Turns a "file:" URI into a local path in three steps: match the scheme, strip an optional host,
 * decode the escapes. The result is written to path only when all of them succeed.
 */
#include "AfxFileUri.h"

#include <string>
#include <strings.h>

namespace {

int hexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

} // namespace

BOOL AfxFileNameFromUri(std::string_view uri, CString& path)
{
    constexpr std::string_view scheme = "file:";
    // The size test comes first because a string_view need not end in a null, so the comparison
    // must stay within its length.
    if (uri.size() < scheme.size() || strncasecmp(uri.data(), scheme.data(), scheme.size()) != 0)
        return FALSE;
    std::string_view rest = uri.substr(scheme.size());
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const size_t slash = rest.find('/');
        if (slash == std::string_view::npos)
            return FALSE;
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && !(host.size() == 9 && strncasecmp(host.data(), "localhost", 9) == 0))
            return FALSE;
        // The slash that ends the host stays, as the first character of the path.
        rest.remove_prefix(slash);
    }
    if (rest.empty() || rest.front() != '/')
        return FALSE;
    std::string bytes;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            bytes += rest[i];
            continue;
        }
        // Both digits must lie inside the text, so a trailing "%4" is refused. For "%20" the
        // digits are 2 and 0, giving byte 32, a space.
        const int high = i + 2 < rest.size() ? hexDigit(rest[i + 1]) : -1;
        const int low = i + 2 < rest.size() ? hexDigit(rest[i + 2]) : -1;
        if (high < 0 || low < 0)
            return FALSE;
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    path = CString(bytes);
    return TRUE;
}
