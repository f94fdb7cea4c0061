#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QListView>
#include <QPointer>
#include <QStyledItemDelegate>

namespace lorvane {

// The lists of a person's events, negative events and insiders and of the trash: one line (or
// card) per entry with an icon, a title, a subtitle and icon buttons at its end. The screens
// hand over texts ready to show; the model keeps nothing else.

struct EntryLine {
    QString key;       // the id of what the line shows
    QString title;
    QString subtitle;  // may hold line breaks
};

class EntryListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { SubtitleRole = Qt::UserRole + 1, KeyRole };

    using QAbstractListModel::QAbstractListModel;

    void setLines(QList<EntryLine> lines);
    const QList<EntryLine>& lines() const { return m_lines; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<EntryLine> m_lines;
};

// One icon button at the end of each line.
struct EntryAction {
    QString icon;           // Material ligature
    QString germanTooltip;  // empty: no tooltip
};

// How the lines look.
struct EntryStyle {
    QString icon;                 // Material ligature before the title
    QColor iconColor;             // invalid: the theme's primary colour
    bool cards = false;           // each entry its own card with a gap, instead of list lines
    int subtitleMaxLines = 0;     // 0: as many as the text needs
    QList<EntryAction> actions;
};

class EntryDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    EntryDelegate(EntryStyle style, QListView* view);

    const EntryStyle& entryStyle() const { return m_style; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The mouse moved over a line (or left the list, with an invalid index): highlights the
    // button under it.
    void hover(const QModelIndex& index, const QRect& lineRect, const QPoint& position);

    // Where an action's button lies within a line's rectangle (for clicks and tests).
    QRect actionRect(const QRect& lineRect, int action) const;

signals:
    void actionTriggered(int row, int action);

private:
    QRect contentRect(const QRect& lineRect) const;
    int textWidth(int lineWidth) const;
    int actionAt(const QRect& lineRect, const QPoint& position) const;

    EntryStyle m_style;
    QPointer<QListView> m_view;
    QPersistentModelIndex m_hoveredIndex;
    int m_hoveredAction = -1;
};

// The list view the entries scroll in: no frame, no selection, pixel scrolling, lines that
// follow the width.
class EntryListView : public QListView {
    Q_OBJECT

public:
    EntryListView(EntryStyle style, QWidget* parent = nullptr);

    EntryListModel* entries() const { return m_model; }
    EntryDelegate* entryDelegate() const { return m_delegate; }

signals:
    // An action button of a line was pressed: the line's key and the action's position.
    void actionTriggered(const QString& key, int action);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    EntryListModel* m_model = nullptr;
    EntryDelegate* m_delegate = nullptr;
};

} // namespace lorvane
