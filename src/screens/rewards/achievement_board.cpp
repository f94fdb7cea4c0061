/*
 * Shows the achievement catalogue as a grid of cards. The model joins the fixed catalogue with the
 * current metrics, the delegate places and paints a card from the model's roles, and the view
 * divides its width among the columns. New metrics travel from setMetrics() through dataChanged to
 * a repaint; a new width travels from resizeEvent() through setCardWidth() to a new layout.
 */
#include "screens/rewards/achievement_board.h"

#include "app/icons.h"
#include "app/localization.h"
#include "app/theme.h"
#include "screens/widgets/text_wrap.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace lorvane {

// ---- Model ----

AchievementModel::AchievementModel(QObject* parent) : QAbstractListModel(parent) {}

// The catalogue gives the number of rows, so new metrics need no reset. They are stored before the
// signal because views read data() in response to it. With no rows there would be no valid last
// index to report, hence the check.
void AchievementModel::setMetrics(const AchievementMetrics& metrics)
{
    m_metrics = metrics;
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1));
}

int AchievementModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(achievementBoard().size());
}

QVariant AchievementModel::data(const QModelIndex& index, int role) const
{
    // Past this check the row lies within the catalogue, so at() is in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Achievement& achievement = achievementBoard().at(index.row());
    const bool unlocked = isUnlocked(achievement, m_metrics);
    switch (role) {
    case Qt::DisplayRole:
        return localizedText(achievement.title);
    case Qt::ToolTipRole:
    case DescriptionRole:
        return localizedText(achievement.description);
    case ProgressTextRole:
        return QStringLiteral("%1 / %2").arg(metricCount(m_metrics, achievement.metric)).arg(achievement.target);
    case FractionRole:
        return achievementProgress(achievement, m_metrics);
    case UnlockedRole:
        return unlocked;
    case ColorRole:
        // fromRgba() keeps the alpha of the stored value, which the QColor constructor taking a
        // QRgb would ignore.
        return QColor::fromRgba(achievement.color);
    case IconRole:
        return unlocked ? achievement.icon : QStringLiteral("lock");
    case MetricRole:
        return achievement.metric;
    case TargetRole:
        return achievement.target;
    default:
        return {};
    }
}

QHash<int, QByteArray> AchievementModel::roleNames() const
{
    // Starts from the inherited names, so the standard roles keep theirs.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(DescriptionRole, "description");
    names.insert(ProgressTextRole, "progressText");
    names.insert(FractionRole, "fraction");
    names.insert(UnlockedRole, "unlocked");
    names.insert(ColorRole, "color");
    names.insert(IconRole, "icon");
    names.insert(MetricRole, "metric");
    names.insert(TargetRole, "target");
    return names;
}

// ---- Delegate ----

void AchievementDelegate::setCardWidth(int width)
{
    // Many resize steps leave the card width as it was; returning here spares the view a new
    // layout.
    if (width == m_cardWidth)
        return;
    m_cardWidth = width;
    // Card width is common to all rows, so the signal names no particular index.
    emit sizeHintChanged(QModelIndex());
}

QSize AchievementDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {m_cardWidth, cardHeight};
}

namespace {

// Only the weight changes; the size stays that of the view's font.
QFont titleFont(const QFont& base)
{
    QFont font = base;
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont smallFont(const QFont& base)
{
    QFont font = base;
    font.setPixelSize(12);
    return font;
}

} // namespace

// Works downwards from the top with y as the running position: title lines, count, description.
// Only the bar is placed from the bottom, so cardHeight has to hold the text and the bar together.
// paint() must use the same two fonts, because the wrapping is measured with them.
AchievementDelegate::CardLayout AchievementDelegate::cardLayout(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    CardLayout layout;
    const QRect card = option.rect;
    layout.badge = QRectF(card.left() + 16, card.top() + 16, 48, 48);
    const int left = card.left() + 16 + 48 + 14;
    const int right = card.right() - 16;
    // For a card 270 wide at x = 0, left is 78 and right is 269 - 16 = 253, which leaves 175 for
    // text.
    const int textWidth = right - left;

    // The title, "{count} / {target}" under it, then the description: title and description
    // share three lines, the title up to two.
    const QFont title = titleFont(option.font);
    const int titleHeight = QFontMetrics(title).height();
    int y = card.top() + 14;
    for (const QString& line : wrappedTextLines(title, index.data(Qt::DisplayRole).toString(), textWidth, 2)) {
        layout.title.append({QRect(left, y, textWidth, titleHeight), line});
        y += titleHeight;
    }
    layout.count = {QRect(left, y, textWidth, titleHeight), index.data(AchievementModel::ProgressTextRole).toString()};
    y += titleHeight + 2;
    const QFont small = smallFont(option.font);
    const int smallHeight = QFontMetrics(small).height();
    // A title of two lines leaves one line for the description, a title of one line leaves two.
    for (const QString& line : wrappedTextLines(small, index.data(AchievementModel::DescriptionRole).toString(), textWidth,
                                                3 - static_cast<int>(layout.title.size()))) {
        layout.description.append({QRect(left, y, textWidth, smallHeight), line});
        y += smallHeight;
    }
    // In a card 118 high that starts at 0, bottom() is 117, so the bar covers 97 to 103.
    layout.bar = QRectF(card.left() + 16, card.bottom() - 14 - 6, card.width() - 32, 6);
    return layout;
}

void AchievementDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ThemeColors& theme = currentTheme();
    const QColor colour = index.data(AchievementModel::ColorRole).value<QColor>();
    const bool unlocked = index.data(AchievementModel::UnlockedRole).toBool();
    const CardLayout layout = cardLayout(option, index);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards keeps the 1-pixel border on whole pixels and inside the card's
    // rectangle.
    const QRectF box = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setPen(QPen(unlocked ? withAlpha(colour, 0.55) : theme.cardBorder, 1));
    painter->setBrush(theme.card);
    painter->drawRoundedRect(box, 18, 18);

    painter->setPen(Qt::NoPen);
    painter->setBrush(withAlpha(colour, 0.20));
    painter->drawEllipse(layout.badge);
    painter->setFont(iconFont(unlocked ? 26 : 22));
    painter->setPen(unlocked ? colour : withAlpha(colour, 0.85));
    painter->drawText(layout.badge, Qt::AlignCenter, index.data(AchievementModel::IconRole).toString());

    painter->setFont(titleFont(option.font));
    painter->setPen(unlocked ? theme.onSurface : withAlpha(theme.onSurface, 0.78));
    for (const CardLayout::Text& line : layout.title)
        painter->drawText(line.rect, Qt::AlignLeft | Qt::AlignVCenter, line.text);
    // The count is still drawn in the title font set above, matching the row height it got in
    // cardLayout().
    painter->setPen(colour);
    painter->drawText(layout.count.rect, Qt::AlignLeft | Qt::AlignVCenter, layout.count.text);
    painter->setFont(smallFont(option.font));
    painter->setPen(theme.muted);
    for (const CardLayout::Text& line : layout.description)
        painter->drawText(line.rect, Qt::AlignLeft | Qt::AlignVCenter, line.text);

    const double fraction = index.data(AchievementModel::FractionRole).toDouble();
    painter->setPen(Qt::NoPen);
    painter->setBrush(withAlpha(colour, 0.16));
    painter->drawRoundedRect(layout.bar, 3, 3);
    // No progress shows the bare track. Any progress shows at least 6 pixels, enough for the two
    // rounded ends of radius 3: on a bar 238 wide, 0.01 would give 2.38 and is drawn as 6.
    if (fraction > 0) {
        painter->setBrush(colour);
        painter->drawRoundedRect(QRectF(layout.bar.left(), layout.bar.top(), std::max(6.0, layout.bar.width() * fraction), layout.bar.height()),
                                 3, 3);
    }
    painter->restore();
}

// ---- View ----

AchievementBoard::AchievementBoard(AchievementModel* model, QWidget* parent) : QListView(parent)
{
    setObjectName(QStringLiteral("AchievementBoard"));
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    // Icon mode would otherwise let the user drag cards about.
    setMovement(QListView::Static);
    setSpacing(edge);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setMouseTracking(false);
    viewport()->setAutoFillBackground(false);
    // Must be set before the first resize, since resizeEvent() uses m_delegate without a check.
    m_delegate = new AchievementDelegate(this);
    setItemDelegate(m_delegate);
    setModel(model);
}

void AchievementBoard::resizeEvent(QResizeEvent* event)
{
    // A cell is a card with edge on both sides: 270 + 14 = 284. A viewport 900 wide holds 900 /
    // 284 = 3 columns, and each card grows to 900 / 3 - 14 = 286. Below one cell there is still
    // one column, with the card kept at its minimum width.
    const int cell = AchievementDelegate::minimumCardWidth + 2 * edge;
    const int available = viewport()->width();
    const int columns = std::max(1, available / cell);
    m_delegate->setCardWidth(std::max(AchievementDelegate::minimumCardWidth, available / columns - 2 * edge));
    // Runs last so that the base class lays out with the new card width.
    QListView::resizeEvent(event);
}

} // namespace lorvane
