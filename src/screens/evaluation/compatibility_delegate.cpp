/*
 * Paints the rows of the compatibility list (a header card, headings, an explanation and profile
 * cards that unfold) and tells the view how high each one is. sizeHint and paint have to agree on
 * widths and offsets, so both use explanationTextRect, expandedArea and expandedPart, the last
 * with a null painter when only measuring. cardTop plays the same part for the collapsed card,
 * shared by paint and helpEvent. A click on a profile card only emits toggleRequested; whether a
 * card is open is read from the model's ExpandedRole.
 */
#include "screens/evaluation/compatibility_delegate.h"

#include "app/icons.h"
#include "app/journal_text.h"
#include "app/localization.h"
#include "app/theme.h"
#include "data/values/number_text.h"
#include "screens/evaluation/compatibility_model.h"
#include "screens/widgets/delegate_metrics.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QToolTip>

namespace lorvane {

namespace {

using Kind = CompatibilityModel::Kind;

constexpr int radius = 18;
constexpr int padding = 20;
constexpr int badgeSize = 52;
constexpr int headerHeight = 150;
constexpr int headingHeight = 52;
// Kept free at the right of each card. sizeHint passes it to paintedRowWidth and cardRect
// subtracts it, so that text is wrapped for the same width in measuring and painting.
constexpr int scrollBarRoom = 10;
constexpr int iconRoom = 26;     // an icon before a line of text
constexpr int chipHeight = 28;
// These two repeat the colours of the upper two bands in compatibilityScoreColor. They are written
// out in both places, so a change has to touch both to keep them alike.
const QColor strengthGreen(0xFF4EE6A8u);
const QColor hintAmber(0xFFFFD166u);

Kind kindOf(const QModelIndex& index)
{
    return static_cast<Kind>(index.data(CompatibilityModel::KindRole).toInt());
}

// Null when the index belongs to another model or profileAt has no profile for the row; callers
// test for it.
const CompatibilityProfile* profileOf(const QModelIndex& index)
{
    const auto* model = qobject_cast<const CompatibilityModel*>(index.model());
    return model ? model->profileAt(index.row()) : nullptr;
}

// The gap below the card belongs to the row but not to the card, so a click there toggles nothing.
QRect cardRect(const QRect& row)
{
    return QRect(row.left(), row.top(), row.width() - scrollBarRoom, row.height() - CompatibilityDelegate::gap);
}

// Expects a value on the 0 to 100 scale. Factor values are fractions and are multiplied by 100
// first, so 0.62 is shown as 62%.
QString percent(double value)
{
    return QStringLiteral("%1%").arg(roundedHalfAwayFromZero(value));
}

// The 36 pixels leave room for the info icon at the left: a card 400 wide has 400 - 40 - 36 = 324
// for the text.
QRect explanationTextRect(const QRect& card)
{
    return QRect(card.left() + padding + 36, card.top() + padding, card.width() - 2 * padding - 36, card.height() - 2 * padding);
}

// The collapsed part of a card: where the name and the ended-contact icon sit.
struct CardTop {
    QRect badge;
    QRect name;
    QString nameText;
    QRect endedIcon;  // empty unless the contact ended
    QRect detail;
    QRect chevron;
};

// Works out where the collapsed parts sit for one card and font. The badge and the chevron are
// placed first, and the name and the detail line share what lies between; a very narrow card gives
// them width 0 instead of a negative one.
CardTop cardTop(const QRect& card, const QFont& base, const CompatibilityProfile& profile)
{
    CardTop top;
    top.badge = QRect(card.left() + padding, card.top() + (CompatibilityDelegate::collapsedHeight - badgeSize) / 2, badgeSize, badgeSize);
    top.chevron = QRect(card.right() - padding - 24, card.top(), 24, CompatibilityDelegate::collapsedHeight);
    const int left = top.badge.right() + 16;
    const int width = std::max(0, top.chevron.left() - 12 - left);
    const QFontMetrics nameMetrics(sizedFont(base, 15, QFont::DemiBold));
    const QFontMetrics detailMetrics(sizedFont(base, 13));
    // Name, 3 pixels of space and detail line are centred as one block, so the pair stays in the
    // middle whatever the font height.
    const int block = nameMetrics.height() + 3 + detailMetrics.height();
    const int y = card.top() + (CompatibilityDelegate::collapsedHeight - block) / 2;
    // 6 pixels of space plus the 18 pixel icon, held back before the name is elided so that a long
    // name does not push the icon into the chevron.
    const int iconWidth = profile.contactEnded ? 24 : 0;
    top.nameText = nameMetrics.elidedText(shownPersonLabel(profile.name), Qt::ElideRight, std::max(0, width - iconWidth));
    // Only as wide as the elided text, so that the icon follows the name directly instead of
    // sitting at the far end of the line.
    top.name = QRect(left, y, nameMetrics.horizontalAdvance(top.nameText) + 2, nameMetrics.height());
    if (profile.contactEnded)
        top.endedIcon = QRect(top.name.right() + 6, top.name.center().y() - 9, 18, 18);
    top.detail = QRect(left, y + nameMetrics.height() + 3, width, detailMetrics.height());
    return top;
}

// Lays out the expanded part of a card inside area and paints it when a painter is given.
// Returns the height used; measuring and painting share this one walk so they never disagree.
int expandedPart(QPainter* painter, const QRect& area, const QFont& base, const CompatibilityProfile& profile)
{
    const ThemeColors& theme = currentTheme();
    const QColor scoreColour = compatibilityScoreColor(profile.score);
    int y = area.top();
    // Measures the wrapped text, draws it at the current y if there is a painter, and moves y
    // below it. The move stays outside the painter test, here and in the rest of the walk: a step
    // taken only when painting would make the row too low for its content.
    const auto text = [&](const QString& shown, const QFont& font, const QColor& colour, int left, int spaceBelow) {
        const QRect box(left, y, area.right() - left, 10000);
        const QRect used = QFontMetrics(font).boundingRect(box, Qt::TextWordWrap | Qt::AlignLeft, shown);
        if (painter) {
            painter->setFont(font);
            painter->setPen(colour);
            painter->drawText(QRect(left, y, box.width(), used.height()), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, shown);
        }
        y += used.height() + spaceBelow;
    };
    // The icon takes no height of its own; the text beside it, indented by iconRoom, moves y on.
    const auto iconLine = [&](const QString& icon, const QColor& iconColour, const QString& shown) {
        if (painter) {
            painter->setFont(iconFont(18));
            painter->setPen(iconColour);
            painter->drawText(QRect(area.left(), y, 18, 20), Qt::AlignCenter, icon);
        }
        text(shown, sizedFont(base, 13), theme.onSurface, area.left() + iconRoom, 6);
    };
    const auto heading = [&](const QString& german) {
        y += 8;
        text(localizedText(german), sizedFont(base, 15, QFont::DemiBold), theme.onSurface, area.left(), 8);
    };

    if (profile.contactEnded)
        text(localizedText(QStringLiteral("Kontakt beendet – dieses Profil wird nicht als möglicher Match gewertet.")),
             sizedFont(base, 14, QFont::DemiBold), theme.danger, area.left(), 8);
    // The numbers go in before localizedText is called, so a translation has to cope with the
    // finished line, not with the pattern.
    text(localizedText(QStringLiteral("Score %1% · Datengrundlage %2%")
                           .arg(roundedHalfAwayFromZero(profile.score))
                           .arg(roundedHalfAwayFromZero(profile.dataBasis))),
         sizedFont(base, 14, QFont::DemiBold), theme.onSurface, area.left(), 12);

    const QFont labelFont = sizedFont(base, 14);
    for (const CompatibilityFactor& factor : profile.factors) {
        const QString value = percent(factor.value * 100);
        const QFontMetrics metrics(labelFont);
        if (painter) {
            painter->setFont(labelFont);
            painter->setPen(theme.onSurface);
            // The value gets its full width and the label is elided to what remains, less 8 pixels
            // between them.
            const int valueWidth = metrics.horizontalAdvance(value) + 4;
            painter->drawText(QRect(area.left(), y, area.width() - valueWidth - 8, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                              metrics.elidedText(localizedText(factor.label), Qt::ElideRight, area.width() - valueWidth - 8));
            painter->drawText(QRect(area.right() - valueWidth, y, valueWidth, metrics.height()), Qt::AlignRight | Qt::AlignVCenter, value);
        }
        y += metrics.height() + 4;
        if (painter) {
            QColor track = theme.onSurface;
            track.setAlphaF(0.12f);
            painter->setPen(Qt::NoPen);
            painter->setBrush(track);
            painter->drawRoundedRect(QRectF(area.left(), y, area.width(), 8), 4, 4);
            // Zero leaves just the track. Larger values are capped at 1, so on a track 300 wide
            // 0.62 fills 186 and 1.2 fills 300.
            if (factor.value > 0) {
                painter->setBrush(scoreColour);
                painter->drawRoundedRect(QRectF(area.left(), y, area.width() * std::clamp(factor.value, 0.0, 1.0), 8), 4, 4);
            }
        }
        y += 8 + 4;
        text(localizedText(factor.detail), sizedFont(base, 12), theme.muted, area.left(), 12);
    }

    // Each of the three lists from here on brings its heading only if it has entries.
    if (!profile.strengths.isEmpty()) {
        heading(QStringLiteral("Passt aktuell gut"));
        for (const QString& line : profile.strengths)
            iconLine(QStringLiteral("check_circle"), strengthGreen, shownCompatibilityLine(profile, line));
    }
    if (!profile.frictions.isEmpty()) {
        heading(QStringLiteral("Mögliche Reibungspunkte"));
        for (const QString& line : profile.frictions)
            iconLine(QStringLiteral("lightbulb"), hintAmber, shownCompatibilityLine(profile, line));
    }
    if (!profile.missing.isEmpty()) {
        heading(QStringLiteral("Für ein faireres Bild noch ergänzen"));
        const QFont chipFont = sizedFont(base, 12);
        const QFontMetrics metrics(chipFont);
        int x = area.left();
        for (const QString& note : profile.missing) {
            const QString shown = localizedText(note);
            // A little slack: the advance is rounded, and eliding must never cut a note that fits.
            const int width = std::min(area.width(), metrics.horizontalAdvance(shown) + 28);
            // The first chip of a row is never moved down; otherwise a chip as wide as the area
            // would leave an empty row above it.
            if (x > area.left() && x + width > area.right()) {
                x = area.left();
                y += chipHeight + 6;
            }
            if (painter) {
                painter->setPen(Qt::NoPen);
                painter->setBrush(theme.tonal);
                painter->drawRoundedRect(QRectF(x, y, width, chipHeight), 9, 9);
                painter->setFont(chipFont);
                painter->setPen(theme.onTonal);
                // The text is inset by 12 on both sides. An advance of 80 gives a chip of 108 with
                // 84 for its text; a note too long for the area gets a chip as wide as the area
                // and is elided.
                painter->drawText(QRect(x + 12, y, width - 24, chipHeight), Qt::AlignCenter,
                                  metrics.elidedText(shown, Qt::ElideRight, width - 24));
            }
            x += width + 6;
        }
        // Up to here y is the top of the last chip row, so the height of that row is still to be
        // added.
        y += chipHeight;
    }
    return y - area.top();
}

// Starts 4 pixels below the collapsed part, the same 4 that sizeHint adds. The height is just room
// to lay out in; expandedPart returns what is really used.
QRect expandedArea(const QRect& card)
{
    return QRect(card.left() + padding, card.top() + CompatibilityDelegate::collapsedHeight + 4, card.width() - 2 * padding, 100000);
}

} // namespace

// The score is compared unrounded: 75 is green, 74.9 amber and 54.9 the theme's danger colour. The
// badge and the factor bars of a card share the result.
QColor compatibilityScoreColor(double score)
{
    if (score >= 75)
        return QColor(0xFF4EE6A8u);
    if (score >= 55)
        return QColor(0xFFFFD166u);
    return currentTheme().danger;
}

// Translates a line of the form "label: rest" in two pieces when it starts with one of the
// profile's factor labels. With a factor labelled "Humor", the line "Humor: ähnlich" becomes the
// translations of "Humor" and "ähnlich" joined by a colon. A line without such a prefix is
// translated whole.
QString shownCompatibilityLine(const CompatibilityProfile& profile, const QString& line)
{
    for (const CompatibilityFactor& factor : profile.factors) {
        const QString prefix = factor.label + QStringLiteral(": ");
        if (line.startsWith(prefix))
            return localizedText(factor.label) + QStringLiteral(": ") + localizedText(line.mid(prefix.size()));
    }
    return localizedText(line);
}

// Only the height is worked out; the width is left at 0. The gap is included for rows that draw a
// card, while a heading has none.
QSize CompatibilityDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    switch (kindOf(index)) {
    case Kind::Header: return {0, headerHeight + gap};
    case Kind::Heading: return {0, headingHeight};
    case Kind::Explanation: {
        // Wraps at the width that paint will use. Another width could give another number of
        // lines, and the text would be cut off or leave a hole below it.
        const QRect text = explanationTextRect(QRect(0, 0, paintedRowWidth(option, scrollBarRoom), 10000));
        const int height = QFontMetrics(sizedFont(option.font, 14))
                               .boundingRect(QRect(0, 0, text.width(), 10000), Qt::TextWordWrap, index.data(Qt::DisplayRole).toString())
                               .height();
        return {0, height + 2 * padding + gap};
    }
    case Kind::Profile: break;
    }
    const CompatibilityProfile* profile = profileOf(index);
    if (!profile || !index.data(CompatibilityModel::ExpandedRole).toBool())
        return {0, collapsedHeight + gap};
    const QRect card(0, 0, paintedRowWidth(option, scrollBarRoom), 100000);
    // Collapsed part, 4 pixels of space, the measured details, the padding below them and the gap.
    // With 300 pixels of details the row is 324 higher than a collapsed one.
    return {0, collapsedHeight + 4 + expandedPart(nullptr, expandedArea(card), option.font, *profile) + padding + gap};
}

// Draws a profile row in layers: card, hover veil, badge and texts, then the details if the card
// is open. The painter state is saved once at the start, so each early return has to restore it.
void CompatibilityDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ThemeColors& theme = currentTheme();
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const Kind kind = kindOf(index);
    if (kind == Kind::Heading) {
        painter->setFont(sizedFont(option.font, 18, QFont::DemiBold));
        painter->setPen(theme.onSurface);
        painter->drawText(option.rect.adjusted(4, 12, -4, -4), Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
        painter->restore();
        return;
    }
    const QRect card = cardRect(option.rect);
    // Moved in by half a pixel so that the 1 pixel border covers whole pixels inside the card
    // instead of being spread across two.
    const QRectF outline = QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5);

    if (kind == Kind::Header) {
        // A Header row needs a CompatibilityModel with at least one profile, since first() has
        // nothing to return for an empty list. The card calls that profile the strongest match, so
        // the order of profiles() matters.
        const auto* model = qobject_cast<const CompatibilityModel*>(index.model());
        const CompatibilityProfile& best = model->profiles().first();
        QLinearGradient gradient(outline.topLeft(), outline.bottomRight());
        gradient.setColorAt(0, theme.primary);
        gradient.setColorAt(1, theme.primary.darker(190));
        painter->setPen(Qt::NoPen);
        painter->setBrush(gradient);
        painter->drawRoundedRect(outline, radius + 4, radius + 4);
        const int left = card.left() + padding + 4;
        // 70 pixels stay free at the right for the icon, whose box is 64 wide.
        const int width = card.width() - 2 * (padding + 4) - 70;
        painter->setPen(QColor(255, 255, 255, 215));
        painter->setFont(sizedFont(option.font, 14, QFont::DemiBold));
        painter->drawText(QRect(left, card.top() + 22, width, 22), Qt::AlignLeft | Qt::AlignVCenter,
                          localizedText(QStringLiteral("Aktuell stärkster Gesamt-Match")));
        const QFont nameFont = sizedFont(option.font, 30, QFont::Bold);
        painter->setFont(nameFont);
        painter->setPen(Qt::white);
        painter->drawText(QRect(left, card.top() + 48, width, 44), Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(nameFont).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, width));
        painter->setFont(sizedFont(option.font, 14));
        painter->setPen(QColor(255, 255, 255, 230));
        painter->drawText(QRect(left, card.top() + 98, width, 24), Qt::AlignLeft | Qt::AlignVCenter,
                          localizedText(QStringLiteral("%1% Kompatibilitäts-Score · %2% Datengrundlage")
                                            .arg(roundedHalfAwayFromZero(best.score))
                                            .arg(roundedHalfAwayFromZero(best.dataBasis))));
        painter->setFont(iconFont(56));
        painter->setPen(QColor(255, 255, 255, 70));
        painter->drawText(QRect(card.right() - padding - 64, card.top() + 20, 64, 64), Qt::AlignCenter, QStringLiteral("psychology"));
        painter->restore();
        return;
    }

    painter->setPen(QPen(theme.cardBorder, 1));
    painter->setBrush(theme.card);
    painter->drawRoundedRect(outline, radius, radius);

    if (kind == Kind::Explanation) {
        painter->setFont(iconFont(24));
        painter->setPen(theme.primary);
        painter->drawText(QRect(card.left() + padding, card.top() + padding - 2, 26, 26), Qt::AlignCenter, QStringLiteral("info_outline"));
        painter->setFont(sizedFont(option.font, 14));
        painter->setPen(theme.muted);
        painter->drawText(explanationTextRect(card), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, index.data(Qt::DisplayRole).toString());
        painter->restore();
        return;
    }

    const CompatibilityProfile* profile = profileOf(index);
    if (!profile) {
        painter->restore();
        return;
    }
    // Drawn over the card but before its contents, so the hover tint does not dull the texts.
    if (option.state.testFlag(QStyle::State_MouseOver)) {
        QColor veil = theme.onSurface;
        veil.setAlphaF(0.04f);
        painter->setPen(Qt::NoPen);
        painter->setBrush(veil);
        painter->drawRoundedRect(outline, radius, radius);
    }
    const CardTop top = cardTop(card, option.font, *profile);
    const QColor colour = compatibilityScoreColor(profile->score);
    QColor fill = colour;
    fill.setAlphaF(0.18f);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawEllipse(top.badge);
    painter->setPen(colour);
    painter->setFont(sizedFont(option.font, 14, QFont::Bold));
    painter->drawText(top.badge, Qt::AlignCenter, percent(profile->score));

    painter->setFont(sizedFont(option.font, 15, QFont::DemiBold));
    painter->setPen(theme.onSurface);
    painter->drawText(top.name, Qt::AlignLeft | Qt::AlignVCenter, top.nameText);
    if (!top.endedIcon.isEmpty()) {
        painter->setFont(iconFont(18));
        painter->setPen(theme.danger);
        painter->drawText(top.endedIcon, Qt::AlignCenter, QStringLiteral("block"));
    }
    const QFont detailFont = sizedFont(option.font, 13);
    painter->setFont(detailFont);
    painter->setPen(theme.muted);
    const QString detail = localizedText(QStringLiteral("%1% Datengrundlage · %2 offene Datenpunkte")
                                             .arg(roundedHalfAwayFromZero(profile->dataBasis))
                                             .arg(profile->missing.size()));
    painter->drawText(top.detail, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(detailFont).elidedText(detail, Qt::ElideRight, top.detail.width()));

    const bool expanded = index.data(CompatibilityModel::ExpandedRole).toBool();
    // The pen is still the muted one from the detail line, which colours the chevron too.
    painter->setFont(iconFont(24));
    painter->drawText(top.chevron, Qt::AlignCenter, expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
    if (expanded) {
        painter->setPen(QPen(theme.divider, 1));
        painter->drawLine(QPointF(card.left() + padding, card.top() + collapsedHeight + 0.5),
                          QPointF(card.right() - padding, card.top() + collapsedHeight + 0.5));
        expandedPart(painter, expandedArea(card), option.font, *profile);
    }
    painter->restore();
}

// The kind is tested first, so m_click sees events from profile rows only. The whole card reacts,
// its opened part included; the press returns false and only the release that completes the click
// is taken.
bool CompatibilityDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (kindOf(index) != Kind::Profile || !m_click.completes(event, cardRect(option.rect), index))
        return false;
    // Queued: the card changes its height, which must not happen inside the view's mouse handling.
    const QPersistentModelIndex target(index);
    // The model may change before the queued call runs. The persistent index follows its row, and
    // becomes invalid if the row is removed, in which case the request is dropped.
    QMetaObject::invokeMethod(this, [this, target] {
        if (target.isValid())
            emit toggleRequested(target);
    }, Qt::QueuedConnection);
    return true;
}

bool CompatibilityDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    const CompatibilityProfile* profile = profileOf(index);
    if (event->type() != QEvent::ToolTip || !profile)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // Computed from the same rectangle and font as in paint, so the area that reacts is the icon
    // as drawn.
    const CardTop top = cardTop(cardRect(option.rect), option.font, *profile);
    if (!top.endedIcon.isEmpty() && top.endedIcon.contains(event->pos())) {
        QToolTip::showText(event->globalPos(), localizedText(QStringLiteral("Kontakt beendet · aus dem Rennen")), view);
        return true;
    }
    // Elsewhere on the card a tooltip that is still open is closed, and returning true marks the
    // event as handled.
    QToolTip::hideText();
    return true;
}

} // namespace lorvane
