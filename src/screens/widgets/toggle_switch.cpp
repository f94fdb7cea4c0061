/*
 * Draws an on/off switch with a sliding thumb, and a row that puts a title beside it. The thumb's
 * place, its size and the colours all follow m_position, which runs from 0 to 1. A user's click
 * passes through nextCheckState(), which starts a slide; setChecked() from code passes through
 * checkStateSet(), which puts the thumb in place at once unless a slide is running. The row sends
 * its clicks to the switch's click(), so they take the same path as clicks on the switch.
 */
#include "screens/widgets/toggle_switch.h"

#include "app/localization.h"
#include "app/measured_label.h"
#include "app/theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace lorvane {

namespace {

constexpr int trackWidth = 52;
constexpr int trackHeight = 32;
constexpr int margin = 2;  // room for the focus ring

// Mixes each channel in a straight line, alpha included: 0.2 and 0.6 at an amount of 0.5 give 0.4.
QColor blend(const QColor& from, const QColor& to, double amount)
{
    const auto mix = [amount](float a, float b) { return a + (b - a) * static_cast<float>(amount); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()), mix(from.blueF(), to.blueF()),
                            mix(from.alphaF(), to.alphaF()));
}

} // namespace

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    m_slide = new QVariantAnimation(this);
    m_slide->setDuration(140);
    // This curve does not overshoot, so m_position stays between 0 and 1 and blend() between its
    // two colours.
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_position = value.toDouble();
        update();
    });
}

QSize ToggleSwitch::sizeHint() const
{
    return {trackWidth + 2 * margin, trackHeight + 2 * margin};
}

void ToggleSwitch::nextCheckState()
{
    // Taken before the state flips, so that a click in the middle of a slide turns the thumb round
    // where it is: at 0.3 on the way to 1 it runs from 0.3 back to 0.
    const double from = m_position;
    QAbstractButton::nextCheckState();
    m_slide->stop();
    m_slide->setStartValue(from);
    m_slide->setEndValue(isChecked() ? 1.0 : 0.0);
    m_slide->start();
}

void ToggleSwitch::checkStateSet()
{
    // Set from outside (a page reading its value): no slide.
    if (m_slide->state() != QAbstractAnimation::Running)
        m_position = isChecked() ? 1.0 : 0.0;
    update();
}

void ToggleSwitch::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ToggleSwitch::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    const ThemeColors& colors = currentTheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // Centres the track when the layout gives more room than the hint: at 76 px wide, 20 more than
    // needed, it starts at 2 + 10 = 12.
    const QRectF track(margin + (width() - sizeHint().width()) / 2.0, margin + (height() - sizeHint().height()) / 2.0,
                       trackWidth, trackHeight);
    const double on = m_position;
    QColor trackFill = blend(colors.input, colors.primary, on);
    QColor border = blend(colors.outline, colors.primary, on);
    QColor thumb = blend(colors.outline, colors.onPrimary, on);
    if (!isEnabled()) {
        // Multiplied rather than set, so a theme colour that is already translucent stays fainter:
        // 0.5 becomes 0.19.
        trackFill.setAlphaF(trackFill.alphaF() * 0.38f);
        border.setAlphaF(border.alphaF() * 0.38f);
        thumb.setAlphaF(thumb.alphaF() * 0.38f);
    }

    if (hasFocus()) {
        QColor ring = colors.primary;
        ring.setAlphaF(0.45f);
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(-1.5, -1.5, 1.5, 1.5), trackHeight / 2.0 + 1.5, trackHeight / 2.0 + 1.5);
    }
    painter.setPen(QPen(border, 2));
    painter.setBrush(trackFill);
    // Drawn 1 px inwards, half the pen's width, so the border stays within the track.
    painter.drawRoundedRect(track.adjusted(1, 1, -1, -1), trackHeight / 2.0 - 1, trackHeight / 2.0 - 1);

    // The thumb grows from 16 px (off) to 24 px (on), and a little more under the pointer.
    const double diameter = 16 + 8 * on + (m_hovered && isEnabled() ? 2 : 0);
    // The thumb's centre moves between the centres of the two round ends, from 16 to 36 px within
    // the track; halfway it is at 26.
    const double left = track.left() + trackHeight / 2.0;
    const double right = track.right() - trackHeight / 2.0;
    const QPointF centre(left + (right - left) * on, track.center().y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(thumb);
    painter.drawEllipse(centre, diameter / 2, diameter / 2);
}

SwitchRow::SwitchRow(const QString& germanTitle, const QString& germanExplanation, QWidget* parent)
    : SwitchRow(JournalText{localizedText(germanTitle)}, germanExplanation.isEmpty() ? QString() : localizedText(germanExplanation), parent)
{
}

SwitchRow::SwitchRow(const JournalText& title, QWidget* parent) : SwitchRow(title, QString(), parent) {}

SwitchRow::SwitchRow(const JournalText& title, const QString& explanationShown, QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(16);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleLabel = new MeasuredLabel(title.text, this);
    titleLabel->setWordWrap(true);
    // A title can come from the journal, so markup in it must show as typed and not be rendered.
    titleLabel->setTextFormat(Qt::PlainText);
    texts->addWidget(titleLabel);
    if (!explanationShown.isEmpty()) {
        auto* explanation = new MeasuredLabel(explanationShown, this);
        explanation->setWordWrap(true);
        explanation->setTextFormat(Qt::PlainText);
        explanation->setProperty("muted", true);
        explanation->setProperty("textStyle", QStringLiteral("caption"));
        texts->addWidget(explanation);
    }
    layout->addLayout(texts, 1);
    m_switch = new ToggleSwitch(this);
    m_switch->setAccessibleName(titleLabel->text());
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
    // The position check lets the user cancel by releasing outside the row. A click on the switch
    // itself is accepted there and does not arrive here, so it does not flip twice.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_switch->isEnabled())
        m_switch->click();
    QWidget::mouseReleaseEvent(event);
}

} // namespace lorvane
