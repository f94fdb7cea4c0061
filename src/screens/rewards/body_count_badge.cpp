/*
 * Paints a clickable level badge for a person count and keeps that count current. reload() asks
 * the loader for the number, showCount() stores it in m_count, and the text, the progress and the
 * painting are worked out from that one field whenever they are needed. A click hands the same
 * count to the level dialog.
 */
#include "screens/rewards/body_count_badge.h"

#include "app/app_shell.h"
#include "app/localization.h"
#include "app/theme.h"
#include "data/app_database.h"
#include "app/store_loader.h"
#include "data/rewards/body_count_levels.h"
#include "screens/rewards/level_dialog.h"

#include <QPainter>
#include <QPainterPath>

namespace lorvane {

namespace {

constexpr int badgeWidth = 210;
constexpr int badgeHeight = 44;
constexpr int barHeight = 5;

} // namespace

BodyCountBadge::BodyCountBadge(AppShell& shell, QWidget* parent) : QAbstractButton(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("BodyCountBadge"));
    setFixedSize(badgeWidth, badgeHeight);
    // Qt repaints a WA_Hover widget when the pointer enters or leaves, which paintEvent() needs
    // because its fill depends on underMouse().
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { showLevelDialog(this, m_count); });
    m_loader = new StoreLoader(shell.store(), this);
    connect(m_loader, &StoreLoader::outdated, this, &BodyCountBadge::reload);
}

void BodyCountBadge::reload()
{
    setToolTip(localizedText(QStringLiteral("Body Count Level")));
    // Without a load there is no callback to wait for, so the zero appears at once.
    if (m_shell.privacyMode()) {
        showCount(0);
        return;
    }
    m_loader->load([](AppDatabase& store) { return store.dashboard().value(QStringLiteral("persons")); },
                   [this](int count) {
                       // Privacy mode went on while the persons were counted.
                       if (!m_shell.privacyMode())
                           showCount(count);
                   });
}

void BodyCountBadge::showCount(int count)
{
    m_count = count;
    // The text is painted rather than set on the button, so assistive tools learn it only from
    // here.
    setAccessibleName(levelText());
    update();
}

QString BodyCountBadge::levelText() const
{
    const BodyCountLevel& level = bodyCountLevelFor(m_count);
    return localizedText(QStringLiteral("LVL %1").arg(level.level)) + QStringLiteral(" \u00B7 ") + localizedText(level.title);
}

double BodyCountBadge::progress() const
{
    return bodyCountProgress(m_count).progress;
}

QSize BodyCountBadge::sizeHint() const
{
    return {badgeWidth, badgeHeight};
}

void BodyCountBadge::paintEvent(QPaintEvent*)
{
    const BodyCountProgress ladder = bodyCountProgress(m_count);
    const QColor colour = QColor::fromRgba(ladder.level.color);
    const ThemeColors& theme = currentTheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(withAlpha(colour, 0.5), 1));
    painter.setBrush(withAlpha(colour, underMouse() || hasFocus() ? 0.26 : 0.18));
    painter.drawRoundedRect(box, 14, 14);

    const QRect inner = rect().adjusted(14, 6, -14, -8);
    QFont bold = font();
    bold.setWeight(QFont::DemiBold);
    painter.setFont(bold);
    painter.setPen(theme.onSurface);
    const QFontMetrics metrics(bold);
    // Worked through: inner is 182 by 30 px from y 6, so the text gets 30 - 5 - 4 = 21 px, rows 6
    // to 26. The track starts at 35 - 5 + 1 = 31, which leaves a gap of 4 px.
    const QRect textArea(inner.left(), inner.top(), inner.width(), inner.height() - barHeight - 4);
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(levelText(), Qt::ElideRight, textArea.width()));

    const QRectF track(inner.left(), inner.bottom() - barHeight + 1, inner.width(), barHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(colour, 0.22));
    painter.drawRoundedRect(track, barHeight / 2.0, barHeight / 2.0);
    if (ladder.progress > 0) {
        painter.setBrush(colour);
        // A fill is at least as wide as it is high, so its round ends keep their shape: 1 % of 182
        // px would be 1.82 px and becomes 5.
        painter.drawRoundedRect(QRectF(track.left(), track.top(), std::max(qreal(barHeight), track.width() * ladder.progress), barHeight),
                                barHeight / 2.0, barHeight / 2.0);
    }
}

} // namespace lorvane
