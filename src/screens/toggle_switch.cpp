/*
 * Provides a painted on/off switch and a settings row that puts a title and an optional
 * explanation beside it. The row holds no state of its own: it reads and sets the switch, and
 * passes clicks on its own area to it. Texts arrive in German and go through localizedText() once,
 * in the constructor.
 */
#include "screens/toggle_switch.h"

#include "app/localization.h"
#include "app/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace lorvane {

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // A mouse click does not give focus, so the ring painted below does not appear merely from
    // clicking.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    const ThemeColors& theme = currentTheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 3, -1, -3);
    const qreal radius = track.height() / 2;
    const bool on = isChecked();
    QColor trackColor = on ? theme.primary : theme.input;
    QColor knobColor = on ? theme.onPrimary : theme.outline;
    // Only the track's fill and the knob fade; the outline of a switch that is off keeps its full
    // colour.
    if (!isEnabled()) {
        trackColor.setAlphaF(0.38f);
        knobColor.setAlphaF(0.38f);
    }
    painter.setPen(on ? Qt::NoPen : QPen(theme.outline, 1.5));
    painter.setBrush(trackColor);
    painter.drawRoundedRect(track, radius, radius);
    // Sizes follow the widget's height: at 32 the track is 26 high, and the knob is 18 wide when
    // on and 14 when off, leaving 4 or 6 around it.
    const qreal knob = on ? track.height() - 8 : track.height() - 12;
    const qreal centreX = on ? track.right() - radius : track.left() + radius;
    painter.setPen(Qt::NoPen);
    painter.setBrush(knobColor);
    painter.drawEllipse(QPointF(centreX, track.center().y()), knob / 2, knob / 2);
    if (hasFocus()) {
        painter.setPen(QPen(theme.inputFocus, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(-1, -1, 1, 1), radius + 1, radius + 1);
    }
}

SwitchRow::SwitchRow(const QString& germanTitle, const QString& germanExplanation, QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(16);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QLabel(localizedText(germanTitle), this);
    title->setWordWrap(true);
    // Plain text keeps characters such as < in a translation from being taken for markup.
    title->setTextFormat(Qt::PlainText);
    texts->addWidget(title);
    if (!germanExplanation.isEmpty()) {
        auto* explanation = new QLabel(localizedText(germanExplanation), this);
        explanation->setWordWrap(true);
        explanation->setTextFormat(Qt::PlainText);
        explanation->setProperty("muted", true);
        explanation->setProperty("textStyle", QStringLiteral("caption"));
        texts->addWidget(explanation);
    }
    layout->addLayout(texts, 1);
    m_switch = new ToggleSwitch(this);
    // The switch carries no text, so assistive tools get the translated title as its name.
    m_switch->setAccessibleName(title->text());
    layout->addWidget(m_switch, 0, Qt::AlignVCenter);
}

bool SwitchRow::isChecked() const
{
    return m_switch->isChecked();
}

void SwitchRow::setChecked(bool checked)
{
    m_switch->setChecked(checked);
}

void SwitchRow::mouseReleaseEvent(QMouseEvent* event)
{
    // click() acts like a user's click and emits clicked() as well as toggled(), which
    // setChecked() would not. A release outside the row after dragging away changes nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_switch->isEnabled())
        m_switch->click();
    QWidget::mouseReleaseEvent(event);
}

} // namespace lorvane
