#include "screens/settings/settings_widgets.h"

#include "app/app_text.h"
#include "app/icons.h"
#include "app/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace lorvane {

// ---- Section ----

SettingsSection::SettingsSection(const QString& icon, const QString& germanTitle, const QString& germanSubtitle, QWidget* parent)
    : QFrame(parent)
{
    setProperty("card", true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 18, 8, 8);
    layout->setSpacing(0);

    auto* header = new QHBoxLayout;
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

    m_rows = new QVBoxLayout;
    m_rows->setSpacing(0);
    layout->addLayout(m_rows);
}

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
