/*
 * Sizes, paints and hit-tests the rows of the timeline list, which are year headings or event
 * cards. A card's geometry comes from layoutCard, used by sizeHint for the height and by paintCard
 * for drawing, so the two agree. While an event is not read yet, sizeHint returns an estimate;
 * painting asks the model for the event, and a later layout pass gets the real height. Real
 * heights are cached until the width or the model's generation changes. hover records the spot
 * under the mouse, which the paint functions then highlight.
 */
#include "screens/timeline/timeline_delegate.h"

#include "app/icons.h"
#include "app/journal_text.h"
#include "app/localization.h"
#include "app/theme.h"
#include "data/app_database.h"
#include "data/values/timestamp.h"
#include "screens/widgets/delegate_metrics.h"
#include "screens/timeline/event_texts.h"
#include "screens/widgets/text_wrap.h"
#include "screens/timeline/timeline_chip.h"
#include "screens/timeline/timeline_model.h"

#include <QHelpEvent>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace lorvane {

namespace {

constexpr int yearHeight = 64;
// The empty space below a card. It counts towards the row's height, but cardRect cuts it off, so
// it is neither painted nor clickable.
constexpr int cardGap = 10;
constexpr int padding = 16;
constexpr int badgeWidth = 56;
constexpr int badgeHeight = 62;
constexpr int badgeGap = 16;
constexpr int buttonSize = 36;
constexpr int titleHeight = 22;
constexpr int metaHeight = 20;
constexpr int metaIcon = 15;
// Has to match the height of TimelineChip's compact chips.
constexpr int chipsHeight = 24;

// Colours the card names besides the theme's: amber stars and the red accent of ended contacts.
const QColor amber(0xFF, 0xC1, 0x07);
const QColor redAccent(0xFF, 0x52, 0x52);

// This and the next font helpers serve layoutCard for measuring and paintContent for drawing. If
// the two used different fonts, the laid out lines would no longer fit their rectangles.
QFont titleFont(const QFont& base)
{
    return sizedFont(base, 16, QFont::DemiBold);
}

QFont metaFont(const QFont& base)
{
    return sizedFont(base, 13);
}

QFont descriptionFont(const QFont& base)
{
    return sizedFont(base, 13);
}

// The font TimelineChip paints its compact chips in.
QFont chipFont(const QFont& base)
{
    return sizedFont(base, 12, QFont::Medium);
}

// The icon's name is drawn as text, which the icon font shows as a glyph. The painter keeps the
// icon font and colour afterwards, so a caller must set its own before drawing text.
void drawIcon(QPainter* painter, const QRect& rect, const QString& name, int size, const QColor& color)
{
    painter->setFont(iconFont(size));
    painter->setPen(color);
    painter->drawText(rect, Qt::AlignCenter, name);
}

} // namespace

// The view becomes the Qt parent and deletes the delegate along with itself.
TimelineDelegate::TimelineDelegate(AppDatabase& store, QListView* view)
    : QStyledItemDelegate(view), m_store(store), m_view(view)
{
}

// What remains for text between the date badge and the buttons: a row 800 wide leaves 800 - 32 -
// 56 - 16 - 36 - 8 = 652. The floor of 60 keeps wrapping and the line estimate working in a very
// narrow view.
int TimelineDelegate::textWidth(int rowWidth) const
{
    return std::max(rowWidth - 2 * padding - badgeWidth - badgeGap - buttonSize - 8, 60);
}

// Counts the characters the card will show, including the 2 of " …", and divides by those that fit
// on a line, rounding up. A length of 300 shows 162; at a text width of 652 and a characterWidth
// of 650 (6.5 pixels), 100 fit on a line, which makes 2 lines.
int TimelineDelegate::descriptionLines(int length, int rowWidth) const
{
    if (length <= 0)
        return 0;
    // An estimate from the stored size alone, for cards whose texts are not read yet.
    const int shown = std::min(length, cardDescriptionLength) + (length > cardDescriptionLength ? 2 : 0);
    const int perLine = std::max(textWidth(rowWidth) * 100 / measures().characterWidth, 1);
    return std::max((shown + perLine - 1) / perLine, 1);
}

// Assumes one line of person, type and rating and one row of chips; under that assumption it adds
// up the same parts as layoutCard. Two description lines of 17 pixels and tags give 48 + 42 + 34 =
// 124, and 166 with padding and gap. The badge sets the minimum, 62 + 32 + 10 = 104.
int TimelineDelegate::estimatedHeight(const TimelineModel& model, int row, int rowWidth) const
{
    const TimelineEntry& entry = model.entry(row);
    int content = titleHeight + 6 + metaHeight;
    if (const int lines = descriptionLines(entry.descriptionLength, rowWidth); lines > 0)
        content += 8 + lines * measures().descriptionLineSpacing;
    if (entry.tagged)
        content += 10 + chipsHeight;
    return std::max(content, badgeHeight) + 2 * padding + cardGap;
}

QSize TimelineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int width = m_view ? m_view->viewport()->width() : option.rect.width();
    // The cast is unchecked: the view's model has to be a TimelineModel itself, not a proxy around
    // one.
    const auto* model = static_cast<const TimelineModel*>(index.model());
    const TimelineModel::Line& line = model->line(index.row());
    // A negative entry marks a year heading.
    if (line.entry < 0)
        return {width, yearHeight};
    // Layout asks for every row's height on each pass: a card is laid out once per width.
    if (width != m_heightsWidth || model->generation() != m_heightsGeneration) {
        m_heights.clear();
        m_heightsWidth = width;
        m_heightsGeneration = model->generation();
    }
    // The key is the entry's rowId, which stays with the entry when its row number changes.
    const qint64 rowId = model->entry(index.row()).rowId;
    if (const auto known = m_heights.constFind(rowId); known != m_heights.constEnd())
        return {width, *known};
    const Event* event = model->eventIfRead(index.row());
    // The estimate is not cached, so the first call after the event has been read computes the
    // real height.
    if (!event)
        return {width, estimatedHeight(*model, index.row(), width)};
    // A rectangle of height 0 will do, because layoutCard takes just the left, top and width from
    // it.
    return {width, *m_heights.insert(rowId, layoutCard(*model, index.row(), *event, QRect(0, 0, width, 0), option.font).height)};
}

// Empty for a year heading and when the model returns no event. It asks event(), not eventIfRead()
// as sizeHint does.
TimelineDelegate::CardLayout TimelineDelegate::cardLayout(const QModelIndex& index, const QRect& rowRect, const QFont& base) const
{
    const auto* model = static_cast<const TimelineModel*>(index.model());
    const Event* event = model->line(index.row()).entry >= 0 ? model->event(index.row()) : nullptr;
    return event ? layoutCard(*model, index.row(), *event, rowRect, base) : CardLayout{};
}

// Places the parts from top to bottom, with y as the top of the next free line: title, then
// person, type and rating, then description, then chips. The rectangles are in the coordinates of
// rowRect, so a layout can be painted just at the row it was made for. The height does not depend
// on the row's position, which is why sizeHint can cache it.
TimelineDelegate::CardLayout TimelineDelegate::layoutCard(const TimelineModel& model, int row, const Event& event, const QRect& rowRect,
                                                          const QFont& base) const
{
    const TimelineEntry& entry = model.entry(row);
    const TimelineIndexPerson& person = model.person(row);
    CardLayout layout;
    layout.card = cardRect(rowRect);
    const int left = layout.card.left() + padding + badgeWidth + badgeGap;
    const int width = textWidth(rowRect.width());
    const int right = left + width;
    int y = layout.card.top() + padding;

    const QFontMetrics title(titleFont(base));
    layout.title = {QRect(left, y, width, titleHeight), title.elidedText(event.title, Qt::ElideRight, width)};
    y += titleHeight + 6;

    // Person, type and rating flow like words: an item that does not fit goes to the next line,
    // one wider than the whole line wraps its text.
    const auto metaItem = [](const QString& icon, const QColor& color, const QString& text) {
        return CardLayout::MetaItem{{}, icon, color, {{{}, text}}};
    };
    QList<CardLayout::MetaItem> items;
    if (person.contactEnded)
        items.append(metaItem(QStringLiteral("block"), redAccent, QStringLiteral("\u26D4 ") + shownPersonLabel(person.name)));
    else
        items.append(metaItem(QStringLiteral("person"), QColor(), shownPersonLabel(person.name)));
    items.append(metaItem(QStringLiteral("sell"), QColor(), eventTypeText(event.typeName)));
    if (entry.rating > 0)
        items.append(metaItem(QStringLiteral("star"), amber, localizedText(ratingScoreText(entry.rating))));
    const QFont meta = metaFont(base);
    const QFontMetrics metaMetrics(meta);
    const int iconRoom = metaIcon + 5;
    int x = left;
    for (CardLayout::MetaItem& item : items) {
        const QString text = item.lines.first().text;
        const int advance = metaMetrics.horizontalAdvance(text);
        // An item moves down when its icon, the space after it and its text would pass the right
        // edge. The test x > left keeps the first item of a line in place however wide it is, as a
        // new line would not help it.
        if (x > left && x + iconRoom + advance > right) {
            x = left;
            y += metaHeight;
        }
        // Wrapping applies to a text wider than a whole line less the icon's room, for example
        // above 632 at a width of 652.
        const QStringList lines = advance <= width - iconRoom ? QStringList{text} : wrappedTextLines(meta, text, width - iconRoom);
        item.icon = QRect(x, y + (metaHeight - metaIcon) / 2, metaIcon, metaIcon);
        item.lines.clear();
        int widest = 0;
        for (qsizetype line = 0; line < lines.size(); ++line) {
            // One spare pixel, so that drawing does not cut the last character.
            const int lineWidth = metaMetrics.horizontalAdvance(lines.at(line)) + 1;
            item.lines.append({QRect(x + iconRoom, y + static_cast<int>(line) * metaHeight, lineWidth, metaHeight), lines.at(line)});
            widest = std::max(widest, lineWidth);
        }
        layout.meta.append(item);
        // A wrapped item fills its lines to itself, and the next item starts below it. After a
        // single line x moves on by icon room, text and a space of 16.
        if (lines.size() > 1) {
            x = left;
            y += static_cast<int>(lines.size()) * metaHeight;
        } else {
            x += iconRoom + widest + 16;
        }
    }
    // Closes the last line if it is still open; a wrapped last item has already moved y below
    // itself.
    if (x > left)
        y += metaHeight;

    const QString description = cardDescription(event.description.value_or(QString()));
    if (!description.isEmpty()) {
        y += 8;
        const QFont font = descriptionFont(base);
        const int lineSpacing = QFontMetrics(font).lineSpacing();
        for (const QString& line : wrappedTextLines(font, description, width)) {
            layout.description.append({QRect(left, y, width, lineSpacing), line});
            y += lineSpacing;
        }
    }

    const QStringList tags = tagChipTexts(event.tagNames);
    if (!tags.isEmpty()) {
        y += 10;
        const QFontMetrics chipMetrics(chipFont(base));
        int chipX = left;
        for (const QString& tag : tags) {
            const QString text = shownReferenceName(tag);
            // A name wider than the line is capped here, and paintCompactChip elides it to the
            // capped width.
            const int chipWidth = std::min(TimelineChip::compactChipWidth(chipMetrics, text), width);
            if (chipX > left && chipX + chipWidth > right) {
                chipX = left;
                y += chipsHeight + 6;
            }
            layout.chips.append({QRect(chipX, y, chipWidth, chipsHeight), text});
            chipX += chipWidth + 6;
        }
        // The loop leaves y at the top of the last chip row, so that row's height is still to be
        // added.
        y += chipsHeight;
    }

    layout.bottom = y;
    // The part above the lower padding is at least 16 + 62, so the badge fits beside a short text.
    // Title and one line below it reach 16 + 22 + 6 + 20 = 64, which is raised to 78 and gives a
    // row of 104.
    layout.height = std::max(y - layout.card.top(), padding + badgeHeight) + padding + cardGap;
    return layout;
}

const TimelineDelegate::Measures& TimelineDelegate::measures() const
{
    // Layout asks for every row's height; the font's measures are taken once.
    if (!m_measures) {
        const QFontMetrics description(descriptionFont(m_view ? m_view->font() : QFont()));
        // The width of a character in ordinary prose (averageCharWidth() counts every glyph of
        // the font and overestimates it).
        const QString sample = QStringLiteral("Ein ruhiger Abend mit langen Gesprächen, danach ein Spaziergang am Wasser.");
        // The character width is kept in hundredths of a pixel, so integer division does not lose
        // the fraction: 481 pixels for the 74 characters of the sample give 650. The minimum of 1
        // protects the division in descriptionLines.
        m_measures = Measures{description.lineSpacing(),
                              std::max<int>(1, static_cast<int>(description.horizontalAdvance(sample) * 100 / sample.size()))};
    }
    return *m_measures;
}

QRect TimelineDelegate::cardRect(const QRect& rowRect) const
{
    return rowRect.adjusted(0, 0, 0, -cardGap);
}

// Reaches 8 pixels into the right padding and starts 10 below the card's top. layoutCard does not
// know this rectangle; textWidth keeps the text clear of it by subtracting buttonSize and 8.
QRect TimelineDelegate::editRect(const QRect& rowRect) const
{
    const QRect card = cardRect(rowRect);
    return {card.right() - padding + 8 - buttonSize, card.top() + padding - 6, buttonSize, buttonSize};
}

// Ends 10 + 38 + 36 = 84 pixels below the card's top, inside the smallest card of 94.
QRect TimelineDelegate::deleteRect(const QRect& rowRect) const
{
    return editRect(rowRect).translated(0, buttonSize + 2);
}

// position and rowRect must be in the same coordinates. The buttons are tested before the card
// because they lie inside it; otherwise a click on them would count as Open. The gap below a card
// gives None.
TimelineDelegate::Spot TimelineDelegate::spotAt(const QModelIndex& index, const QRect& rowRect, const QPoint& position) const
{
    if (!index.isValid() || !rowRect.contains(position))
        return Spot::None;
    // A year heading reacts over its whole row, margins included.
    if (index.data(TimelineModel::IsYearRole).toBool())
        return Spot::Toggle;
    if (editRect(rowRect).contains(position))
        return Spot::Edit;
    if (deleteRect(rowRect).contains(position))
        return Spot::Delete;
    return cardRect(rowRect).contains(position) ? Spot::Open : Spot::None;
}

void TimelineDelegate::hover(const QModelIndex& index, const QRect& rowRect, const QPoint& position)
{
    const Spot spot = spotAt(index, rowRect, position);
    // Mouse moves within the same spot end here, without a repaint.
    if (index == m_hoveredIndex && spot == m_hoveredSpot)
        return;
    m_hoveredIndex = index;
    m_hoveredSpot = spot;
    if (m_view) {
        m_view->viewport()->setCursor(spot == Spot::None ? Qt::ArrowCursor : Qt::PointingHandCursor);
        // The whole viewport is repainted, because the row the mouse has left must lose its
        // highlight as well.
        m_view->viewport()->update();
    }
}

void TimelineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = static_cast<const TimelineModel*>(index.model());
    // The view draws its other rows with the same painter, so the state changed here is restored
    // afterwards.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    if (model->line(index.row()).entry < 0)
        paintYear(painter, option.rect, option.font, *model, index.row());
    else
        paintCard(painter, option.rect, option.font, *model, index.row());
    painter->restore();
}

void TimelineDelegate::paintYear(QPainter* painter, const QRect& rect, const QFont& base, const TimelineModel& model, int row) const
{
    const ThemeColors& theme = currentTheme();
    const TimelineModel::Line& line = model.line(row);
    const TimelineGroup& group = model.group(line.group);
    // The margins leave 46 of the 64 pixels for the heading; the dividing line below is drawn in
    // the lower margin.
    const QRect area = rect.adjusted(0, 8, 0, -10);
    if (QModelIndex(m_hoveredIndex) == model.index(row))
        painter->fillRect(area, withAlpha(theme.onSurface, 0.04));

    const QRect badge(area.left() + 4, area.center().y() - 18, 36, 36);
    painter->setPen(Qt::NoPen);
    painter->setBrush(withAlpha(theme.primary, theme.dark ? 0.16 : 0.12));
    painter->drawEllipse(badge);
    drawIcon(painter, badge, QStringLiteral("calendar_month"), 20, theme.primary);

    const int left = badge.right() + 14;
    const QFont yearFace = sizedFont(base, 18, QFont::DemiBold);
    const QFont countFace = sizedFont(base, 12);
    // Year and count are centred together as one block, whatever heights their fonts have.
    const int textTop = area.center().y() - (QFontMetrics(yearFace).height() + QFontMetrics(countFace).height()) / 2;
    painter->setFont(yearFace);
    painter->setPen(theme.onSurface);
    painter->drawText(QRect(left, textTop, area.width() - left - 48, QFontMetrics(yearFace).height()), Qt::AlignLeft | Qt::AlignVCenter,
                      localizedText(group.year));
    painter->setFont(countFace);
    painter->setPen(theme.muted);
    painter->drawText(QRect(left, textTop + QFontMetrics(yearFace).height(), area.width() - left - 48, QFontMetrics(countFace).height()),
                      Qt::AlignLeft | Qt::AlignVCenter, localizedText(QStringLiteral("%1 Einträge").arg(group.entries.size())));

    const QRect chevron(area.right() - 40, area.center().y() - 18, 36, 36);
    // The arrow shows what a click will do: expand_more on a collapsed year, expand_less on an
    // open one.
    drawIcon(painter, chevron, model.isCollapsed(line.group) ? QStringLiteral("expand_more") : QStringLiteral("expand_less"), 24,
             theme.muted);
    painter->fillRect(QRect(area.left(), area.bottom() + 6, area.width(), 1), theme.divider);
}

// Draws background, border and date badge from the model's entry, so a card without a read event
// already has its frame, its date and its buttons; the texts are added when event() returns one.
void TimelineDelegate::paintCard(QPainter* painter, const QRect& rect, const QFont& base, const TimelineModel& model, int row) const
{
    const ThemeColors& theme = currentTheme();
    const QRect card = cardRect(rect);
    const bool hovered = QModelIndex(m_hoveredIndex) == model.index(row);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    painter->fillPath(shape, theme.card);
    // The card is tinted when a click would open it. Over a button just the button gets a
    // highlight, while the border is coloured in both cases.
    if (hovered && m_hoveredSpot == Spot::Open)
        painter->fillPath(shape, withAlpha(theme.onSurface, 0.03));
    painter->setPen(QPen(hovered ? withAlpha(theme.primary, 0.55) : theme.cardBorder, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(shape);

    // The date badge: an unreadable date shows today.
    const std::optional<QDateTime> parsed = parseLocalTimestamp(model.entry(row).happenedAt);
    const QDate day = parsed ? parsed->date() : localDateTime(m_store.now()).date();
    const QRect badge(card.left() + padding, card.top() + padding, badgeWidth, badgeHeight);
    QPainterPath badgeShape;
    badgeShape.addRoundedRect(QRectF(badge), 14, 14);
    painter->fillPath(badgeShape, withAlpha(theme.primary, theme.dark ? 0.18 : 0.12));
    painter->setPen(theme.primary);
    painter->setFont(sizedFont(base, 22, QFont::Bold));
    // Day and month share the badge around its middle: the day stands on the bottom of a box from
    // 6 to 39, the month hangs from 37. The day has two digits, so 5 becomes "05".
    painter->drawText(badge.adjusted(0, 6, 0, -badge.height() / 2 + 8), Qt::AlignHCenter | Qt::AlignBottom,
                      QStringLiteral("%1").arg(day.day(), 2, 10, QLatin1Char('0')));
    painter->setFont(sizedFont(base, 11, QFont::DemiBold));
    painter->drawText(badge.adjusted(0, badge.height() / 2 + 6, 0, -6), Qt::AlignHCenter | Qt::AlignTop,
                      localizedText(monthAbbreviation(day.month())));

    if (const Event* event = model.event(row)) {
        // A card read just now keeps to its estimated place until the rows are laid out again.
        painter->save();
        // A card whose real height exceeds its estimate would otherwise write over the row below.
        // The inner save and restore end the clipping before the buttons are drawn.
        painter->setClipPath(shape);
        paintContent(painter, layoutCard(model, row, *event, rect, base), base);
        painter->restore();
    }

    // The rectangles are the ones spotAt tests, so what is highlighted is also what a click hits.
    for (const auto& [spot, button, icon] : {std::tuple{Spot::Edit, editRect(rect), QStringLiteral("edit")},
                                             std::tuple{Spot::Delete, deleteRect(rect), QStringLiteral("delete_outline")}}) {
        if (hovered && m_hoveredSpot == spot) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(withAlpha(theme.onSurface, 0.08));
            painter->drawEllipse(button);
        }
        drawIcon(painter, button, icon, 20, theme.muted);
    }
}

// Draws at the rectangles of layout without measuring again; the fonts must therefore be the ones
// layoutCard used.
void TimelineDelegate::paintContent(QPainter* painter, const CardLayout& layout, const QFont& base) const
{
    const ThemeColors& theme = currentTheme();
    painter->setFont(titleFont(base));
    painter->setPen(theme.onSurface);
    painter->drawText(layout.title.rect, Qt::AlignLeft | Qt::AlignVCenter, layout.title.text);
    for (const CardLayout::MetaItem& item : layout.meta) {
        drawIcon(painter, item.icon, item.iconName, metaIcon, item.color.isValid() ? item.color : theme.primary);
        // Set again for each item, because drawIcon has just left the icon font and colour in the
        // painter.
        painter->setFont(metaFont(base));
        painter->setPen(theme.muted);
        for (const CardLayout::Text& line : item.lines)
            painter->drawText(line.rect, Qt::AlignLeft | Qt::AlignVCenter, line.text);
    }
    painter->setFont(descriptionFont(base));
    painter->setPen(theme.onSurface);
    for (const CardLayout::Text& line : layout.description)
        painter->drawText(line.rect, Qt::AlignLeft | Qt::AlignVCenter, line.text);
    // paintCompactChip derives its own font from the painter's, so the family set here is what it
    // takes over.
    painter->setFont(chipFont(base));
    for (const CardLayout::Text& chip : layout.chips)
        TimelineChip::paintCompactChip(*painter, chip.rect, chip.text);
}

// Shows tooltips for the two buttons, which have no widgets of their own to carry one. Anywhere
// else a tooltip still showing is hidden, and true reports the event as handled, so the base class
// is not asked.
bool TimelineDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                 const QModelIndex& index)
{
    if (event->type() == QEvent::ToolTip) {
        const Spot spot = spotAt(index, option.rect, event->pos());
        if (spot == Spot::Edit || spot == Spot::Delete) {
            QToolTip::showText(event->globalPos(),
                               localizedText(spot == Spot::Edit ? QStringLiteral("Ereignis bearbeiten") : QStringLiteral("Ereignis löschen")),
                               view);
            return true;
        }
    }
    QToolTip::hideText();
    return true;
}

} // namespace lorvane
