#pragma once

#include <afx/core/strings/CString.h>

#include <QString>

#include <string>
#include <vector>

class QMimeData;

// The bytes of a file's name that Qt hands over as text (a file dialog's
// choice). Qt reads names as UTF-8, so a byte that is no UTF-8 reaches it as
// U+FFFD; such a component is looked up again among its folder's entries,
// and the one entry that reads the same gives its bytes. A name that matches
// no entry, or several, keeps Qt's bytes.
CString AfxFileNameFromQt(const QString& name);

// The same for a name relative to base, a folder's path as bytes; the result
// is base's path followed by the name's. An absolute name ignores base.
CString AfxFileNameFromQt(const QString& name, const std::string& base);

// The local files a drag brings, their names as bytes: taken from the URI
// list as sent, where every byte of a name is escaped as it is, and only
// otherwise from Qt's decoded URLs.
std::vector<CString> AfxLocalFilesOf(const QMimeData& mimeData);
