/*
 * Holds a folder's entries and presents a filtered, sorted view of them as table rows. m_entries
 * keeps the order it was given, while m_shown lists the indices of the visible entries in display
 * order, so a row is a position in m_shown and not in m_entries. Each change of folder, patterns,
 * hidden names or sorting ends in refilter(), which rebuilds m_shown from nothing. The first three
 * wrap it in a model reset; sort() announces a layout change instead and carries the persistent
 * indexes over to their new rows.
 */
#include "FolderEntriesModel.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace {

bool isFolder(const AfxFolderEntry& entry)
{
    return entry.kind == AfxEntryKind::Folder;
}

// Numeric mode puts "file2" before "file10", and "A.txt" and "a.txt" compare as equal, so callers
// need a tie-break of their own. Built once, at the first comparison.
const QCollator& nameOrder()
{
    static const QCollator collator = [] {
        QCollator made;
        made.setNumericMode(true);
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    return collator;
}

QString suffixOf(const QString& name)
{
    // A dot in first place starts no suffix: ".profile" and "README" give none, "a.tar.gz" gives
    // "gz".
    const qsizetype dot = name.lastIndexOf('.');
    return dot > 0 ? name.mid(dot + 1) : QString();
}

} // namespace

// Serves both as the cell's text and as the sort key of the type column, so a change of wording
// here also changes that order.
QString AfxEntryTypeText(const AfxFolderEntry& entry)
{
    switch (entry.kind) {
    case AfxEntryKind::Folder:
        return "Folder";
    case AfxEntryKind::Pipe:
        return "Pipe";
    case AfxEntryKind::Socket:
        return "Socket";
    case AfxEntryKind::Device:
        return "Device";
    case AfxEntryKind::DanglingLink:
        return "Link to nothing";
    case AfxEntryKind::File: {
        const QString suffix = suffixOf(entry.shownName);
        return suffix.isEmpty() ? QString("File") : suffix + " File";
    }
    case AfxEntryKind::Other:
        break;
    }
    return "Other";
}

void FolderEntriesModel::setFolder(const std::string& folder, std::vector<AfxFolderEntry> entries)
{
    beginResetModel();
    m_folder = folder;
    m_entries = std::move(entries);
    // The indices in m_shown belong to the old entries until this runs, so it has to come before
    // the reset ends.
    refilter();
    endResetModel();
}

void FolderEntriesModel::setPatterns(const QString& patterns)
{
    // "*.txt *.csv" becomes two expressions, each matched against the whole name. A blank string
    // leaves none, and isShown() then lets every file through.
    m_patterns.clear();
    for (const QString& pattern : patterns.split(' ', Qt::SkipEmptyParts))
        m_patterns.emplace_back(QRegularExpression::wildcardToRegularExpression(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    beginResetModel();
    refilter();
    endResetModel();
}

void FolderEntriesModel::setShowsHidden(bool bShows)
{
    beginResetModel();
    m_bShowsHidden = bShows;
    refilter();
    endResetModel();
}

// Compares the entry's name, not its shownName, and searches only visible rows, so an entry that
// is filtered out gives -1.
int FolderEntriesModel::rowOf(const std::string& name) const
{
    for (size_t row = 0; row < m_shown.size(); ++row) {
        if (m_entries[m_shown[row]].name == name)
            return static_cast<int>(row);
    }
    return -1;
}

QStringList FolderEntriesModel::shownNames() const
{
    QStringList names;
    for (const size_t index : m_shown)
        names << m_entries[index].shownName;
    return names;
}

bool FolderEntriesModel::isShown(const AfxFolderEntry& entry) const
{
    // front() needs a name that is not empty.
    if (!m_bShowsHidden && entry.name.front() == '.')
        return false;
    // Folders pass whatever the patterns are, but the test for hidden names above applies to them
    // too.
    if (isFolder(entry) || m_patterns.empty())
        return true;
    return std::any_of(m_patterns.begin(), m_patterns.end(), [&](const QRegularExpression& pattern) {
        return pattern.match(entry.shownName).hasMatch();
    });
}

// Equal values in the chosen column fall through to the shown name, and names the collator holds
// equal, such as "A.txt" and "a.txt", to a plain comparison of name. Entries with different names
// thus always have a definite order.
bool FolderEntriesModel::lessThan(const AfxFolderEntry& a, const AfxFolderEntry& b, int column) const
{
    switch (column) {
    case SizeColumn:
        if (a.size != b.size)
            return a.size < b.size;
        break;
    case TypeColumn:
        if (const int order = nameOrder().compare(AfxEntryTypeText(a), AfxEntryTypeText(b)); order != 0)
            return order < 0;
        break;
    case ModifiedColumn:
        if (a.modified != b.modified)
            return a.modified < b.modified;
        break;
    default:
        break;
    }
    if (const int order = nameOrder().compare(a.shownName, b.shownName); order != 0)
        return order < 0;
    return a.name < b.name;
}

// Folders first in either order, as a file manager lists them.
void FolderEntriesModel::refilter()
{
    m_shown.clear();
    for (size_t index = 0; index < m_entries.size(); ++index) {
        if (isShown(m_entries[index]))
            m_shown.push_back(index);
    }
    // Sorts indices, so the entries themselves never move.
    std::stable_sort(m_shown.begin(), m_shown.end(), [this](size_t left, size_t right) {
        const AfxFolderEntry& a = m_entries[left];
        const AfxFolderEntry& b = m_entries[right];
        if (isFolder(a) != isFolder(b))
            return isFolder(a);
        // Descending order swaps the arguments rather than negating the result: a negated
        // comparison would be true both ways for equal entries, which std::stable_sort does not
        // allow.
        return m_sortOrder == Qt::AscendingOrder ? lessThan(a, b, m_sortColumn)
                                                 : lessThan(b, a, m_sortColumn);
    });
}

int FolderEntriesModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so any valid parent gets 0.
    return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

int FolderEntriesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FolderEntriesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const AfxFolderEntry& entry = entryAt(index.row());
    if (role == Qt::DecorationRole && index.column() == NameColumn)
        return m_icons.icon(isFolder(entry) ? QAbstractFileIconProvider::Folder
                                            : QAbstractFileIconProvider::File);
    if (role == Qt::TextAlignmentRole && index.column() == SizeColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case NameColumn:
        return entry.shownName;
    case SizeColumn:
        // A negative size means there is none to show, and the cell stays blank; 0 is a real size
        // and is shown.
        return entry.size < 0 ? QString() : QLocale().formattedDataSize(entry.size);
    case TypeColumn:
        return AfxEntryTypeText(entry);
    case ModifiedColumn:
        return entry.modified.isValid() ? QLocale().toString(entry.modified, QLocale::ShortFormat)
                                        : QString();
    default:
        return {};
    }
}

QVariant FolderEntriesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NameColumn:
        return "Name";
    case SizeColumn:
        return "Size";
    case TypeColumn:
        return "Type";
    case ModifiedColumn:
        return "Date Modified";
    default:
        return {};
    }
}

void FolderEntriesModel::sort(int column, Qt::SortOrder order)
{
    // Emitted before the persistent indexes are listed, so that views can still save theirs in
    // answer to it.
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    std::vector<std::string> names;
    // Rows are about to change meaning, so each index is remembered by its entry's name: if
    // "b.txt" moves from row 0 to row 4, its index is looked up again and follows it there.
    for (const QModelIndex& index : before)
        names.push_back(entryAt(index.row()).name);
    // Kept in members, so a later setFolder() or setPatterns() sorts the same way.
    m_sortColumn = column;
    m_sortOrder = order;
    refilter();
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i) {
        const int row = rowOf(names[static_cast<size_t>(i)]);
        // An entry not found still adds an invalid index, because both lists must match position
        // by position.
        after << (row < 0 ? QModelIndex() : index(row, before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged();
}
