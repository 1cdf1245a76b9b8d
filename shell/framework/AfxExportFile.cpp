/*
 * Opens and closes the file an export writes, passing Qt's error text back as the caller's reason;
 * a writer opens, writes through the QFile, then closes.
 */
#include "AfxExportFile.h"

bool AfxOpenExportFile(QFile& file, LPCTSTR lpszPathName, CString& reason)
{
    file.setFileName(QString::fromUtf8(lpszPathName));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return true;
    reason = CString(file.errorString().toStdString());
    return false;
}

bool AfxCloseExportFile(QFile& file, CString& reason)
{
    // QFile remembers a failed write, so its error is looked at before the flush.
    const bool flushed = file.error() == QFileDevice::NoError && file.flush();
    if (!flushed) {
        reason = CString(file.errorString().toStdString());
        file.close();
        return false;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        reason = CString(file.errorString().toStdString());
        return false;
    }
    return true;
}
