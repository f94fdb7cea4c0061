#pragma once

#include "data/rewards/achievement_catalog.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

namespace lorvane {

// The 106 achievements in board order with the current metrics: one row each. Texts are
// given localized when asked for.
class AchievementModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        DescriptionRole = Qt::UserRole + 1,  // "{description}: {target}"
        ProgressTextRole,                    // "{count} / {target}"
        FractionRole,                        // count / target within 0 … 1 (double)
        UnlockedRole,                        // bool
        ColorRole,                           // QColor of the family
        IconRole,                            // the family's icon, or "lock" while locked
        MetricRole,
        TargetRole,
    };

    explicit AchievementModel(QObject* parent = nullptr);

    // New counts: every row changes in place (the view keeps its scroll position).
    void setMetrics(const AchievementMetrics& metrics);
    const AchievementMetrics& metrics() const { return m_metrics; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    AchievementMetrics m_metrics;
};

// Paints one achievement as a card: a round badge in the family colour with its icon (a lock
// while locked), the title, "{count} / {target}" under it, the description and a progress bar.
class AchievementDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int minimumCardWidth = 270;
    static constexpr int cardHeight = 118;

    // Where a card's parts lie within its rectangle: paint() draws exactly this.
    struct CardLayout {
        struct Text {
            QRect rect;
            QString text;
        };
        QRectF badge;
        QList<Text> title;        // up to two lines
        Text count;               // "{count} / {target}"
        QList<Text> description;  // the lines the title leaves of three
        QRectF bar;
    };

    using QStyledItemDelegate::QStyledItemDelegate;
    CardLayout cardLayout(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // The board shares its width among the cards of a row.
    void setCardWidth(int width);
    int cardWidth() const { return m_cardWidth; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_cardWidth = minimumCardWidth;
};

// The board: a wrapping grid of achievement cards that scrolls itself.
class AchievementBoard : public QListView {
    Q_OBJECT

public:
    // Half the gap between cards, which the board also leaves at its edges.
    static constexpr int edge = 7;

    explicit AchievementBoard(AchievementModel* model, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    AchievementDelegate* m_delegate = nullptr;
};

} // namespace lorvane
