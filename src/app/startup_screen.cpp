/*
 * Draws the two full-window views of the start phase: an animated waiting screen and an error card
 * with three ways out. The waiting screen keeps its whole visible state in a few numbers
 * (progress, current and previous message, fade); two animations and a timer change them and ask
 * for a repaint, and the paint handler works out the layout from them each time. Its first paint
 * is announced once, which is what lets StartupGate begin opening the store. The error view is
 * built from ordinary widgets and only passes clicks on as signals. Both share one background
 * painter.
 */
#include "app/startup_screen.h"

#include "app/icons.h"
#include "app/localization.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace lorvane {

namespace {

// Plain opaque colours. paintIcon changes the alpha only on copies of the pink, so the progress
// bar keeps the full colour.
const QColor pink(0xFF, 0x5B, 0xA7);
const QColor track(0x35, 0x30, 0x41);
const QColor headlineColor(0xF7, 0xF2, 0xFF);
const QColor lineColor(0xC9, 0xC0, 0xDA);
const QColor messageColor(0xE9, 0xB8, 0xD6);

// The glow reaches 46 pixels past this circle on each side but isn't counted in the layout. The
// gap below the icon is 36, so the faint outer rim of the glow runs 10 pixels into the title's
// space.
constexpr int iconDiameter = 136;
// A window 420 wide gives a column of 372; from 478 on the column stays at 430.
constexpr int contentMaximumWidth = 430;

// Keeps the family of the base font but sets the size in pixels, so the text fits the pixel gaps
// of the layout whatever point size the base has.
QFont pixelFont(const QFont& base, int pixelSize, QFont::Weight weight = QFont::Normal)
{
    QFont font = base;
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

// The glow goes first so that the picture or disc covers its middle. The pen and brush set for the
// glow stay on the painter afterwards, so the caller sets its own before drawing on.
void paintIcon(QPainter& painter, const QRectF& circle, const QPixmap& icon)
{
    // Pink glow around the circle.
    const QPointF centre = circle.center();
    const double radius = circle.width() / 2;
    QRadialGradient glow(centre, radius + 46);
    QColor inner = pink;
    inner.setAlphaF(0.35f);
    QColor outer = pink;
    outer.setAlphaF(0.0f);
    // With a radius of 68 the gradient ends at 114, and this stop lies at 68 / 114 * 0.9, about
    // 0.54, which is 61 pixels from the centre. The glow therefore starts to fade just inside the
    // rim, with no visible ring at the edge.
    glow.setColorAt(radius / (radius + 46) * 0.9, inner);
    glow.setColorAt(1.0, outer);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius + 46, radius + 46);

    // Without the clip the corners of the picture, or of the filled rectangle below, would show
    // outside the circle.
    QPainterPath clip;
    clip.addEllipse(circle);
    painter.save();
    painter.setClipPath(clip);
    // The pixmap is null when the file is absent or can't be read as an image.
    if (!icon.isNull()) {
        painter.drawPixmap(circle.toRect(), icon.scaled(circle.size().toSize(), Qt::KeepAspectRatioByExpanding,
                                                        Qt::SmoothTransformation));
    } else {
        // No picture shipped: a neutral disc with the initial.
        QLinearGradient disc(circle.topLeft(), circle.bottomRight());
        disc.setColorAt(0, QColor(0x3A, 0x25, 0x58));
        disc.setColorAt(1, QColor(0x5A, 0x1F, 0x4A));
        painter.fillRect(circle, disc);
        painter.setPen(QColor(0xFF, 0xE4, 0xF1));
        painter.setFont(pixelFont(painter.font(), 64, QFont::Bold));
        painter.drawText(circle, Qt::AlignCenter, QStringLiteral("L"));
    }
    // Drops the clip along with the pen and font of the initial; otherwise the texts and the bar
    // would be cut off at the circle.
    painter.restore();
}

} // namespace

// The gradient runs between the corners of rect, so it stretches with the window. It covers every
// pixel of rect with opaque colour, and StartupScreen depends on that because Qt doesn't clear its
// background first.
void paintStartBackground(QPainter& painter, const QRect& rect)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0.0, QColor(0xFF18142Au));
    gradient.setColorAt(0.5, QColor(0xFF101016u));
    gradient.setColorAt(1.0, QColor(0xFF25132Du));
    painter.fillRect(rect, gradient);
}

// ---- Start screen ----

const QStringList& StartupScreen::messages()
{
    // Built on the first call and kept. The list must not be empty, since its size is the divisor
    // that wraps the message index. The texts stay German here and are translated when painted.
    static const QStringList texts = {
        QStringLiteral("Leute werden zurechtgeschoben \u2026"),
        QStringLiteral("Das Lorvane wird entstaubt \u2026"),
        QStringLiteral("Rankings werden nochmal sehr genau geprüft \u2026"),
        QStringLiteral("Der Interviewer sucht seine besten Fragen raus \u2026"),
        QStringLiteral("Die Notizen werden vor peinlichen Lücken gerettet \u2026"),
        QStringLiteral("Sterne werden poliert und in Position gebracht \u2026"),
    };
    return texts;
}

// Both the progress and the message timer start right here, not at the first paint. The first
// message appears at full strength, because m_fade starts at 1 and there is no previous message.
StartupScreen::StartupScreen(const QString& iconPath, QWidget* parent) : QWidget(parent), m_icon(iconPath)
{
    setObjectName(QStringLiteral("StartupScreen"));
    // Tells Qt not to erase the widget before painting, which avoids needless work on each frame.
    // In return paintEvent has to fill the whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_progressAnimation = new QVariantAnimation(this);
    m_progressAnimation->setStartValue(0.0);
    m_progressAnimation->setEndValue(1.0);
    // As long as the gate's default minimum duration. If opening takes longer, the bar stays full
    // while the messages keep changing.
    m_progressAnimation->setDuration(progressDuration);
    // The value rises evenly, so after 1500 ms it is 0.5. The handler only stores it and requests
    // a repaint, and Qt merges several requests into one.
    connect(m_progressAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toDouble();
        update();
    });

    m_messageFade = new QVariantAnimation(this);
    m_messageFade->setStartValue(0.0);
    m_messageFade->setEndValue(1.0);
    m_messageFade->setDuration(messageFadeDuration);
    connect(m_messageFade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_fade = value.toDouble();
        update();
    });

    m_messageTimer = new QTimer(this);
    // A fade takes 180 ms of the 520, so each one has ended well before the next message is due.
    m_messageTimer->setInterval(messageInterval);
    connect(m_messageTimer, &QTimer::timeout, this, &StartupScreen::nextMessage);

    // The texts are looked up while painting, so a repaint is enough to switch language. This
    // happens when the gate applies the stored language with this screen still up.
    connect(&AppLanguage::instance(), &AppLanguage::changed, this, qOverload<>(&QWidget::update));

    m_progressAnimation->start();
    m_messageTimer->start();
}

// Moves to the next message and wraps at the end: with six texts, index 5 is followed by 0. The
// old index must be saved before the new one is set, as paintEvent fades from one to the other.
void StartupScreen::nextMessage()
{
    m_previousIndex = m_messageIndex;
    m_messageIndex = (m_messageIndex + 1) % static_cast<int>(messages().size());
    m_fade = 0.0;
    // Starting an animation that is already running does nothing, so it is stopped first to make
    // sure the fade begins at 0.
    m_messageFade->stop();
    m_messageFade->start();
    update();
}

// The stored numbers stay as they are, so a later paint still shows the last state. Nothing starts
// the animations again, and a second call changes nothing.
void StartupScreen::stop()
{
    m_progressAnimation->stop();
    m_messageFade->stop();
    m_messageTimer->stop();
}

// messageIndex must be zero or more, since a remainder keeps the sign and a negative index would
// miss the list. Too large an index wraps: 7 shows message 1.
void StartupScreen::showState(int messageIndex, double progress)
{
    // Comes first, or a later tick would overwrite the values set below.
    stop();
    m_messageIndex = messageIndex % static_cast<int>(messages().size());
    m_previousIndex = -1;
    m_fade = 1.0;
    m_progress = progress;
    update();
}

// Measures the texts, centres the whole column by its total height and then walks y down through
// it. The gaps added to y are the same as those in total, so a changed gap has to be changed in
// both places.
void StartupScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintStartBackground(painter, rect());

    // Leaves at least 24 pixels free on each side.
    const int width = std::min(contentMaximumWidth, this->width() - 48);
    const QFont titleFont = pixelFont(font(), 25, QFont::Bold);
    const QFont lineFont = pixelFont(font(), 15);
    const QFont messageFont = pixelFont(font(), 14, QFont::Medium);
    const QString title = localizedText(QStringLiteral("Dein Lorvane wird geöffnet"));
    const QString line = localizedText(QStringLiteral("Einen kleinen Moment \u2026"));

    // The 1000 is just ample room for measuring. Width, alignment and wrapping have to match the
    // drawText calls, or the text would break differently from its measured height.
    const auto textHeight = [&](const QFont& font, const QString& text) {
        return QFontMetrics(font).boundingRect(QRect(0, 0, width, 1000), Qt::AlignHCenter | Qt::TextWordWrap, text).height();
    };
    const int titleHeight = textHeight(titleFont, title);
    const int lineHeight = textHeight(lineFont, line);
    // Two lines are reserved even for a message that needs one, so the column and the bar don't
    // jump when the message changes.
    const int messageHeight = QFontMetrics(messageFont).lineSpacing() * 2;
    const int total = iconDiameter + 36 + titleHeight + 10 + lineHeight + 28 + messageHeight + 20 + 8;

    const int left = (this->width() - width) / 2;
    // Becomes negative when the column is taller than the window; top and bottom are then cut by
    // about the same amount.
    int y = (height() - total) / 2;

    paintIcon(painter, QRectF((this->width() - iconDiameter) / 2.0, y, iconDiameter, iconDiameter), m_icon);
    y += iconDiameter + 36;

    painter.setFont(titleFont);
    painter.setPen(headlineColor);
    painter.drawText(QRect(left, y, width, titleHeight), Qt::AlignHCenter | Qt::TextWordWrap, title);
    y += titleHeight + 10;

    painter.setFont(lineFont);
    painter.setPen(lineColor);
    painter.drawText(QRect(left, y, width, lineHeight), Qt::AlignHCenter | Qt::TextWordWrap, line);
    y += lineHeight + 28;

    painter.setFont(messageFont);
    const QRect messageRect(left, y, width, messageHeight);
    const auto drawMessage = [&](int index, double opacity) {
        painter.setOpacity(opacity);
        painter.setPen(messageColor);
        painter.drawText(messageRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, localizedText(messages().at(index)));
    };
    // At a fade of 0.25 the old message has opacity 0.75 and the new one 0.25, both in the same
    // rectangle. m_previousIndex keeps its value after the fade, so the second condition is what
    // ends the drawing of the old text.
    if (m_previousIndex >= 0 && m_fade < 1.0)
        drawMessage(m_previousIndex, 1.0 - m_fade);
    drawMessage(m_messageIndex, m_fade);
    // The opacity applies to all later drawing, so without this the bar would fade in with each
    // message.
    painter.setOpacity(1.0);
    y += messageHeight + 20;

    const QRectF bar(left, y, width, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(track);
    painter.drawRoundedRect(bar, 4, 4);
    // At zero nothing is filled, because the minimum width below would already show a dot.
    if (m_progress > 0) {
        // Eight pixels are twice the corner radius, the narrowest piece that still has round ends.
        // On a bar of 430, progress 0.01 gives 4.3 and is raised to 8, while 0.5 gives 215. The
        // clamp covers values that showState takes unchecked.
        const double filled = std::max(8.0, bar.width() * std::clamp(m_progress, 0.0, 1.0));
        painter.setBrush(pink);
        painter.drawRoundedRect(QRectF(bar.left(), bar.top(), filled, bar.height()), 4, 4);
    }

    // The flag is set before the signal so that it goes out once. The painter is still active
    // here; the gate connects with a queued connection, so its work begins after this paint has
    // returned.
    if (!m_painted) {
        m_painted = true;
        emit firstPainted();
    }
}

// ---- Error screen ----

StartupErrorScreen::StartupErrorScreen(const QString& databaseFile, const QString& reason, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StartupErrorScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);
    // Together with the equal stretch below the row, this keeps the card in the vertical middle.
    outer->addStretch(1);
    auto* row = new QHBoxLayout;
    outer->addLayout(row);
    outer->addStretch(1);

    auto* card = new QFrame(this);
    card->setProperty("card", true);
    card->setMaximumWidth(560);
    // Lets the card grow in width up to its maximum, but never taller than its content needs.
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(32, 28, 32, 24);
    layout->setSpacing(10);

    QLabel* glyph = iconLabel(QStringLiteral("error_outline"), 44, card);
    glyph->setProperty("iconTone", QStringLiteral("danger"));
    layout->addWidget(glyph, 0, Qt::AlignLeft);

    // Appends a label to the card in call order and returns it so that the caller can name it. A
    // null style leaves the textStyle property unset.
    const auto addLabel = [&](const QString& text, const char* style, bool muted, bool selectable) {
        auto* label = new QLabel(text, card);
        label->setWordWrap(true);
        // A file path or an exception text may contain angle brackets, which QLabel would
        // otherwise be free to read as rich text.
        label->setTextFormat(Qt::PlainText);
        if (style)
            label->setProperty("textStyle", QString::fromLatin1(style));
        label->setProperty("muted", muted);
        if (selectable)
            label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        layout->addWidget(label);
        return label;
    };
    // The texts are translated once, while the card is built; unlike the start screen, this one
    // doesn't follow a later change of language.
    addLabel(localizedText(QStringLiteral("Lorvane kann nicht starten")), "dialogTitle", false, false);
    addLabel(localizedText(QStringLiteral("Die Datenbank konnte nicht geöffnet werden. Deine Daten wurden nicht verändert.")),
             nullptr, true, false);
    layout->addSpacing(8);
    addLabel(localizedText(QStringLiteral("Datenbankdatei")), "caption", true, false);
    addLabel(databaseFile, nullptr, false, true)->setObjectName(QStringLiteral("ErrorDatabaseFile"));
    layout->addSpacing(4);
    addLabel(localizedText(QStringLiteral("Grund")), "caption", true, false);
    // An error from opening the store arrives with its own message untranslated, so the lookup
    // happens here. The file path above is shown as it comes.
    addLabel(localizedText(reason), nullptr, false, true)->setObjectName(QStringLiteral("ErrorReason"));
    layout->addSpacing(8);
    addLabel(localizedText(QStringLiteral("Beim Wiederherstellen eines Backups bleibt die Datei unter neuem Namen daneben erhalten.")),
             nullptr, true, false);
    // Restoring stands on its own line, apart from the two ways that keep the file as it is.
    auto* restore = new QPushButton(localizedText(QStringLiteral("Backup wiederherstellen")), card);
    restore->setObjectName(QStringLiteral("RestoreButton"));
    layout->addWidget(restore, 0, Qt::AlignLeft);
    layout->addSpacing(8);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* retry = new QPushButton(localizedText(QStringLiteral("Erneut versuchen")), card);
    retry->setObjectName(QStringLiteral("RetryButton"));
    auto* quit = new QPushButton(localizedText(QStringLiteral("Beenden")), card);
    quit->setObjectName(QStringLiteral("QuitButton"));
    quit->setProperty("primary", true);
    for (QPushButton* button : {restore, retry, quit}) {
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
    }
    buttons->addWidget(retry);
    buttons->addWidget(quit);
    layout->addLayout(buttons);
    // The screen takes no action of its own and stays as it is after a click. StartupGate receives
    // restore and retry through queued connections, after the click has been handled, and may then
    // replace this screen.
    connect(restore, &QPushButton::clicked, this, &StartupErrorScreen::restoreRequested);
    connect(retry, &QPushButton::clicked, this, &StartupErrorScreen::retryRequested);
    connect(quit, &QPushButton::clicked, this, &StartupErrorScreen::quitRequested);

    // The card takes all the width up to its maximum; the rest goes to both sides.
    row->addStretch(1);
    // With 372 pixels between the margins, weights of 1 to 1000 to 1 leave each side less than a
    // pixel. Once the card has reached 560, the two stretches share what is left equally.
    row->addWidget(card, 1000);
    row->addStretch(1);
}

void StartupErrorScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintStartBackground(painter, rect());
}

} // namespace lorvane
