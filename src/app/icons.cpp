/*
 * Draws icons as text: the ligature name is written in the icon font, whose substitution turns it
 * into one glyph. Both widget helpers and the icon engine get their font from the same function,
 * which loads the family once. A QIcon built here keeps just a name and a tone and looks its
 * colour up at each paint, while labels and buttons carry the name as their text and set no colour
 * themselves.
 */
#include "app/icons.h"

#include "app/theme.h"

#include <QFontDatabase>
#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace lorvane {

namespace {

QString iconFamily()
{
    // The initializer runs on the first call only. If the font cannot be loaded, the id is -1 and
    // the family list is empty, so the name falls back to a font installed on the system.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/lorvane/fonts/MaterialIcons-Regular.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("Material Icons") : families.first();
    }();
    return family;
}

QColor toneColor(IconTone tone, QIcon::Mode mode)
{
    const ThemeColors& theme = currentTheme();
    QColor color;
    switch (tone) {
    case IconTone::Text: color = theme.onSurface; break;
    case IconTone::Muted: color = theme.muted; break;
    case IconTone::Primary: color = theme.primary; break;
    case IconTone::OnPrimary: color = theme.onPrimary; break;
    case IconTone::OnPrimaryContainer: color = theme.onPrimaryContainer; break;
    case IconTone::Danger: color = theme.danger; break;
    }
    // Only the disabled mode differs; active and selected icons look like normal ones.
    if (mode == QIcon::Disabled)
        color.setAlphaF(0.38f);
    return color;
}

class GlyphIconEngine : public QIconEngine {
public:
    GlyphIconEngine(QString name, IconTone tone) : m_name(std::move(name)), m_tone(tone) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::TextAntialiasing);
        // The shorter side sets the size, so the glyph is not scaled past a non-square rectangle:
        // 40 x 24 gives a 24 pixel font.
        painter->setFont(iconFont(std::min(rect.width(), rect.height())));
        painter->setPen(toneColor(m_tone, mode));
        painter->drawText(rect, Qt::AlignCenter, m_name);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // The pixmap is sized in device pixels but painted in logical ones: 24 x 24 at scale 2
        // allocates 48 x 48, and the rectangle stays 24 x 24.
        QPixmap pixmap(size * scale);
        pixmap.setDevicePixelRatio(scale);
        // A new pixmap has undefined content, so it must be cleared before the glyph is drawn.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new GlyphIconEngine(m_name, m_tone); }

private:
    QString m_name;
    IconTone m_tone;
};

} // namespace

QFont iconFont(int pixelSize)
{
    QFont font(iconFamily());
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QIcon materialIcon(const QString& name, IconTone tone)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new GlyphIconEngine(name, tone));
}

QLabel* iconLabel(const QString& name, int pixelSize, QWidget* parent)
{
    auto* label = new QLabel(name, parent);
    label->setFont(iconFont(pixelSize));
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(pixelSize + 4, pixelSize + 4);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QToolButton* iconButton(const QString& name, int pixelSize, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setProperty("iconButton", true);
    button->setFont(iconFont(pixelSize));
    button->setText(name);
    button->setCursor(Qt::PointingHandCursor);
    // Reached with Tab but not by clicking, so a click leaves the focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    button->setFixedSize(pixelSize + 18, pixelSize + 18);
    return button;
}

} // namespace lorvane
