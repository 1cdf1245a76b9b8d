/*
 * Sends each framework message to standard error and then to a replaceable handler, whose return
 * value is the answer. The handler and the application name live in function-local statics, built
 * on first use.
 */
#include "documents/AfxMessageBox.h"

#include <cstdio>

namespace {

AfxMessageBoxHandler& messageBoxHandler()
{
    static AfxMessageBoxHandler handler;
    return handler;
}

CString& applicationName()
{
    static CString name("sinuscribe");
    return name;
}

} // namespace

int AfxMessageBox(LPCTSTR lpszText, UINT nType)
{
    std::fprintf(stderr, "%s: %s\n", AfxGetAppName().GetString(), lpszText);
    std::fflush(stderr);
    if (const AfxMessageBoxHandler& handler = messageBoxHandler())
        return handler(AfxGetAppName(), CString(lpszText), nType);
    // With no handler the answer comes from the button bits alone: 0x0024 & 0x000F is 0x0004, so a
    // yes/no question gets IDNO.
    return (nType & 0x000F) == MB_YESNO ? IDNO : IDOK;
}

AfxMessageBoxHandler AfxSetMessageBoxHandler(AfxMessageBoxHandler handler)
{
    std::swap(messageBoxHandler(), handler);
    return handler;
}

const CString& AfxGetAppName()
{
    return applicationName();
}

void AfxSetAppName(const CString& name)
{
    applicationName() = name;
}
