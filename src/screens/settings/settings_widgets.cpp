/*
 * Provides the building blocks of the settings page: a clickable row, a card that stacks rows
 * under a header, and an intro card. A row is a button that paints just its highlight, while child
 * labels show the icon and texts and let mouse events through to it. Widgets added at the end of a
 * row, such as a switch or an edit button, can take clicks of their own. setInformational() turns
 * off the click, focus and highlight of a row through one flag and the focus policy.
 */
#include "screens/settings/settings_widgets.h"

#include "app/app_text.h"
#include "app/icons.h"
#include "app/theme.h"
#include "screens/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace lorvane {

namespace {

// Works on a copy of the font, so family and size stay as they were.
QFont weighted(QFont font, QFont::Weight weight)
{
    font.setWeight(weight);
    return font;
}

} // namespace

// ---- Row ----

SettingsRow::SettingsRow(const QString& icon, const QString& germanTitle, const QString& germanSubtitle, QWidget* parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Focus comes by keyboard and not by mouse click, so a clicked row does not keep the focus
    // highlight drawn in paintEvent().
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    // Vertically the size hint is the least height, so a row can grow but is not squeezed below
    // its texts.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);

    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(16, 12, 12, 12);
    m_layout->setSpacing(16);

    QLabel* glyph = iconLabel(icon, 24, this);
    glyph->setProperty("iconTone", QStringLiteral("primary"));
    glyph->setFixedWidth(28);
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_layout->addWidget(glyph, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new AppText(germanTitle, this);
    m_title->setObjectName(QStringLiteral("SettingsRowTitle"));
    m_title->setFont(weighted(m_title->font(), QFont::DemiBold));
    m_title->setWordWrap(true);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(m_title);
    m_subtitle = new AppText(germanSubtitle, this);
    m_subtitle->setObjectName(QStringLiteral("SettingsRowSubtitle"));
    m_subtitle->setProperty("muted", true);
    m_subtitle->setWordWrap(true);
    m_subtitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A hidden label takes no space in the layout, so a row without a subtitle has its title
    // centred.
    m_subtitle->setVisible(!germanSubtitle.isEmpty());
    texts->addWidget(m_subtitle);
    m_layout->addLayout(texts, 1);
    setAccessibleName(m_title->text());
}

// The delegated constructor sees an empty title, so the accessible name has to be set again once
// the real one is in place.
SettingsRow::SettingsRow(const QString& icon, const JournalText& title, const QString& germanSubtitle, QWidget* parent)
    : SettingsRow(icon, QString(), germanSubtitle, parent)
{
    m_title->setJournalText(title);
    setAccessibleName(m_title->text());
}

void SettingsRow::setTitle(const QString& german)
{
    m_title->setGermanText(german);
    setAccessibleName(m_title->text());
}

void SettingsRow::setSubtitle(const QString& german)
{
    m_subtitle->setGermanText(german);
    m_subtitle->setVisible(!german.isEmpty());
}

const QString& SettingsRow::germanTitle() const
{
    return m_title->germanText();
}

const QString& SettingsRow::germanSubtitle() const
{
    return m_subtitle->germanText();
}

// Widgets line up from left to right in the order of the calls. The texts have the stretch, which
// pushes these to the right edge.
void SettingsRow::addTrailing(QWidget* widget)
{
    widget->setParent(this);
    m_layout->addWidget(widget, 0, Qt::AlignVCenter);
}

// Call it once per row: the lambda reads m_switch, so after a second call one row click would
// click the newer switch twice.
ToggleSwitch* SettingsRow::addSwitch()
{
    m_switch = new ToggleSwitch(this);
    m_switch->setAccessibleName(m_title->text());
    addTrailing(m_switch);
    // A click beside the switch is passed on as a click on it, so both ways reach the same
    // ToggleSwitch::clicked handler.
    connect(this, &QAbstractButton::clicked, m_switch, [this] { m_switch->click(); });
    return m_switch;
}

void SettingsRow::setInformational()
{
    m_interactive = false;
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
    update();
}

// QAbstractButton asks this before it accepts a mouse press, so returning false keeps an
// informational row from emitting clicked.
bool SettingsRow::hitButton(const QPoint& position) const
{
    return m_interactive && QAbstractButton::hitButton(position);
}

void SettingsRow::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SettingsRow::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void SettingsRow::paintEvent(QPaintEvent*)
{
    if (!m_interactive)
        return;
    double strength = 0;
    // Being pressed wins over hover and focus, which share the weaker tint.
    if (isDown())
        strength = 0.12;
    else if (m_hovered || hasFocus())
        strength = 0.06;
    if (strength == 0)
        return;
    // The colour is read at each paint, so a changed theme shows at the next repaint.
    QColor fill = currentTheme().onSurface;
    fill.setAlphaF(static_cast<float>(strength));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // The half-pixel inset keeps the smoothed edge inside the widget: a row 200 wide is filled
    // from 0.5 to 199.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

// ---- Section ----

SettingsSection::SettingsSection(const QString& icon, const QString& germanTitle, const QString& germanSubtitle, QWidget* parent)
    : QFrame(parent)
{
    setProperty("card", true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 18, 8, 8);
    layout->setSpacing(0);

    auto* header = new QHBoxLayout;
    // Lines the header up with the rows: the card's 8 plus 16 here equals the card's 8 plus the
    // row's own 16. With an icon width of 28 and spacing of 16 in both, the texts start at 68.
    header->setContentsMargins(16, 0, 16, 14);
    header->setSpacing(16);
    QLabel* glyph = iconLabel(icon, 28, this);
    glyph->setProperty("iconTone", QStringLiteral("primary"));
    glyph->setFixedWidth(28);
    header->addWidget(glyph, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new AppText(germanTitle, this);
    title->setProperty("textStyle", QStringLiteral("title"));
    title->setWordWrap(true);
    texts->addWidget(title);
    auto* subtitle = new AppText(germanSubtitle, this);
    subtitle->setProperty("muted", true);
    subtitle->setWordWrap(true);
    texts->addWidget(subtitle);
    header->addLayout(texts, 1);
    layout->addLayout(header);

    auto* divider = new QFrame(this);
    divider->setProperty("divider", true);
    layout->addWidget(divider);
    layout->addSpacing(6);

    // Rows have their own layout, so whatever addRow() appends lands below the header and divider.
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(0);
    layout->addLayout(m_rows);
}

// Accepts a plain widget as well as a SettingsRow, which lets the page add its folding category
// list. The layout makes the card the parent of the row.
void SettingsSection::addRow(QWidget* row)
{
    m_rows->addWidget(row);
}

// ---- Intro ----

SettingsIntro::SettingsIntro(const QString& icon, const QString& germanTitle, const QString& germanText, QWidget* parent)
    : QFrame(parent)
{
    setProperty("card", true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(18);
    QLabel* glyph = iconLabel(icon, 36, this);
    glyph->setProperty("iconTone", QStringLiteral("primary"));
    layout->addWidget(glyph, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* title = new AppText(germanTitle, this);
    title->setProperty("textStyle", QStringLiteral("title"));
    title->setWordWrap(true);
    texts->addWidget(title);
    auto* text = new AppText(germanText, this);
    text->setProperty("muted", true);
    text->setWordWrap(true);
    texts->addWidget(text);
    layout->addLayout(texts, 1);
}

} // namespace lorvane
