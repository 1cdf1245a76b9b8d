/*
 * Holds the recent file names in a vector, newest first, and moves them between the settings and
 * the menu. Changes are made in memory and marked in m_bChanged; WriteList then carries them to
 * the settings through the CWinApp object, which must exist by then. UpdateMenu rebuilds the
 * entries from the list at each call.
 */
#include "CRecentFileList.h"

#include <afx/core/files/AfxAbsolutePath.h>
#include <afx/core/resources/AfxRes.h>
#include <afx/ui/app/CWinApp.h>
#include <afx/ui/menus/ActionCmdUI.h>
#include <afx/ui/menus/CommandActions.h>

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>

namespace {

constexpr int longestMenuPath = 40;

QString shortenedPath(const QString& path)
{
    if (path.size() <= longestMenuPath)
        return path;
    // Keep the first folder and the file's name; the folders between give way.
    const QString name = QFileInfo(path).fileName();
    // The search starts at 1 to pass over the leading slash. In
    // "/home/ann/a/long/way/down/to/the/notes.txt", 42 characters, it finds index 5, so the head
    // is "/home/" and the result "/home/.../notes.txt".
    const qsizetype firstSlash = path.indexOf('/', 1);
    const QString head = firstSlash > 0 ? path.left(firstSlash + 1) : QString();
    return head + "..." + "/" + name;
}

} // namespace

CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart), m_strSection(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nSize(nSize)
{
}

CString CRecentFileList::EntryName(int nIndex) const
{
    CString name;
    name.Format(m_strEntryFormat.GetString(), nIndex + 1);
    return name;
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    // The copy is taken before the list changes, since lpszPathName may point into one of its
    // entries.
    const CString path(lpszPathName);
    m_files.erase(std::remove(m_files.begin(), m_files.end(), path), m_files.end());
    m_files.insert(m_files.begin(), path);
    if (GetSize() > m_nSize)
        m_files.resize(static_cast<size_t>(m_nSize));
    m_bChanged = true;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < GetSize()) {
        m_files.erase(m_files.begin() + nIndex);
        m_bChanged = true;
    }
}

void CRecentFileList::ReadList()
{
    m_files.clear();
    CWinApp* pApp = AfxGetApp();
    for (int i = 0; i < m_nSize; ++i) {
        const CString path = pApp->GetProfileString(m_strSection, EntryName(i), "");
        // Empty entries are skipped and the list closes up: with only File1 and File3 set, they
        // become indexes 0 and 1.
        if (!path.IsEmpty())
            m_files.push_back(path);
    }
    m_bChanged = false;
}

BOOL CRecentFileList::WriteList()
{
    if (!m_bChanged)
        return TRUE;
    m_bChanged = false;
    CWinApp* pApp = AfxGetApp();
    // The loop covers every slot, not just the used ones: with a size of 4 and two files, entries
    // 3 and 4 get null, which removes what an earlier, longer list left there.
    for (int i = 0; i < m_nSize; ++i) {
        if (!pApp->WriteProfileString(m_strSection, EntryName(i),
                                      i < GetSize() ? m_files[static_cast<size_t>(i)].GetString() : nullptr))
            return FALSE;
    }
    return TRUE;
}

CString CRecentFileList::GetMenuText(int nIndex) const
{
    const std::string& path = m_files.at(static_cast<size_t>(nIndex)).str();
    const size_t slash = path.find_last_of('/');
    // For a file directly under the root the slash is at 0, and one character is kept so that the
    // folder is "/" and not empty.
    const bool bInCurrentFolder =
        slash != std::string::npos && CString(path.substr(0, slash == 0 ? 1 : slash)) == AfxAbsolutePath(".");
    QString shown = bInCurrentFolder ? QString::fromUtf8(path.c_str() + slash + 1)
                                     : shortenedPath(QString::fromUtf8(path.c_str()));
    // Qt takes a single ampersand as the mnemonic mark, so those in the name are doubled before
    // the number's own is added.
    shown.replace('&', "&&");
    // Only 1 to 9 get a mnemonic: index 8 gives "&9", index 9 plain "10".
    const QString number = nIndex < 9 ? QString("&%1").arg(nIndex + 1) : QString::number(nIndex + 1);
    return CString((number + ' ' + shown).toStdString());
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    auto* pMenuUI = dynamic_cast<ActionCmdUI*>(pCmdUI);
    QMenu* menu = pMenuUI ? pMenuUI->menu() : nullptr;
    if (!menu) {
        pCmdUI->Enable(GetSize() > 0);
        return;
    }
    QAction* first = pMenuUI->action();
    // The marker's own text is saved before the first file name overwrites it, to be shown again
    // when the list is empty.
    if (m_strOriginal.IsEmpty())
        m_strOriginal = CString(first->text().toStdString());
    CommandActions& actions = pMenuUI->actions();
    // This runs to m_nSize and not GetSize(), because the list may have shrunk since the last
    // call.
    for (int i = 1; i < m_nSize; ++i) {
        if (QAction* entry = actions.find(m_nStart + ID_FILE_MRU_FILE1 + static_cast<UINT>(i)))
            menu->removeAction(entry);
    }
    if (GetSize() == 0) {
        pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->SetText(GetMenuText(0));
    pCmdUI->Enable(TRUE);
    const QList<QAction*> items = menu->actions();
    const qsizetype firstIndex = items.indexOf(first);
    // Inserting each entry before the item that follows the first keeps them in list order; with
    // null, Qt appends at the end.
    QAction* before = firstIndex + 1 < items.size() ? items.at(firstIndex + 1) : nullptr;
    for (int i = 1; i < GetSize(); ++i) {
        QAction* entry = actions.action(m_nStart + ID_FILE_MRU_FILE1 + static_cast<UINT>(i));
        entry->setText(QString::fromUtf8(GetMenuText(i).GetString()));
        entry->setEnabled(true);
        menu->insertAction(before, entry);
    }
}
