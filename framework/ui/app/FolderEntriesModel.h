#pragma once

#include <afx/ui/app/AfxFolderEntries.h>

#include <QAbstractTableModel>
#include <QFileIconProvider>
#include <QRegularExpression>

#include <string>
#include <vector>

// The entries of one folder for a file dialog's detail view: name, size, type
// and time of change, folders first. Files are shown when their name matches
// one of the patterns; names with a leading dot only when asked for.
class FolderEntriesModel : public QAbstractTableModel {
public:
    enum Column { NameColumn, SizeColumn, TypeColumn, ModifiedColumn, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    // The entries of folder, as AfxReadFolderEntries lists them.
    void setFolder(const std::string& folder, std::vector<AfxFolderEntry> entries);
    const std::string& folder() const { return m_folder; }
    // "*.txt *.csv"; "*" shows every file.
    void setPatterns(const QString& patterns);
    void setShowsHidden(bool bShows);
    bool showsHidden() const { return m_bShowsHidden; }

    const AfxFolderEntry& entryAt(int row) const { return m_entries[m_shown[row]]; }
    // The row of the entry named name, or -1.
    int rowOf(const std::string& name) const;
    // The shown names, for completion.
    QStringList shownNames() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    bool isShown(const AfxFolderEntry& entry) const;
    bool lessThan(const AfxFolderEntry& a, const AfxFolderEntry& b, int column) const;
    void refilter();

    std::string m_folder;
    std::vector<AfxFolderEntry> m_entries;
    std::vector<size_t> m_shown;
    std::vector<QRegularExpression> m_patterns;
    bool m_bShowsHidden = false;
    int m_sortColumn = NameColumn;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QFileIconProvider m_icons;
};

// The text of the type column for an entry: "Folder", "txt File", "Pipe".
QString AfxEntryTypeText(const AfxFolderEntry& entry);
