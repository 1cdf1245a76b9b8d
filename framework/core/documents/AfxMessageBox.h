#pragma once

#include "strings/CString.h"

#include <functional>

inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_ICONSTOP = 0x0010;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONINFORMATION = 0x0040;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Shows a framework message: the caption is the application name, the buttons
// and icon come from nType. Returns the button chosen.
using AfxMessageBoxHandler = std::function<int(const CString& caption, const CString& text, UINT nType)>;

// Every framework message also goes to standard error, as "sinuscribe: text", so a
// message shown with no one at the screen is never lost.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK);

// Replaces the handler that shows messages (the window layer puts up a box, tests
// record them); returns the one it replaces. An empty handler shows nothing.
AfxMessageBoxHandler AfxSetMessageBoxHandler(AfxMessageBoxHandler handler);

// The application name: the caption of framework messages and the settings key.
const CString& AfxGetAppName();
void AfxSetAppName(const CString& name);
