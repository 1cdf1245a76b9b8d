#pragma once

#include <afx/core/strings/CString.h>

#include <vector>

class CCmdUI;
class QFontMetrics;

// The most recently opened files, newest first, kept in the application's
// settings under one section with one numbered entry per file.
class CRecentFileList {
public:
    // nStart is the first entry's command offset; lpszEntryFormat holds one %d,
    // numbered from 1.
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize);

    int GetSize() const { return static_cast<int>(m_files.size()); }
    const CString& operator[](int nIndex) const { return m_files.at(static_cast<size_t>(nIndex)); }

    // Puts the file at the top in this spelling; the same file lower down, under
    // any name that leads to it (AfxNamesSameFile), and the oldest beyond the
    // size drop out. Names that cannot be looked up within a moment (a mount
    // that no longer answers) are compared by their absolute paths alone.
    void Add(LPCTSTR lpszPathName);
    void Remove(int nIndex);

    void ReadList();
    // Writes the list back when it has changed since it was read or last
    // written; false when the settings could not be written, which the next
    // call, with no change between, does not try again.
    BOOL WriteList();

    // The menu text of an entry: its number as the mnemonic, then the file's
    // name alone when it is in the current folder, its path otherwise, the
    // whole no wider than nMaxWidth pixels of metrics' font (AfxShortenedPath).
    CString GetMenuText(int nIndex, const QFontMetrics& metrics, int nMaxWidth) const;

    // Stands the entries in the menu in place of the item that marks their
    // place, or shows that item grayed while the list is empty. An entry is
    // no wider than the main window, and its tooltip holds its whole path.
    void UpdateMenu(CCmdUI* pCmdUI);

private:
    CString EntryName(int nIndex) const;

    UINT m_nStart;
    CString m_strSection;
    CString m_strEntryFormat;
    int m_nSize;
    std::vector<CString> m_files;
    CString m_strOriginal;
    bool m_bChanged = false;
};
