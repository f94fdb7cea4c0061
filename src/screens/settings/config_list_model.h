#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QStyledItemDelegate>

namespace lorvane {

// One line of a configuration list: an entry of a reference list, or a custom field with its
// type word as second line. Texts are German; the model shows them localized.
struct ConfigEntry {
    QString id;
    QString name;
    QString detail;
    QString icon;  // the list's own icon when empty
};

class ConfigEntryModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { IdRole = Qt::UserRole + 1, DetailRole, IconRole };

    using QAbstractListModel::QAbstractListModel;

    void setEntries(QList<ConfigEntry> entries);
    const QList<ConfigEntry>& entries() const { return m_entries; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<ConfigEntry> m_entries;
};

// Paints a line as icon, name, optional second line and, for deletable lists, a delete button
// at the right end; a click on that button asks for deletion.
class ConfigEntryDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    ConfigEntryDelegate(QString icon, bool deletable, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Where the delete button of a line sits.
    static QRect deleteButtonRect(const QRect& line);

signals:
    void deleteRequested(const QString& id);

private:
    QString m_icon;
    bool m_deletable = false;
};

} // namespace lorvane
