/*
 * Draws the rows of the interview analysis: the best match card, headings, ranked persons and
 * categories, and the reflection text. The row's kind, read from the model, selects the height in
 * sizeHint and the routine in paint, so a new kind has to be added to both. Most kinds have a
 * fixed height with offsets written to fit it. The reflection wraps its text, so measuring and
 * drawing share one text rectangle, font size and row width; if they drift apart, the text is cut
 * off or leaves a gap.
 */
#include "screens/interview/interview_analysis_delegate.h"

#include "app/icons.h"
#include "app/localization.h"
#include "app/theme.h"
#include "screens/widgets/delegate_metrics.h"
#include "screens/interview/interview_analysis_model.h"
#include "screens/interview/interview_answer_dialog.h"

#include <QAbstractItemView>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace lorvane {

namespace {

using Kind = InterviewAnalysisModel::Kind;

// These four heights are fixed because their texts stay on one line each; the offsets in the paint
// routines are tied to them.
constexpr int bestMatchHeight = 168;
constexpr int headingHeight = 58;
constexpr int personHeight = 66;
constexpr int categoryHeight = 54;
constexpr int cardRadius = 20;
constexpr int padding = 20;
constexpr int reflectionTop = 16;  // space above the reflection card
constexpr int scrollBarRoom = 10;  // kept free at the right of every row

Kind kindOf(const QModelIndex& index)
{
    return static_cast<Kind>(index.data(InterviewAnalysisModel::KindRole).toInt());
}

// Leaves 52 pixels at the top for the title and 36 at the left for the icon. A card of 400 x 200
// at the origin gives a text area at (56, 52) of 324 x 128.
QRect reflectionTextRect(const QRect& card)
{
    return QRect(card.left() + padding + 36, card.top() + 52, card.width() - 2 * padding - 36, card.height() - 52 - padding);
}

} // namespace

// Rows have no width of their own: a list view stretches them to its viewport.
QSize InterviewAnalysisDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    switch (kindOf(index)) {
    case Kind::BestMatch: return {0, bestMatchHeight};
    case Kind::Heading: return {0, headingHeight};
    case Kind::Person: return {0, personHeight};
    case Kind::Category: return {0, categoryHeight};
    case Kind::Reflection: {
        const QFontMetrics metrics(sizedFont(option.font, 14));
        // Only the width of this rectangle matters. The height of 10000 is mere room, so that the
        // wrapped text is measured to its full length.
        const QRect text = reflectionTextRect(QRect(0, 0, paintedRowWidth(option, scrollBarRoom), 10000));
        const int textHeight = metrics.boundingRect(QRect(0, 0, text.width(), 10000), Qt::TextWordWrap,
                                                    index.data(InterviewAnalysisModel::DetailRole).toString()).height();
        // The exact reverse of what paintReflection takes off. A text 60 high makes 16 + 52 + 60 +
        // 20 + 8 = 156; painting removes 16 and 8 for the card (132), then 52 and 20, and is back
        // at 60.
        return {0, reflectionTop + 52 + textHeight + padding + 8};
    }
    }
    // Reached only for a value outside the enum.
    return {0, personHeight};
}

void InterviewAnalysisDelegate::paint(QPainter* painter, const QStyleOptionViewItem& viewOption, const QModelIndex& index) const
{
    // The option is const, so a copy is narrowed. The paint routines get this copy and need not
    // think of the scroll bar: a row 400 wide is painted 390 wide.
    QStyleOptionViewItem option = viewOption;
    option.rect.setRight(option.rect.right() - scrollBarRoom);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    switch (kindOf(index)) {
    case Kind::BestMatch: paintBestMatch(painter, option, index); break;
    case Kind::Heading: paintHeading(painter, option, index); break;
    case Kind::Person:
    case Kind::Category: paintRankedRow(painter, option, index); break;
    case Kind::Reflection: paintReflection(painter, option, index); break;
    }
    painter->restore();
}

void InterviewAnalysisDelegate::paintBestMatch(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The 4 pixels at the bottom are a gap to the next row, which leaves a card of 164 in the 168
    // high row.
    const QRectF card = QRectF(option.rect).adjusted(0, 0, 0, -4);
    QLinearGradient gradient(card.topLeft(), card.bottomRight());
    // Fixed colours, independent of the theme; that is why the texts on the card are white in
    // several strengths and not taken from the theme either.
    gradient.setColorAt(0, QColor(0x7C, 0x4D, 0xFF));
    gradient.setColorAt(1, QColor(0x44, 0x8A, 0xFF));
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawRoundedRect(card, cardRadius + 4, cardRadius + 4);

    const int left = static_cast<int>(card.left()) + padding + 4;
    // The 60 keeps the texts clear of the icon. On a card 400 wide the text runs from 24 to 24 +
    // 292 = 316, exactly where the icon's box begins (400 - 20 - 64).
    const int width = static_cast<int>(card.width()) - 2 * (padding + 4) - 60;
    painter->setPen(QColor(255, 255, 255, 215));
    painter->setFont(sizedFont(option.font, 14, QFont::DemiBold));
    painter->drawText(QRect(left, static_cast<int>(card.top()) + 24, width, 22), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(InterviewAnalysisModel::CaptionRole).toString());

    const QFont nameFont = sizedFont(option.font, 30, QFont::Bold);
    painter->setFont(nameFont);
    painter->setPen(Qt::white);
    painter->drawText(QRect(left, static_cast<int>(card.top()) + 52, width, 44), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(nameFont).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, width));

    const QFont detailFont = sizedFont(option.font, 14);
    painter->setFont(detailFont);
    painter->setPen(QColor(255, 255, 255, 230));
    painter->drawText(QRect(left, static_cast<int>(card.top()) + 104, width, 24), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(detailFont).elidedText(index.data(InterviewAnalysisModel::DetailRole).toString(), Qt::ElideRight, width));

    painter->setFont(iconFont(56));
    // Mostly transparent, so the large icon stays in the background.
    painter->setPen(QColor(255, 255, 255, 70));
    painter->drawText(QRect(static_cast<int>(card.right()) - padding - 64, static_cast<int>(card.top()) + 20, 64, 64), Qt::AlignCenter,
                      QStringLiteral("favorite"));
}

void InterviewAnalysisDelegate::paintHeading(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->setFont(sizedFont(option.font, 18, QFont::DemiBold));
    painter->setPen(currentTheme().onSurface);
    // More space above than below ties the heading to the group that follows; of the 58 pixels, 32
    // are left for the text.
    const QRect text = option.rect.adjusted(4, 18, -4, -8);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
}

void InterviewAnalysisDelegate::paintRankedRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ThemeColors& theme = currentTheme();
    // Both flags are true for a group of one row, which then gets all four rounded corners and no
    // divider.
    const bool first = index.data(InterviewAnalysisModel::FirstInGroupRole).toBool();
    const bool last = index.data(InterviewAnalysisModel::LastInGroupRole).toBool();
    const QRect row = option.rect;

    // The row is a slice of one rounded card that spans the whole group.
    const QRectF slice = QRectF(row).adjusted(0.5, first ? 0.5 : -cardRadius * 2, -0.5, last ? -0.5 : cardRadius * 2);
    // On an inner side the slice reaches 40 pixels beyond the row, twice the corner radius, so its
    // round corners and border fall outside the clip and only straight sides show. For a middle
    // row 66 high it runs from -40 to 106. Without the clip it would paint over the neighbours;
    // restore lifts the clip again before the contents are drawn.
    painter->save();
    painter->setClipRect(row);
    painter->setPen(QPen(theme.cardBorder, 1));
    painter->setBrush(theme.card);
    painter->drawRoundedRect(slice, cardRadius, cardRadius);
    painter->restore();
    // The last row already ends in the card's border.
    if (!last) {
        painter->setPen(QPen(theme.divider, 1));
        painter->drawLine(QPointF(row.left() + padding, row.bottom() + 0.5), QPointF(row.right() - padding, row.bottom() + 0.5));
    }

    const bool person = kindOf(index) == Kind::Person;
    int left = row.left() + padding;
    // The circle for persons and the icon for categories fill the same column, 34 wide, so the
    // names start at the same place in both groups.
    if (person) {
        const QRectF circle(left, row.center().y() - 17, 34, 34);
        QColor fill = theme.primary;
        fill.setAlphaF(0.16f);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawEllipse(circle);
        painter->setPen(theme.primary);
        painter->setFont(sizedFont(option.font, 14, QFont::Bold));
        // The position comes from the model and is not derived from the row number, which also
        // counts the best match and the headings.
        painter->drawText(circle, Qt::AlignCenter, index.data(InterviewAnalysisModel::PositionRole).toString());
    } else {
        painter->setFont(iconFont(24));
        painter->setPen(theme.primary);
        painter->drawText(QRect(left, row.top(), 34, row.height()), Qt::AlignCenter, QStringLiteral("auto_awesome"));
    }
    left += 34 + 16;

    const QFont averageFont = sizedFont(option.font, 15, QFont::DemiBold);
    const QString average = index.data(InterviewAnalysisModel::AverageRole).toString();
    // The average is measured before the name is laid out: it is shown in full, and the name gets
    // what remains.
    const int averageWidth = QFontMetrics(averageFont).horizontalAdvance(average) + 4;
    const QRect averageRect(row.right() - padding - averageWidth, row.top(), averageWidth, row.height());
    painter->setFont(averageFont);
    painter->setPen(interviewStarColor());
    painter->drawText(averageRect, Qt::AlignRight | Qt::AlignVCenter, average);

    // In a row 390 wide with an average of 40, the average starts at 389 - 20 - 40 = 329, and the
    // name gets 329 - 16 - 70 = 243 pixels before it is elided.
    const int textWidth = averageRect.left() - 16 - left;
    const QFont nameFont = sizedFont(option.font, 15, QFont::DemiBold);
    const QFontMetrics nameMetrics(nameFont);
    const QString name = nameMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textWidth);
    painter->setFont(nameFont);
    painter->setPen(theme.onSurface);
    // A category has just its name, centred over the full height. The font and pen set above serve
    // both this branch and the person's name below.
    if (!person) {
        painter->drawText(QRect(left, row.top(), textWidth, row.height()), Qt::AlignLeft | Qt::AlignVCenter, name);
        return;
    }
    const QFont detailFont = sizedFont(option.font, 12);
    const QFontMetrics detailMetrics(detailFont);
    const int block = nameMetrics.height() + 2 + detailMetrics.height();
    const int top = row.top() + (row.height() - block) / 2;
    painter->drawText(QRect(left, top, textWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, name);
    painter->setFont(detailFont);
    painter->setPen(index.data(InterviewAnalysisModel::ContactEndedRole).toBool() ? theme.danger : theme.muted);
    painter->drawText(QRect(left, top + nameMetrics.height() + 2, textWidth, detailMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      detailMetrics.elidedText(index.data(InterviewAnalysisModel::DetailRole).toString(), Qt::ElideRight, textWidth));
}

void InterviewAnalysisDelegate::paintReflection(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ThemeColors& theme = currentTheme();
    // These margins are counted in sizeHint; change them in both places.
    const QRect card = option.rect.adjusted(0, reflectionTop, 0, -8);
    painter->setPen(QPen(theme.cardBorder, 1));
    painter->setBrush(theme.card);
    // Half a pixel inwards, so that the 1 pixel border lies on pixel centres and stays sharp.
    painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), cardRadius, cardRadius);

    painter->setFont(iconFont(24));
    painter->setPen(theme.primary);
    painter->drawText(QRect(card.left() + padding, card.top() + 18, 26, 26), Qt::AlignCenter, QStringLiteral("lightbulb"));
    painter->setFont(sizedFont(option.font, 16, QFont::DemiBold));
    painter->setPen(theme.onSurface);
    // The title line ends at 18 + 26 = 44, which leaves 8 pixels before the text at 52.
    painter->drawText(QRect(card.left() + padding + 36, card.top() + 18, card.width() - 2 * padding - 36, 26),
                      Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
    // Has to be the size that sizeHint measured with, or the lines wrap differently from what the
    // row has room for.
    painter->setFont(sizedFont(option.font, 14));
    painter->setPen(theme.muted);
    painter->drawText(reflectionTextRect(card), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                      index.data(InterviewAnalysisModel::DetailRole).toString());
}

} // namespace lorvane
