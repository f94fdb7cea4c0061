#pragma once

#include "screens/evaluation/card_click.h"

#include <QColor>
#include <QStyledItemDelegate>

namespace lorvane {

struct CompatibilityProfile;

// The colour of a compatibility score: green from 75, amber from 55, the theme's error colour
// below.
QColor compatibilityScoreColor(double score);

// The texts of a profile's lines under "Passt aktuell gut" and "Mögliche Reibungspunkte" in the
// current language: a "{label}: {detail}" line is translated in its two parts.
QString shownCompatibilityLine(const CompatibilityProfile& profile, const QString& line);

// Paints the rows of CompatibilityModel: the header about the best match, the explanation card,
// the heading and the profile cards, collapsed (score badge, name, data basis) or expanded
// (factors with bars, strengths, frictions, missing data as chips). A click on a card asks to
// expand or collapse it.
class CompatibilityDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int collapsedHeight = 78;
    static constexpr int gap = 10;

    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

signals:
    void toggleRequested(const QModelIndex& index);

private:
    CardClick m_click;
};

} // namespace lorvane
