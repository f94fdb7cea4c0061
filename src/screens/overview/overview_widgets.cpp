/*
 * The building blocks of the overview pages: tiles, figure lines, bars, rows and cards. Most
 * widgets build their layout in the constructor and take their contents later through setTexts(),
 * so a page can keep them and refill them on each load. The tile background, the bar and the
 * elided label are painted by hand, with colours read from the theme or the palette at paint time.
 * TwoLineRow is composed of two elided labels and takes in a trailing widget made by its caller.
 */
#include "screens/overview/overview_widgets.h"

#include "app/icons.h"
#include "app/localization.h"
#include "app/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QVBoxLayout>

namespace lorvane {

namespace {

// Plain text is set explicitly, because QLabel otherwise guesses and would render text that looks
// like markup.
QLabel* plainLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// ---- Metric tile ----

MetricTile::MetricTile(const QString& icon, QWidget* parent) : QWidget(parent)
{
    setMinimumWidth(minimumTileWidth);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 18);
    layout->setSpacing(0);
    QLabel* glyph = iconLabel(icon, 26, this);
    glyph->setProperty("iconTone", QStringLiteral("primary"));
    layout->addWidget(glyph, 0, Qt::AlignLeft);
    layout->addSpacing(22);
    m_value = plainLabel(this);
    m_value->setProperty("textStyle", QStringLiteral("headline"));
    layout->addWidget(m_value);
    layout->addSpacing(2);
    m_label = plainLabel(this);
    m_label->setProperty("muted", true);
    m_label->setWordWrap(true);
    layout->addWidget(m_label);
}

// The width is fixed at 210 so that a long label does not ask for a wider tile; the label wraps
// instead. The height still comes from the layout.
QSize MetricTile::sizeHint() const
{
    return {210, QWidget::sizeHint().height()};
}

void MetricTile::setTexts(const QString& label, const QString& value)
{
    m_label->setText(label);
    m_value->setText(value);
}

QString MetricTile::label() const
{
    return m_label->text();
}

QString MetricTile::value() const
{
    return m_value->text();
}

void MetricTile::paintEvent(QPaintEvent*)
{
    const ThemeColors& theme = currentTheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel inwards puts the one pixel wide outline onto whole pixels, which keeps it
    // sharp and inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    // The gradient's dark end would swallow dark text in the light theme: there it ends in the card colour.
    const QColor end = theme.dark ? QColor(0xFF1B1D2Du) : theme.card;
    gradient.setColorAt(0, withAlpha(theme.primary, 0.28));
    gradient.setColorAt(1, end);
    QPainterPath outline;
    outline.addRoundedRect(box, 20, 20);
    // The gradient starts at only 28 percent opacity. In the light theme the card colour is laid
    // below it first, so the tile's colour does not depend on what is behind; in the dark theme
    // the background shows through.
    if (!theme.dark)
        painter.fillPath(outline, end);
    painter.fillPath(outline, gradient);
    painter.setPen(QPen(withAlpha(theme.primary, 0.35), 1));
    painter.drawPath(outline);
}

// ---- Figure line ----

FigureLine::FigureLine(const QString& icon, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(9);
    m_icon = iconLabel(icon, 24, this);
    m_icon->setProperty("iconTone", QStringLiteral("primary"));
    layout->addWidget(m_icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    m_value = plainLabel(this);
    m_value->setProperty("textStyle", QStringLiteral("title"));
    texts->addWidget(m_value);
    m_label = plainLabel(this);
    m_label->setProperty("textStyle", QStringLiteral("caption"));
    m_label->setProperty("muted", true);
    m_label->setWordWrap(true);
    texts->addWidget(m_label);
    layout->addLayout(texts, 1);
}

void FigureLine::setTexts(const QString& label, const QString& value, bool warn)
{
    m_label->setText(label);
    m_value->setText(value);
    // A style sheet does not react to a changed property by itself, so the icon is unpolished and
    // polished to pick up the new tone. That is costly, so it happens only when the state really
    // changes.
    if (warn != m_warn) {
        m_warn = warn;
        m_icon->setProperty("iconTone", warn ? QStringLiteral("danger") : QStringLiteral("primary"));
        m_icon->style()->unpolish(m_icon);
        m_icon->style()->polish(m_icon);
    }
}

QString FigureLine::label() const
{
    return m_label->text();
}

QString FigureLine::value() const
{
    return m_value->text();
}

// ---- Value bar ----

ValueBar::ValueBar(int thickness, QWidget* parent) : QWidget(parent), m_thickness(thickness)
{
    setFixedHeight(thickness);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ValueBar::setFraction(double fraction)
{
    // A NaN would pass through std::clamp unchanged, so it is caught first. Infinite values also
    // become 0, not 1, while a plain 1.7 becomes 1.
    m_fraction = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    update();
}

void ValueBar::setColor(const QColor& color)
{
    m_color = color;
    update();
}

QSize ValueBar::sizeHint() const
{
    return {120, m_thickness};
}

void ValueBar::paintEvent(QPaintEvent*)
{
    const ThemeColors& theme = currentTheme();
    // Without a colour from setColor() the theme's primary colour is used. It is looked up on each
    // paint, so the bar follows a change of theme.
    const QColor fill = m_color.isValid() ? m_color : theme.primary;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal radius = height() / 2.0;
    painter.setBrush(withAlpha(theme.onSurface, theme.dark ? 0.10 : 0.08));
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    // The fill is never narrower than the bar is high, so its ends stay round: at 70 by 6 pixels,
    // 0.45 gives 31.5, while 0.05 gives 3.5 and is raised to 6. A fraction of 0 draws the track
    // alone.
    if (m_fraction > 0) {
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(0, 0, std::max(qreal(height()), width() * m_fraction), height()), radius, radius);
    }
}

// ---- Elided label ----

ElidedLabel::ElidedLabel(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString& text)
{
    // The full text is kept and also offered as the tooltip, since the painted one may be cut. The
    // size hint depends on the text, so the layout is told about the change as well.
    m_text = text;
    setToolTip(text);
    updateGeometry();
    update();
}

// Works from the current width, so the same text may be cut after a resize and whole again later.
QString ElidedLabel::shownText() const
{
    return fontMetrics().elidedText(m_text, Qt::ElideRight, width());
}

QSize ElidedLabel::sizeHint() const
{
    // The two extra pixels are slack, so that a label given exactly its preferred width does not
    // cut its text.
    return {fontMetrics().horizontalAdvance(m_text) + 2, fontMetrics().height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    // A minimum width of 0 lets a layout squeeze the label; without it a long title would force
    // the whole row wider instead of being cut.
    return {0, fontMetrics().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The role decides the colour, which is how TwoLineRow gives its caption a paler tone.
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft, shownText());
}

// ---- Helpers ----

QLabel* sectionHeading(QWidget* parent)
{
    auto* heading = plainLabel(parent);
    heading->setProperty("textStyle", QStringLiteral("title"));
    return heading;
}

// Hands back two things: the frame as the result and its layout through the reference, which
// replaces whatever the caller's pointer held. Contents go into that layout.
QFrame* card(QVBoxLayout*& layout, int spacing, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setProperty("card", true);
    layout = new QVBoxLayout(frame);
    layout->setContentsMargins(20, 18, 20, 18);
    layout->setSpacing(spacing);
    return frame;
}

// ---- Rows ----

TwoLineRow::TwoLineRow(QWidget* trailing, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    m_title = new ElidedLabel(this);
    // The inherited font is copied and only its weight changed, so family and size stay as they
    // were.
    QFont strong = m_title->font();
    strong.setWeight(QFont::DemiBold);
    m_title->setFont(strong);
    lines->addWidget(m_title);
    m_caption = new ElidedLabel(this);
    QFont small = m_caption->font();
    small.setPixelSize(12);
    m_caption->setFont(small);
    m_caption->setForegroundRole(QPalette::PlaceholderText);
    lines->addWidget(m_caption);
    layout->addLayout(lines, 1);
    // The row becomes the parent of the trailing widget and deletes it along with itself. The
    // stretch on the text lines keeps this widget at the right edge.
    if (trailing) {
        trailing->setParent(this);
        layout->addWidget(trailing, 0, Qt::AlignVCenter);
    }
}

void TwoLineRow::setTexts(const QString& title, const QString& caption)
{
    m_title->setText(title);
    m_caption->setText(caption);
    // Hiding the empty caption also removes its height, so the title alone is centred beside the
    // trailing widget.
    m_caption->setVisible(!caption.isEmpty());
}

QString TwoLineRow::title() const
{
    return m_title->text();
}

QString TwoLineRow::caption() const
{
    return m_caption->text();
}

ValueRow::ValueRow(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    m_label = plainLabel(this);
    m_label->setProperty("muted", true);
    // The label may not shrink below its preferred width. When space is short, the value beside it
    // wraps instead.
    m_label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    layout->addWidget(m_label, 0, Qt::AlignTop);
    m_value = plainLabel(this);
    QFont strong = m_value->font();
    strong.setWeight(QFont::DemiBold);
    m_value->setFont(strong);
    m_value->setWordWrap(true);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignTop);
    layout->addWidget(m_value, 1);
}

void ValueRow::setTexts(const QString& label, const QString& value)
{
    m_label->setText(label);
    m_value->setText(value);
}


} // namespace lorvane
