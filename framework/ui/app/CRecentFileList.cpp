#include "CRecentFileList.h"

#include <afx/core/files/AfxAbsolutePath.h>
#include <afx/core/files/AfxIsSameFile.h>
#include <afx/core/files/AfxLookWithin.h>
#include <afx/core/resources/AfxRes.h>
#include <afx/ui/app/AfxShortenedPath.h>
#include <afx/ui/app/CWinApp.h>
#include <afx/ui/menus/ActionCmdUI.h>
#include <afx/ui/menus/CommandActions.h>
#include <afx/ui/windows/CWnd.h>

#include <QAction>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr int widthWithoutAWindow = 640;

// How long the list waits for its names to be looked up. A local disk answers
// in microseconds and a network mount in milliseconds; a mount that no longer
// answers would otherwise hold the window for good.
constexpr auto lookupPatience = std::chrono::milliseconds(250);

// Which of the entries name the file at path (AfxNamesSameFile). The lookups
// run on a thread of their own; past lookupPatience that thread is left to end
// with the program, holding nothing but its own copies, and the names are told
// apart by their absolute paths alone, as they are where no thread can be made
// or the lookups run short of memory.
std::vector<bool> entriesNamingFile(const std::vector<CString>& entries, const CString& path)
{
    if (entries.empty())
        return {};
    try {
        std::optional<std::vector<bool>> looked = AfxLookWithin<std::vector<bool>>(
            lookupPatience,
            [entries, path] {
                std::vector<bool> same;
                same.reserve(entries.size());
                for (const CString& entry : entries)
                    same.push_back(AfxNamesSameFile(entry, path) != FALSE);
                return same;
            },
            AfxWithoutThread::giveUp);
        if (looked)
            return std::move(*looked);
    } catch (...) {
        // Short of memory: the names alone decide.
    }
    std::vector<bool> same;
    same.reserve(entries.size());
    const CString absolute = AfxAbsolutePath(path);
    for (const CString& entry : entries)
        same.push_back(AfxAbsolutePath(entry) == absolute);
    return same;
}

int mainWindowWidth()
{
    const CWinApp* pApp = AfxGetApp();
    const QWidget* window = pApp && pApp->m_pMainWnd ? pApp->m_pMainWnd->widget() : nullptr;
    return window ? window->width() : widthWithoutAWindow;
}

// How wide an entry's text may be at first: the main window's width less about
// a dozen characters, for the menu's margins and the room it keeps for checks
// and shortcuts.
int longestEntryWidth(const QFontMetrics& metrics)
{
    constexpr int menuRoomInCharacters = 12;
    return mainWindowWidth() - menuRoomInCharacters * metrics.averageCharWidth();
}

// Shows a recent entry's whole path as its tooltip over the menu; the menu's
// other items show none, as before.
class RecentEntryTips : public QObject {
public:
    RecentEntryTips(QMenu* menu, const CRecentFileList& list, UINT nFirstID)
        : QObject(menu), m_list(list), m_nFirstID(nFirstID)
    {
        setObjectName(name);
        menu->installEventFilter(this);
    }

    static constexpr const char* name = "RecentEntryTips";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* menu = static_cast<QMenu*>(watched);
        const auto* help = static_cast<QHelpEvent*>(event);
        QAction* action = menu->actionAt(help->pos());
        const int nIndex = action ? static_cast<int>(CommandActions::commandOf(action) - m_nFirstID) : -1;
        if (!action || nIndex < 0 || nIndex >= m_list.GetSize()) {
            QToolTip::hideText();
            return true;
        }
        QToolTip::showText(help->globalPos(), QString::fromUtf8(m_list[nIndex].GetString()), menu,
                           menu->actionGeometry(action));
        return true;
    }

private:
    const CRecentFileList& m_list;
    UINT m_nFirstID;
};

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
    const CString path(lpszPathName);
    // Another spelling of the same file goes; the list keeps the one last used.
    const std::vector<bool> same = entriesNamingFile(m_files, path);
    std::vector<CString> others;
    for (size_t i = 0; i < m_files.size(); ++i) {
        if (!same[i])
            others.push_back(m_files[i]);
    }
    m_files = std::move(others);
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
    std::vector<std::pair<CString, std::optional<CString>>> entries;
    entries.reserve(static_cast<size_t>(m_nSize));
    for (int i = 0; i < m_nSize; ++i)
        entries.emplace_back(EntryName(i), i < GetSize()
                                               ? std::optional<CString>(m_files[static_cast<size_t>(i)])
                                               : std::nullopt);
    return AfxGetApp()->WriteProfileEntries(m_strSection, entries);
}

CString CRecentFileList::GetMenuText(int nIndex, const QFontMetrics& metrics, int nMaxWidth) const
{
    const std::string& path = m_files.at(static_cast<size_t>(nIndex)).str();
    const size_t slash = path.find_last_of('/');
    const bool bInCurrentFolder =
        slash != std::string::npos && CString(path.substr(0, slash == 0 ? 1 : slash)) == AfxAbsolutePath(".");
    const QString number = nIndex < 9 ? QString("&%1").arg(nIndex + 1) : QString::number(nIndex + 1);
    const QString whole = QString::fromUtf8(bInCurrentFolder ? path.c_str() + slash + 1 : path.c_str());
    QString shown = AfxShortenedPath(whole, metrics, nMaxWidth - metrics.horizontalAdvance(number + ' '));
    shown.replace('&', "&&");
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
    if (!menu->findChild<QObject*>(RecentEntryTips::name, Qt::FindDirectChildrenOnly))
        new RecentEntryTips(menu, *this, m_nStart + ID_FILE_MRU_FILE1);
    const QFontMetrics metrics(menu->font());
    const int nMaxWidth = longestEntryWidth(metrics);
    if (m_strOriginal.IsEmpty())
        m_strOriginal = CString(first->text().toStdString());
    CommandActions& actions = pMenuUI->actions();
    for (int i = 1; i < m_nSize; ++i) {
        if (QAction* entry = actions.find(m_nStart + ID_FILE_MRU_FILE1 + static_cast<UINT>(i)))
            menu->removeAction(entry);
    }
    if (GetSize() == 0) {
        pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(TRUE);
    const QList<QAction*> items = menu->actions();
    const qsizetype firstIndex = items.indexOf(first);
    QAction* before = firstIndex + 1 < items.size() ? items.at(firstIndex + 1) : nullptr;
    std::vector<QAction*> entries{first};
    for (int i = 1; i < GetSize(); ++i) {
        QAction* entry = actions.action(m_nStart + ID_FILE_MRU_FILE1 + static_cast<UINT>(i));
        entry->setEnabled(true);
        menu->insertAction(before, entry);
        entries.push_back(entry);
    }
    const auto setTexts = [&](int nWidth) {
        for (int i = 0; i < GetSize(); ++i)
            entries[static_cast<size_t>(i)]->setText(
                QString::fromUtf8(GetMenuText(i, metrics, nWidth).GetString()));
    };
    // The menu's own margins and columns are the style's: what the entries
    // leave it wider than the window comes off them, until it fits.
    constexpr int triesToFit = 4;
    int nWidth = nMaxWidth;
    setTexts(nWidth);
    for (int nTry = 0; nTry < triesToFit; ++nTry) {
        const int nOver = menu->sizeHint().width() - mainWindowWidth();
        if (nOver <= 0)
            break;
        nWidth -= nOver;
        setTexts(nWidth);
    }
}
