/*
 * Draws the shell's navigation column and, for narrow windows, a drawer that slides the same
 * column in over the page. The panel turns a click on an entry into chosen with the entry's index
 * and leaves the page change to whoever listens; setSelected goes the other way and marks an entry
 * without emitting chosen. The drawer takes over a finished panel and moves it with one animation
 * for both directions, with m_open telling which way it is going.
 */
#include "app/shell_navigation.h"

#include "app/app_shell.h"
#include "app/icons.h"
#include "app/localization.h"
#include "app/theme.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace lorvane {

namespace {

// One navigation entry: icon and label on a rounded highlight when chosen. Painted directly so
// that it keeps its look on the dark column in both themes.
class NavigationEntry : public QAbstractButton {
public:
    NavigationEntry(QString icon, QWidget* parent) : QAbstractButton(parent), m_icon(std::move(icon))
    {
        setCheckable(true);
        // Exclusive among buttons of the same parent, so all entries have to be children of the
        // panel; checking one unchecks the one before.
        setAutoExclusive(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setFixedHeight(46);
        setAttribute(Qt::WA_Hover);
    }

    // The 24 px are the panel layout's left and right margins of 12 each: 240 - 24 leaves 216 for
    // an entry.
    QSize sizeHint() const override { return {NavigationPanel::panelWidth - 24, 46}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The column is dark in both themes, so the accent is taken in its dark-theme tone.
        const ThemeColors accent = themeColors(AppAccent::instance().color(), true);
        const QColor ink(0xE6, 0xE3, 0xF0);
        QColor background = Qt::transparent;
        QColor foreground = ink;
        foreground.setAlphaF(0.78f);
        // The chosen state wins over hover and focus, so a chosen entry looks the same under the
        // mouse.
        if (isChecked()) {
            background = accent.primary;
            background.setAlphaF(0.18f);
            foreground = accent.primary.lighter(112);
        } else if (underMouse() || hasFocus()) {
            background = ink;
            background.setAlphaF(0.06f);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(background);
        painter.drawRoundedRect(QRectF(rect()), 14, 14);

        painter.setPen(foreground);
        painter.setFont(iconFont(22));
        painter.drawText(QRect(14, 0, 24, height()), Qt::AlignCenter, m_icon);
        QFont label = font();
        label.setPixelSize(14);
        label.setWeight(isChecked() ? QFont::DemiBold : QFont::Medium);
        painter.setFont(label);
        // The label starts at 52, past the icon box that ends at 38, and stops 8 px before the
        // right edge: at a width of 216 it gets 156 px.
        painter.drawText(QRect(52, 0, width() - 60, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    QString m_icon;
};

} // namespace

// ---- Panel ----

NavigationPanel::NavigationPanel(const QList<Destination>& destinations, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Navigation"));
    // Without this attribute a plain QWidget subclass does not paint the background a style sheet
    // gives it.
    setAttribute(Qt::WA_StyledBackground);
    setFixedWidth(panelWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 22, 12, 16);
    layout->setSpacing(2);

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("NavigationHeading"));
    QFont headingFont = m_heading->font();
    headingFont.setLetterSpacing(QFont::AbsoluteSpacing, 2.0);
    m_heading->setFont(headingFont);
    m_heading->setContentsMargins(14, 0, 0, 14);
    layout->addWidget(m_heading);

    for (int index = 0; index < destinations.size(); ++index) {
        auto* entry = new NavigationEntry(destinations.at(index).icon, this);
        // The German label is kept because retranslate needs the source text each time; the entry
        // itself gets its text there, at the end of this constructor.
        m_labels.append(destinations.at(index).label);
        connect(entry, &QAbstractButton::clicked, this, [this, index] { emit chosen(index); });
        layout->addWidget(entry);
        m_entries.append(entry);
    }

    m_version = new QLabel(QStringLiteral("Version ") + QStringLiteral(LORVANE_VERSION), this);
    m_version->setObjectName(QStringLiteral("NavigationVersion"));
    m_version->setContentsMargins(14, 12, 0, 0);
    layout->addWidget(m_version);
    layout->addStretch(1);

    setDemoMode(false);
    retranslate();
}

void NavigationPanel::setSelected(int index)
{
    // value() gives null for an index outside the list, such as -1, and the current selection then
    // stays.
    if (QAbstractButton* entry = m_entries.value(index))
        entry->setChecked(true);
}

void NavigationPanel::setDemoMode(bool demo)
{
    m_heading->setText(demo ? QStringLiteral("DEMO LORVANE") : QStringLiteral("LORVANE"));
}

QString NavigationPanel::heading() const
{
    return m_heading->text();
}

void NavigationPanel::retranslate()
{
    for (int index = 0; index < m_entries.size(); ++index)
        m_entries.at(index)->setText(localizedText(m_labels.at(index)));
    m_version->setText(localizedText(QStringLiteral("Version ") + QStringLiteral(LORVANE_VERSION)));
}

// ---- Drawer ----

NavigationDrawer::NavigationDrawer(NavigationPanel* panel, QWidget* parent) : QWidget(parent), m_panel(panel)
{
    setObjectName(QStringLiteral("NavigationDrawer"));
    m_panel->setParent(this);
    m_slide = new QPropertyAnimation(m_panel, "pos", this);
    m_slide->setDuration(200);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    // finished comes after sliding in as well as out, so m_open decides. Hiding waits for this
    // moment to let the panel be seen leaving.
    connect(m_slide, &QPropertyAnimation::finished, this, [this] {
        if (!m_open)
            hide();
    });
    hide();
}

// Needs a parent widget. A running slide keeps control of the panel's position; otherwise the
// panel is put at its resting place, x = 0 when open and x = -240 when closed.
void NavigationDrawer::fit()
{
    setGeometry(parentWidget()->rect());
    m_panel->setFixedHeight(height());
    if (m_slide->state() != QAbstractAnimation::Running)
        m_panel->move(m_open ? 0 : -m_panel->width(), 0);
}

void NavigationDrawer::open()
{
    m_open = true;
    fit();
    show();
    raise();
    m_slide->stop();
    m_slide->setStartValue(QPoint(-m_panel->width(), 0));
    m_slide->setEndValue(QPoint(0, 0));
    m_slide->start();
}

void NavigationDrawer::close()
{
    if (!m_open)
        return;
    m_open = false;
    m_slide->stop();
    // Starts where the panel is now, so closing halfway through the opening, say at x = -100, goes
    // on from there without a jump.
    m_slide->setStartValue(m_panel->pos());
    m_slide->setEndValue(QPoint(-m_panel->width(), 0));
    m_slide->start();
}

void NavigationDrawer::mousePressEvent(QMouseEvent* event)
{
    // A press on the panel's own background can propagate up to the drawer, so the position is
    // checked and just a press beside the panel closes it.
    if (!m_panel->geometry().contains(event->position().toPoint()))
        close();
}

void NavigationDrawer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), currentTheme().scrim);
}

} // namespace lorvane
