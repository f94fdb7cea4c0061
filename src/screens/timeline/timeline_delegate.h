#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <optional>

class QListView;

namespace lorvane {

class AppDatabase;
class TimelineModel;

// Paints the rows of the timeline page: a collapsible section header per year and a card per
// event (date badge, title, person, type and rating, the description cut after 160 characters,
// the tags, edit and delete). Heights come from the light index alone, so laying out a long
// timeline reads no texts.
class TimelineDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // What a point of a row does.
    enum class Spot { None, Toggle, Open, Edit, Delete };

    TimelineDelegate(AppDatabase& store, QListView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    Spot spotAt(const QModelIndex& index, const QRect& rowRect, const QPoint& position) const;
    // The card's buttons within a row's rectangle (for clicks and tests).
    QRect editRect(const QRect& rowRect) const;
    QRect deleteRect(const QRect& rowRect) const;

    void hover(const QModelIndex& index, const QRect& rowRect, const QPoint& position);

    // The number of description lines a card reserves for a description of this length.
    int descriptionLines(int length, int rowWidth) const;

private:
    struct Measures {
        int descriptionLineSpacing = 0;
        int characterWidth = 0;  // of ordinary prose, in hundredths of a pixel
    };
    const Measures& measures() const;
    void paintYear(QPainter* painter, const QRect& rect, const QFont& base, const TimelineModel& model, int row) const;
    void paintCard(QPainter* painter, const QRect& rect, const QFont& base, const TimelineModel& model, int row) const;
    QRect cardRect(const QRect& rowRect) const;
    int textWidth(int rowWidth) const;

    AppDatabase& m_store;
    QPointer<QListView> m_view;
    QPersistentModelIndex m_hoveredIndex;
    Spot m_hoveredSpot = Spot::None;
    mutable std::optional<Measures> m_measures;
};

} // namespace lorvane
