/*
 * Lays out the cards, facts and rows of a profile and paints its chips, avatar and header
 * background. The layout helpers build on plainLabel() and boldLabel(), so the texts handed in
 * wrap and are shown literally. Labels and icons carry dynamic properties such as "muted" for
 * their styling, while the painted widgets read currentTheme() in each paint, so a repaint is
 * enough for them to pick up other colours. Widgets are created under the parent passed in and are
 * owned by it.
 */
#include "screens/evaluation/ranking_profile_sections.h"

#include "app/icons.h"
#include "app/localization.h"
#include "app/measured_label.h"
#include "app/theme.h"
#include "screens/people/avatar_picture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace lorvane {

namespace {

// Sets the format explicitly because a label would otherwise guess from the content whether it is
// markup.
QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new MeasuredLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// Changes only the weight, on a copy of the label's font; profileFact() enlarges the result
// afterwards and keeps the weight.
QLabel* boldLabel(const QString& text, QWidget* parent)
{
    QLabel* label = plainLabel(text, parent);
    QFont font = label->font();
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    return label;
}

} // namespace

// The title arrives in German and is localized here for display, while m_title keeps the German
// text as a name that does not depend on the language. The heading is set once, so another
// language needs a new section.
ProfileReadSection::ProfileReadSection(const QString& germanTitle, const QString& icon, QWidget* parent)
    : QFrame(parent), m_title(germanTitle)
{
    setProperty("card", true);
    setObjectName(QStringLiteral("ProfileSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 20);
    column->setSpacing(12);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    QLabel* glyph = iconLabel(icon, 22, this);
    glyph->setProperty("iconTone", QStringLiteral("primary"));
    top->addWidget(glyph);
    auto* title = new QLabel(localizedText(germanTitle), this);
    title->setTextFormat(Qt::PlainText);
    title->setProperty("textStyle", QStringLiteral("title"));
    top->addWidget(title, 1);
    column->addLayout(top);
    // Kept as a member so that rows can be added after construction; they land below the title
    // line. Adding it to the column hands its ownership to the card.
    m_content = new QVBoxLayout;
    m_content->setSpacing(10);
    column->addLayout(m_content);
}

// Unlike the constructor's title, the text is shown as given, so the caller localizes it first.
QLabel* ProfileReadSection::addText(const QString& text)
{
    QLabel* label = plainLabel(text, this);
    label->setProperty("muted", true);
    m_content->addWidget(label);
    return label;
}

// The label comes before the value and the icon last, whereas profileReadRow() takes the icon
// first. All are strings, so a mix-up would compile.
QWidget* profileFact(const QString& label, const QString& value, const QString& icon, QWidget* parent)
{
    auto* fact = new QWidget(parent);
    fact->setObjectName(QStringLiteral("ProfileFact"));
    auto* column = new QVBoxLayout(fact);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    QLabel* glyph = iconLabel(icon, 22, fact);
    glyph->setProperty("iconTone", QStringLiteral("primary"));
    column->addWidget(glyph, 0, Qt::AlignHCenter);
    QLabel* shown = boldLabel(value, fact);
    shown->setObjectName(QStringLiteral("FactValue"));
    QFont large = shown->font();
    large.setPixelSize(18);
    shown->setFont(large);
    shown->setAlignment(Qt::AlignHCenter);
    column->addWidget(shown);
    QLabel* caption = plainLabel(label, fact);
    caption->setProperty("textStyle", QStringLiteral("caption"));
    caption->setProperty("muted", true);
    caption->setAlignment(Qt::AlignHCenter);
    column->addWidget(caption);
    return fact;
}

// The value takes the width that the icon and the label leave over, and wraps within it.
QWidget* profileReadRow(const QString& icon, const QString& label, const QString& value, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("ProfileReadRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    QLabel* glyph = iconLabel(icon, 18, row);
    glyph->setProperty("iconTone", QStringLiteral("muted"));
    line->addWidget(glyph);
    QLabel* caption = plainLabel(label, row);
    caption->setProperty("muted", true);
    // Undoes the wrapping from plainLabel(), so that a long value cannot squeeze the label into
    // several lines.
    caption->setWordWrap(false);
    line->addWidget(caption);
    QLabel* shown = plainLabel(value, row);
    shown->setObjectName(QStringLiteral("RowValue"));
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(shown, 1);
    return row;
}

// The icon and the text are both optional. Without an icon no gap is left and the title starts at
// the left edge; without text only the title remains.
QWidget* profileTitledText(const QString& title, const QString& text, QWidget* parent, const QString& icon)
{
    auto* block = new QWidget(parent);
    auto* line = new QHBoxLayout(block);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    if (!icon.isEmpty()) {
        QLabel* glyph = iconLabel(icon, 20, block);
        glyph->setProperty("iconTone", QStringLiteral("primary"));
        // Aligned to the top, so the icon stays beside the title when the text below runs over
        // several lines.
        line->addWidget(glyph, 0, Qt::AlignTop);
    }
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(boldLabel(title, block));
    if (!text.isEmpty()) {
        QLabel* below = plainLabel(text, block);
        below->setProperty("muted", true);
        column->addWidget(below);
    }
    line->addLayout(column, 1);
    return block;
}

// The fixed policy holds the chip at its size hint in any layout. Its text is painted and not held
// by a label, so it is also given as the accessible name.
ProfileChip::ProfileChip(const QString& text, const QString& icon, QWidget* parent) : QWidget(parent), m_text(text), m_icon(icon)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
}

// Has to match the offsets in paintEvent(). With an icon, a text 50 wide gives 50 + 22 + 30 = 102;
// painting starts the text at 14 + 22 = 36 and stops 12 before the edge, which leaves it 54.
QSize ProfileChip::sizeHint() const
{
    const int icon = m_icon.isEmpty() ? 0 : 22;
    return {fontMetrics().horizontalAdvance(m_text) + icon + 30, 32};
}

void ProfileChip::paintEvent(QPaintEvent*)
{
    const ThemeColors& theme = currentTheme();
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.tonal);
    // The inset of half a pixel keeps the smoothed edge inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.setPen(theme.onTonal);
    int left = 14;
    if (!m_icon.isEmpty()) {
        painter.setFont(iconFont(17));
        painter.drawText(QRect(left, 0, 18, height()), Qt::AlignCenter, m_icon);
        left += 22;
        // Back to the widget's font, or the text would be drawn in the icon font.
        painter.setFont(font());
    }
    painter.drawText(QRect(left, 0, width() - left - 12, height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

// The size follows from the radius: 2 * 52 gives a square of 104.
ProfileAvatar::ProfileAvatar(const QString& picturePath, const QString& initial, QWidget* parent)
    : QWidget(parent), m_picture(picturePath), m_initial(initial)
{
    setFixedSize(2 * radius, 2 * radius);
}

// Makes the same request as paintEvent(), so the answer agrees with what is painted. An empty path
// is not looked up at all.
bool ProfileAvatar::showsPicture() const
{
    return !m_picture.isEmpty() && !avatarPicture(m_picture, 2 * radius, devicePixelRatioF()).isNull();
}

void ProfileAvatar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QFont large = font();
    large.setPixelSize(42);
    large.setWeight(QFont::DemiBold);
    // Size and pixel ratio are passed on each paint, so a move to a screen with another ratio asks
    // for a matching picture.
    const QPixmap picture = m_picture.isEmpty() ? QPixmap() : avatarPicture(m_picture, 2 * radius, devicePixelRatioF());
    // A picture whose file is gone shows the initial.
    paintAvatar(painter, QRectF(rect()), picture, picture.isNull() ? m_initial : QString(), large);
}

ProfileHeaderCard::ProfileHeaderCard(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("ProfileHeader"));
}

// Paints the whole background itself and does not call the frame's own painting.
void ProfileHeaderCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A copy, so the lower opacity does not reach the theme. What lies behind the card shines
    // through most at the top left corner.
    QColor start = currentTheme().primary;
    start.setAlphaF(0.28f);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, start);
    // The light theme ends in its own card colour: dark text must stay legible across the card.
    gradient.setColorAt(1, currentTheme().dark ? QColor(0xFF1A1B2Au) : currentTheme().card);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(QRectF(rect()), 24, 24);
}

} // namespace lorvane
