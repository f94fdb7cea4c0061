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
    if (width == m_cardWidth)
        return;
    m_cardWidth = width;
    emit sizeHintChanged(QModelIndex());
}

QSize AchievementDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {m_cardWidth, cardHeight};
}

void AchievementDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ThemeColors& theme = currentTheme();
    const QColor colour = index.data(AchievementModel::ColorRole).value<QColor>();
    const bool unlocked = index.data(AchievementModel::UnlockedRole).toBool();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setPen(QPen(unlocked ? withAlpha(colour, 0.55) : theme.cardBorder, 1));
    painter->setBrush(theme.card);
    painter->drawRoundedRect(box, 18, 18);

    // Badge
    const QRectF badge(option.rect.left() + 16, option.rect.top() + 16, 48, 48);
    painter->setPen(Qt::NoPen);
    painter->setBrush(withAlpha(colour, 0.20));
    painter->drawEllipse(badge);
    painter->setFont(iconFont(unlocked ? 26 : 22));
    painter->setPen(unlocked ? colour : withAlpha(colour, 0.85));
    painter->drawText(badge, Qt::AlignCenter, index.data(AchievementModel::IconRole).toString());

    // Texts: the title and the description below it share three lines, the title up to two.
    const int left = option.rect.left() + 16 + 48 + 14;
    const int right = option.rect.right() - 16;
    const int textWidth = right - left;
    QFont titleFont = option.font;
    titleFont.setWeight(QFont::DemiBold);
    const QFontMetrics titleMetrics(titleFont);
    painter->setFont(titleFont);
    painter->setPen(unlocked ? theme.onSurface : withAlpha(theme.onSurface, 0.78));
    const QStringList titleLines = wrappedTextLines(titleFont, index.data(Qt::DisplayRole).toString(), textWidth, 2);
    int y = option.rect.top() + 14;
    for (const QString& line : titleLines) {
        painter->drawText(QRect(left, y, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += titleMetrics.height();
    }

    QFont smallFont = option.font;
    smallFont.setPixelSize(12);
    const QFontMetrics smallMetrics(smallFont);
    painter->setFont(smallFont);
    painter->setPen(theme.muted);
    y += 2;
    for (const QString& line : wrappedTextLines(smallFont, index.data(AchievementModel::DescriptionRole).toString(), textWidth,
                                                3 - int(titleLines.size()))) {
        painter->drawText(QRect(left, y, textWidth, smallMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += smallMetrics.height();
    }

    // Progress: the bar with "{count} / {target}" at its end.
    QFont countFont = option.font;
    countFont.setWeight(QFont::DemiBold);
    const QFontMetrics countMetrics(countFont);
    const QString count = index.data(AchievementModel::ProgressTextRole).toString();
    const int countWidth = countMetrics.horizontalAdvance(count);
    const int rowTop = option.rect.bottom() - 14 - countMetrics.height();
    painter->setFont(countFont);
    painter->setPen(colour);
    painter->drawText(QRect(right - countWidth, rowTop, countWidth + 1, countMetrics.height()), Qt::AlignRight | Qt::AlignVCenter, count);

    const double fraction = index.data(AchievementModel::FractionRole).toDouble();
    const QRectF track(option.rect.left() + 16, rowTop + (countMetrics.height() - 6) / 2.0, right - countWidth - 12 - (option.rect.left() + 16), 6);
    painter->setPen(Qt::NoPen);
    painter->setBrush(withAlpha(colour, 0.16));
    painter->drawRoundedRect(track, 3, 3);
    if (fraction > 0) {
        painter->setBrush(colour);
        painter->drawRoundedRect(QRectF(track.left(), track.top(), std::max(6.0, track.width() * fraction), track.height()), 3, 3);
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
    setMovement(QListView::Static);
    setSpacing(edge);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setMouseTracking(false);
    viewport()->setAutoFillBackground(false);
    m_delegate = new AchievementDelegate(this);
    setItemDelegate(m_delegate);
    setModel(model);
}

void AchievementBoard::resizeEvent(QResizeEvent* event)
{
    const int cell = AchievementDelegate::minimumCardWidth + 2 * edge;
    const int available = viewport()->width();
    const int columns = std::max(1, available / cell);
    m_delegate->setCardWidth(std::max(AchievementDelegate::minimumCardWidth, available / columns - 2 * edge));
    QListView::resizeEvent(event);
}

} // namespace lorvane
