/*
 * Draws the ranking's rows as cards and turns clicks and tooltips on them into actions. The row's
 * kind decides between a person card of fixed height and a commentary card as tall as its wrapped
 * text. Painting and tooltips take their rectangles from personGeometry, and measuring and
 * painting the commentary share commentaryTextRect, so a change there reaches both sides. Fonts,
 * however, are named again at each use and must be kept equal between measuring and drawing.
 */
#include "screens/evaluation/ranking_card_delegate.h"

#include "app/icons.h"
#include "app/localization.h"
#include "app/theme.h"
#include "screens/widgets/delegate_metrics.h"
#include "screens/evaluation/ranking_list_model.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace lorvane {

namespace {

using Kind = RankingListModel::Kind;

constexpr int radius = 16;
constexpr int padding = 18;
constexpr int leadingWidth = 48;
constexpr int badgeSize = 18;
constexpr int badgeGap = 6;
// The commentary's icon and title start at 16 and are 26 high, so they end at 42 and leave 10
// pixels above the text.
constexpr int commentaryTextTop = 52;
constexpr int scrollBarRoom = 10;
const QColor awardAmber(0xFF, 0xB3, 0x00);

Kind kindOf(const QModelIndex& index)
{
    return static_cast<Kind>(index.data(RankingListModel::KindRole).toInt());
}

// The row includes the gap below the card and a strip at its right. A row of 300 by 80 gives a
// card of 290 by 72.
QRect cardRect(const QRect& row)
{
    return QRect(row.left(), row.top(), row.width() - scrollBarRoom, row.height() - RankingCardDelegate::gap);
}

// Where the parts of a person card go.
struct PersonGeometry {
    QRect leading;
    QRect title;         // the name as drawn (elided)
    QString titleText;
    QRect endedBadge;    // empty when not shown
    QRect goalBadge;
    QRect subtitle;
    QRect trailing;
};

// Works from the outside in: the leading column and the score take their room first, and the name
// and its badges share what is left. It is computed afresh for each call, so paint and helpEvent
// agree as long as they get the same option.
PersonGeometry personGeometry(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    PersonGeometry geometry;
    const QRect card = cardRect(option.rect);
    geometry.leading = QRect(card.left() + padding, card.top(), leadingWidth, card.height());

    const QString score = index.data(RankingListModel::ScoreRole).toString();
    const QString star = index.data(RankingListModel::FavoriteRole).toBool() ? QStringLiteral("⭐ ") : QString();
    // Star and score are measured in the font paintPerson draws them with, plus 8 spare pixels.
    const int trailingWidth = QFontMetrics(sizedFont(option.font, 17, QFont::Bold)).horizontalAdvance(star + score) + 8;
    geometry.trailing = QRect(card.right() - padding - trailingWidth, card.top(), trailingWidth, card.height());

    const int left = geometry.leading.right() + 12;
    // With a card from 0 to 399 and a trailing width of 60, left is 77 and trailing starts at 321,
    // so 232 pixels remain. On a very narrow card the difference turns negative and is clamped to
    // 0.
    const int textWidth = std::max(0, geometry.trailing.left() - 12 - left);
    const bool ended = index.data(RankingListModel::ContactEndedRole).toBool();
    const bool goal = index.data(RankingListModel::GoalReachedRole).toBool();
    const int badges = (ended ? 1 : 0) + (goal ? 1 : 0);
    // Room for the badges is taken off before the name is elided, so a long name cannot push them
    // into the score. Two badges take 48 pixels: of 232, the name keeps 184.
    const int badgeRoom = badges * (badgeSize + badgeGap);

    const QFont titleFont = sizedFont(option.font, 15, QFont::DemiBold);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics subtitleMetrics(sizedFont(option.font, 13));
    const int block = titleMetrics.height() + 3 + subtitleMetrics.height();
    // Centres the two lines as one block. With line heights of 18 and 16 the block is 37, and a
    // card of 72 puts it 17 below the top.
    const int top = card.top() + (card.height() - block) / 2;
    geometry.titleText = titleMetrics.elidedText(index.data(RankingListModel::TitleRole).toString(), Qt::ElideRight,
                                                 std::max(0, textWidth - badgeRoom));
    // The rectangle is as wide as the elided name and not as the column, so the badges follow a
    // short name directly.
    const int titleWidth = titleMetrics.horizontalAdvance(geometry.titleText) + 2;
    geometry.title = QRect(left, top, titleWidth, titleMetrics.height());
    int badgeLeft = geometry.title.right() + badgeGap;
    const int badgeTop = geometry.title.center().y() - badgeSize / 2;
    if (ended) {
        geometry.endedBadge = QRect(badgeLeft, badgeTop, badgeSize, badgeSize);
        badgeLeft += badgeSize + badgeGap;
    }
    // badgeLeft has moved on only if the ended badge is shown; otherwise the goal badge takes the
    // place next to the name.
    if (goal)
        geometry.goalBadge = QRect(badgeLeft, badgeTop, badgeSize, badgeSize);
    // The subtitle may use the full width, since the badges sit in the line above.
    geometry.subtitle = QRect(left, top + titleMetrics.height() + 3, textWidth, subtitleMetrics.height());
    return geometry;
}

QRect commentaryTextRect(const QRect& card)
{
    return QRect(card.left() + padding, card.top() + commentaryTextTop, card.width() - 2 * padding,
                 card.height() - commentaryTextTop - padding);
}

} // namespace

RankingCardDelegate::RankingCardDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize RankingCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Only the height carries information; the width is returned as 0 for both kinds.
    if (kindOf(index) == Kind::Person)
        return {0, cardHeight + gap};
    // The height of 10000 is just ample room for wrapping; only the width of the rectangle is
    // used. The font must match the one paintCommentary uses for the text.
    const QRect text = commentaryTextRect(QRect(0, 0, paintedRowWidth(option, scrollBarRoom), 10000));
    const int height = QFontMetrics(sizedFont(option.font, 14))
                           .boundingRect(QRect(0, 0, text.width(), 10000), Qt::TextWordWrap,
                                         index.data(RankingListModel::SubtitleRole).toString())
                           .height();
    // Adds back what cardRect and commentaryTextRect take off. A text 60 high gives a row of 138;
    // the card is then 130, and 130 - 52 - 18 leaves the 60 again.
    return {0, commentaryTextTop + height + padding + gap};
}

void RankingCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The view paints its other rows with the same painter, so pen, brush, font and hints must be
    // restored.
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    if (kindOf(index) == Kind::Person)
        paintPerson(painter, option, index);
    else
        paintCommentary(painter, option, index);
    painter->restore();
}

void RankingCardDelegate::paintPerson(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ThemeColors& theme = currentTheme();
    // The half pixel inset puts the one pixel border on pixel centres, which keeps it sharp with
    // antialiasing.
    const QRectF card = QRectF(cardRect(option.rect)).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setPen(QPen(theme.cardBorder, 1));
    painter->setBrush(theme.card);
    painter->drawRoundedRect(card, radius, radius);
    const int rank = index.data(RankingListModel::RankRole).toInt();
    QColor tint = theme.primary;
    tint.setAlphaF(0.13f);
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    // The view's current row counts as focused only while the widget itself has the keyboard
    // focus, so the mark goes away when the focus moves elsewhere.
    const bool focused = option.state.testFlag(QStyle::State_HasFocus) && option.widget && option.widget->hasFocus();
    // The tint is translucent and needs the opaque card below it. It depends on the rank and not
    // on the row number.
    if (rank <= 3) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(tint);
        painter->drawRoundedRect(card, radius, radius);
    }
    if (hovered || focused) {
        // When a card is both hovered and focused, the focus colour wins, and only one veil is
        // drawn.
        QColor veil = focused ? theme.primary : theme.onSurface;
        veil.setAlphaF(focused ? 0.12f : 0.05f);
        painter->setPen(Qt::NoPen);
        painter->setBrush(veil);
        painter->drawRoundedRect(card, radius, radius);
    }

    const PersonGeometry geometry = personGeometry(option, index);
    painter->setPen(theme.onSurface);
    // Ranks 1 to 3 have a medal as leading text, drawn larger; from 4 on it is a number such as
    // "4.".
    painter->setFont(rank <= 3 ? sizedFont(option.font, 30) : sizedFont(option.font, 15, QFont::DemiBold));
    painter->drawText(geometry.leading, Qt::AlignCenter, index.data(RankingListModel::LeadingRole).toString());

    painter->setFont(sizedFont(option.font, 15, QFont::DemiBold));
    painter->drawText(geometry.title, Qt::AlignLeft | Qt::AlignVCenter, geometry.titleText);
    painter->setFont(iconFont(badgeSize));
    if (!geometry.endedBadge.isEmpty()) {
        painter->setPen(theme.danger);
        painter->drawText(geometry.endedBadge, Qt::AlignCenter, QStringLiteral("block"));
    }
    if (!geometry.goalBadge.isEmpty()) {
        painter->setPen(awardAmber);
        painter->drawText(geometry.goalBadge, Qt::AlignCenter, QStringLiteral("workspace_premium"));
    }

    const QFont subtitleFont = sizedFont(option.font, 13);
    painter->setFont(subtitleFont);
    painter->setPen(theme.muted);
    painter->drawText(geometry.subtitle, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(subtitleFont).elidedText(index.data(RankingListModel::SubtitleRole).toString(), Qt::ElideRight,
                                                            geometry.subtitle.width()));

    // Text and font must equal those measured in personGeometry. The text is aligned right, so a
    // wider one would lose its left end.
    const QString star = index.data(RankingListModel::FavoriteRole).toBool() ? QStringLiteral("⭐ ") : QString();
    painter->setFont(sizedFont(option.font, 17, QFont::Bold));
    painter->setPen(theme.onSurface);
    painter->drawText(geometry.trailing, Qt::AlignRight | Qt::AlignVCenter, star + index.data(RankingListModel::ScoreRole).toString());
}

void RankingCardDelegate::paintCommentary(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ThemeColors& theme = currentTheme();
    const QRect card = cardRect(option.rect);
    const QRectF outline = QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setPen(QPen(theme.cardBorder, 1));
    painter->setBrush(theme.card);
    painter->drawRoundedRect(outline, radius, radius);
    QColor tint = theme.primary;
    tint.setAlphaF(0.10f);
    painter->setPen(Qt::NoPen);
    painter->setBrush(tint);
    painter->drawRoundedRect(outline, radius, radius);

    painter->setFont(iconFont(24));
    painter->setPen(theme.primary);
    painter->drawText(QRect(card.left() + padding, card.top() + 16, 26, 26), Qt::AlignCenter, QStringLiteral("mic"));
    const QFont titleFont = sizedFont(option.font, 16, QFont::DemiBold);
    const int titleLeft = card.left() + padding + 36;
    const int titleWidth = card.right() - padding - titleLeft;
    painter->setFont(titleFont);
    painter->setPen(theme.onSurface);
    painter->drawText(QRect(titleLeft, card.top() + 16, titleWidth, 26), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(titleFont).elidedText(index.data(RankingListModel::TitleRole).toString(), Qt::ElideRight, titleWidth));
    painter->setFont(sizedFont(option.font, 14));
    // The rectangle is the one sizeHint reserved height for, so the wrapped text fits if the row
    // is painted at the measured width.
    painter->drawText(commentaryTextRect(card), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                      index.data(RankingListModel::SubtitleRole).toString());
}

bool RankingCardDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // The kind is tested first, so events on the commentary card do not reach m_click. The
    // rectangle handed over is the card, without the gap and the strip at the right.
    if (kindOf(index) != Kind::Person || !m_click.completes(event, cardRect(option.rect), index))
        return false;
    // Queued: opening a page must not happen inside the view's mouse handling.
    const QPersistentModelIndex target(index);
    // The list may be reset before the queued call runs. The persistent index is then invalid and
    // nothing is opened, where a plain index could point at another person.
    QMetaObject::invokeMethod(this, [this, target] {
        if (target.isValid())
            emit openRequested(target);
    }, Qt::QueuedConnection);
    return true;
}

bool RankingCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || kindOf(index) != Kind::Person)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const PersonGeometry geometry = personGeometry(option, index);
    QString tip;
    // The rectangle of a badge that is not shown is empty and contains no point, so it yields no
    // tip.
    if (geometry.endedBadge.contains(event->pos()))
        tip = QStringLiteral("Kontakt beendet · nicht mehr relevant");
    else if (geometry.goalBadge.contains(event->pos()))
        tip = QStringLiteral("Mindestens ein Lorvane-Ziel erreicht");
    // Elsewhere on the card a tip still open from a badge is taken down, and the event counts as
    // handled.
    if (tip.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(event->globalPos(), localizedText(tip), view);
    return true;
}

} // namespace lorvane
