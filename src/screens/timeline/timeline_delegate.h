#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <optional>

class QListView;

namespace lorvane {

class AppDatabase;
struct Event;
class TimelineModel;

// Paints the rows of the timeline page: a collapsible section header per year and a card per
// event (date badge, title, person, type and rating, the description up to 160 characters with
// its line breaks, every tag as a chip, edit and delete). A card grows to what it shows: its
// height comes from laying out its texts once they are read; until then (rows far from the
// visible ones) it is estimated from the light index, so laying out a long timeline reads no
// texts.
class TimelineDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // What a point of a row does.
    enum class Spot { None, Toggle, Open, Edit, Delete };

    // What a card shows and where: paint() draws exactly this, sizeHint() is its height.
    struct CardLayout {
        struct Text {
            QRect rect;
            QString text;
        };
        struct MetaItem {
            QRect icon;
            QString iconName;
            QColor color;
            QList<Text> lines;  // a text too long for one line wraps
        };
        QRect card;
        Text title;
        QList<MetaItem> meta;
        QList<Text> description;
        QList<Text> chips;
        int bottom = 0;  // of the laid-out content
        int height = 0;  // of the whole row: the card and the gap below it
    };

    TimelineDelegate(AppDatabase& store, QListView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The card of an event row within rowRect (its height does not matter); reads the event's
    // texts when they are not read yet.
    CardLayout cardLayout(const QModelIndex& index, const QRect& rowRect, const QFont& base) const;

    Spot spotAt(const QModelIndex& index, const QRect& rowRect, const QPoint& position) const;
    // The card's buttons within a row's rectangle (for clicks and tests).
    QRect editRect(const QRect& rowRect) const;
    QRect deleteRect(const QRect& rowRect) const;

    void hover(const QModelIndex& index, const QRect& rowRect, const QPoint& position);

private:
    struct Measures {
        int descriptionLineSpacing = 0;
        int characterWidth = 0;  // of ordinary prose, in hundredths of a pixel
    };
    const Measures& measures() const;
    CardLayout layoutCard(const TimelineModel& model, int row, const Event& event, const QRect& rowRect, const QFont& base) const;
    int estimatedHeight(const TimelineModel& model, int row, int rowWidth) const;
    int descriptionLines(int length, int rowWidth) const;
    void paintYear(QPainter* painter, const QRect& rect, const QFont& base, const TimelineModel& model, int row) const;
    void paintCard(QPainter* painter, const QRect& rect, const QFont& base, const TimelineModel& model, int row) const;
    void paintContent(QPainter* painter, const CardLayout& layout, const QFont& base) const;
    QRect cardRect(const QRect& rowRect) const;
    int textWidth(int rowWidth) const;

    AppDatabase& m_store;
    QPointer<QListView> m_view;
    QPersistentModelIndex m_hoveredIndex;
    Spot m_hoveredSpot = Spot::None;
    mutable std::optional<Measures> m_measures;
    // The heights of the cards laid out so far, by rowid, for one row width and one showing of
    // the model.
    mutable QHash<qint64, int> m_heights;
    mutable int m_heightsWidth = -1;
    mutable int m_heightsGeneration = -1;
};

} // namespace lorvane
