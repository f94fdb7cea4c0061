/*
 * Builds and shows the level dialog for one count. The ladder data is worked out once at the
 * start, and the emoji, texts and bar are filled from it, so they describe the same state. Three
 * small widgets paint the background, the emoji circle and the bar. The rest is a single column on
 * the panel, whose gaps are set one by one with addSpacing().
 */
#include "screens/rewards/level_dialog.h"

#include "app/dialogs.h"
#include "app/icons.h"
#include "app/localization.h"
#include "data/rewards/body_count_levels.h"
#include "screens/widgets/painted_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lorvane {

namespace {

constexpr int panelWidth = 520;

// The dialog's panel: a diagonal gradient from the level colour to a dark violet.
class LevelPanel : public QWidget {
public:
    LevelPanel(const QColor& colour, QWidget* parent) : QWidget(parent), m_colour(colour) { setFixedWidth(panelWidth); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        QColor start = m_colour;
        start.setAlphaF(0.95f);
        gradient.setColorAt(0, start);
        gradient.setColorAt(1, QColor(0xFF171722u));
        // The gradient starts at 95 % opacity, so a solid dark base goes down first. Without it,
        // whatever lies behind the panel would show through at that corner.
        painter.fillRect(rect(), QColor(0xFF171722u));
        painter.fillRect(rect(), gradient);
    }

private:
    QColor m_colour;
};

// The level emoji (48 pt) in a light circle of 88 px.
class EmojiCircle : public QWidget {
public:
    EmojiCircle(const QString& emoji, QWidget* parent) : QWidget(parent), m_emoji(emoji) { setFixedSize(88, 88); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(255, 255, 255, 90), 1));
        painter.setBrush(QColor(255, 255, 255, 56));
        // The outline is 1 px wide and centred on its path, so half a pixel of inset keeps it
        // inside the widget.
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        QFont emojiFont = font();
        // The colour emoji fonts first: other fonts may carry plain outlines of the same characters.
        emojiFont.setFamilies({QStringLiteral("Noto Color Emoji"), QStringLiteral("Segoe UI Emoji"),
                               QStringLiteral("Apple Color Emoji"), font().family()});
        emojiFont.setPointSize(48);
        painter.setFont(emojiFont);
        // The pen colour matters when a font draws the emoji as a plain outline, since colour
        // glyphs bring their own colours.
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, m_emoji);
    }

private:
    QString m_emoji;
};

// A thick white bar on a dark track.
class LevelBar : public QWidget {
public:
    // The clamp keeps the fill from running past the end of the track.
    LevelBar(double fraction, QWidget* parent) : QWidget(parent), m_fraction(std::clamp(fraction, 0.0, 1.0)) { setFixedHeight(12); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 110));
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
        // At 0 nothing is drawn, because the minimum width below would otherwise show a white dot
        // for no progress.
        if (m_fraction > 0) {
            painter.setBrush(Qt::white);
            // The minimum equals the bar's height, so a tiny fraction is drawn as a full circle.
            // On a 448 px bar, 0.01 would be 4.48 px and becomes 12, while 0.5 gives 224.
            painter.drawRoundedRect(QRectF(0, 0, std::max(12.0, width() * m_fraction), height()), 6, 6);
        }
    }

private:
    double m_fraction;
};

// Makes a centred white text whose alpha sets how strongly it stands out. It expands sideways, so
// that it is centred over the full width of the column. The parent given here owns it.
PaintedText* whiteText(const QFont& font, int alpha, QWidget* parent)
{
    auto* text = new PaintedText(QColor(255, 255, 255, alpha), font, Qt::AlignHCenter, parent);
    text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    return text;
}

} // namespace

void showLevelDialog(QWidget* parent, int count)
{
    const BodyCountProgress ladder = bodyCountProgress(count);
    const BodyCountLevel& level = ladder.level;
    // The builder captures the locals by reference, ladder and level among them, so it has to run
    // before this function returns.
    showDialog(parent, [&](AppDialog& dialog) {
        dialog.setWindowTitle(localizedText(QStringLiteral("Body Count Level")));
        dialog.setMinimumWidth(panelWidth);
        // With no margins on the dialog the gradient reaches its edges. The panel's own column
        // supplies the inner space instead, which leaves 520 - 72 = 448 px for the content.
        dialog.layout()->setContentsMargins(0, 0, 0, 0);
        dialog.contentLayout()->setSpacing(0);

        auto* panel = new LevelPanel(QColor::fromRgba(level.color), &dialog);
        auto* column = new QVBoxLayout(panel);
        column->setContentsMargins(36, 32, 36, 28);
        column->setSpacing(0);

        column->addWidget(new EmojiCircle(level.emoji, panel), 0, Qt::AlignHCenter);
        column->addSpacing(18);

        QFont spaced = boldFont(13);
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, 2.2);
        PaintedText* unlocked = whiteText(spaced, 215, panel);
        unlocked->setObjectName(QStringLiteral("LevelUnlocked"));
        // The number goes in before the lookup, so localizedText() receives the finished sentence.
        unlocked->setText(localizedText(QStringLiteral("LEVEL %1 \u00B7 FREIGESCHALTET").arg(level.level)));
        column->addWidget(unlocked);
        column->addSpacing(8);

        PaintedText* title = whiteText(boldFont(30, QFont::Black), 255, panel);
        title->setObjectName(QStringLiteral("LevelTitle"));
        title->setText(localizedText(level.title));
        column->addWidget(title);
        column->addSpacing(10);

        PaintedText* motto = whiteText(boldFont(15, QFont::Normal), 230, panel);
        motto->setObjectName(QStringLiteral("LevelMotto"));
        motto->setText(localizedText(level.motto));
        column->addWidget(motto);
        column->addSpacing(22);

        auto* nextRow = new QHBoxLayout;
        nextRow->setSpacing(6);
        // This stretch and its twin after the text share the spare width, which centres icon and
        // text as a pair.
        nextRow->addStretch(1);
        auto* bolt = new PaintedText(Qt::white, iconFont(20), Qt::AlignLeft, panel);
        bolt->setText(QStringLiteral("bolt"));
        // Fixed in size and aligned to the top, the icon stays at the upper edge when the text
        // beside it is taller than 22 px.
        bolt->setFixedSize(22, 22);
        nextRow->addWidget(bolt, 0, Qt::AlignTop);
        PaintedText* next = whiteText(boldFont(14, QFont::DemiBold), 245, panel);
        next->setObjectName(QStringLiteral("LevelNext"));
        // This replaces the expanding policy from whiteText(), so the text does not claim the
        // spare width meant for the stretches.
        next->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        // On the highest level there is no next one, so ladder.next must be tested before it is
        // read. The three-argument arg() fills the places in one pass, so a percent sign and digit
        // in a title would not be taken for a placeholder.
        next->setText(ladder.next ? localizedText(QStringLiteral("Noch %1 Einträge bis Level %2: %3")
                                                      .arg(QString::number(ladder.remaining), QString::number(ladder.next->level),
                                                           ladder.next->title))
                                  : localizedText(QStringLiteral("Maximallevel erreicht – Legendenstatus gesichert.")));
        nextRow->addWidget(next, 0, Qt::AlignVCenter);
        nextRow->addStretch(1);
        column->addLayout(nextRow);
        column->addSpacing(14);

        column->addWidget(new LevelBar(ladder.progress, panel));
        column->addSpacing(8);

        PaintedText* way = whiteText(boldFont(13, QFont::Normal), 215, panel);
        way->setObjectName(QStringLiteral("LevelWay"));
        // Without a next level the count is its own goal. For example, 18 with a next minimum of
        // 25 reads 18 / 25, and 140 on the top level reads 140 / 140.
        const int goal = ladder.next ? ladder.next->minimum : count;
        way->setText(localizedText(QStringLiteral("%1 / %2 auf dem Weg").arg(count).arg(goal)));
        column->addWidget(way);
        column->addSpacing(22);

        auto* confirm = new DialogConfirmButton(QStringLiteral("Weiterziehen"), panel);
        // The dialog is also the connection's context object, so the captured reference is not
        // used after the dialog is gone.
        QObject::connect(confirm, &QPushButton::clicked, &dialog, [&dialog] { dialog.finish(); });
        column->addWidget(confirm, 0, Qt::AlignHCenter);

        dialog.addWidget(panel);
    });
}

} // namespace lorvane
