/*
 * Builds the common frame of a page, with title, subtitle, body and a progress bar that takes the
 * body's place, and the centred icon and text for an empty view. reload() runs the page's load()
 * and then sets the heading labels again. A page that reads through loader() gets its data later:
 * arrival hides the progress bar, while outdated data marks the page stale and may start another
 * reload. Titles keep their German source so they can be translated again.
 */
#include "app/page.h"

#include "app/app_shell.h"
#include "app/icons.h"
#include "app/localization.h"
#include "app/measured_label.h"
#include "app/store_action.h"

#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lorvane {

Page::Page(const QString& germanTitle, const QString& germanSubtitle, Body body, QWidget* parent)
    : QWidget(parent), m_title(germanTitle), m_subtitle(germanSubtitle)
{
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(28, 28, 28, 28);
    frame->setSpacing(0);

    m_titleLabel = new MeasuredLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("PageTitle"));
    m_titleLabel->setProperty("textStyle", QStringLiteral("headline"));
    m_titleLabel->setWordWrap(true);
    m_titleLabel->setTextFormat(Qt::PlainText);
    frame->addWidget(m_titleLabel);
    frame->addSpacing(6);

    m_subtitleLabel = new MeasuredLabel(this);
    m_subtitleLabel->setObjectName(QStringLiteral("PageSubtitle"));
    m_subtitleLabel->setProperty("muted", true);
    m_subtitleLabel->setWordWrap(true);
    m_subtitleLabel->setTextFormat(Qt::PlainText);
    frame->addWidget(m_subtitleLabel);
    frame->addSpacing(24);

    // Created without a parent; the scroll area or the page's layout takes ownership below.
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("PageBody"));
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(16);
    if (body == Body::Scrolling) {
        auto* scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->viewport()->setObjectName(QStringLiteral("PageViewport"));
        scroll->viewport()->setAutoFillBackground(false);
        m_body->setAutoFillBackground(false);
        scroll->setWidget(m_body);
        // m_content is what showProgress() hides, so it has to be the scroll area here and not
        // just the body inside it.
        m_content = scroll;
    } else {
        m_content = m_body;
    }
    frame->addWidget(m_content, 1);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("PageProgress"));
    // An empty range makes the bar a busy indicator without a percentage.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedWidth(220);
    m_progress->hide();
    // Has the same stretch as the content, so the heading stays in place when the two are swapped.
    frame->addWidget(m_progress, 1, Qt::AlignHCenter | Qt::AlignTop);

    setTitle(m_title);
    setSubtitle(m_subtitle);
}

void Page::setTitle(const QString& german)
{
    m_title = german;
    // Remembered for reload(), which must translate a title of the program but leave one from the
    // journal as it is.
    m_titleFromJournal = false;
    m_titleLabel->setText(localizedText(m_title));
}

void Page::setTitle(const JournalText& title)
{
    m_title = title.text;
    m_titleFromJournal = true;
    m_titleLabel->setText(m_title);
}

void Page::setSubtitle(const QString& german)
{
    m_subtitle = german;
    m_subtitleLabel->setText(localizedText(m_subtitle));
    // An empty subtitle gives up its line, but the fixed spacing around it stays.
    m_subtitleLabel->setVisible(!m_subtitle.isEmpty());
}

void Page::reload()
{
    // Cleared before load(), so that a mark set while loading is not lost.
    m_stale = false;
    ++m_reloadCount;
    // A page that cannot read its data keeps what it showed and says why.
    runStoreAction(this, [this] { load(); }, reloadFailedPrefix);
    // Set after load(), which may have changed the title, and also because the language may have
    // changed since the last time.
    m_titleLabel->setText(m_titleFromJournal ? m_title : localizedText(m_title));
    m_subtitleLabel->setText(localizedText(m_subtitle));
}

StoreLoader& Page::loader(AppDatabase& store)
{
    // Created on first use and owned by the page. Later calls return the same loader, whatever
    // store they pass.
    if (!m_loader) {
        m_loader = new StoreLoader(store, this);
        connect(m_loader, &StoreLoader::loaded, this, [this] {
            m_hasShownData = true;
            showProgress(false);
        });
        // Data read before the latest change: read again now while the page is seen (or when it
        // lives outside a shell), else when the shell shows it next.
        connect(m_loader, &StoreLoader::outdated, this, [this] {
            // Marked first, so that a page hidden in a shell stays stale until it is shown;
            // reload() clears the mark again.
            markStale();
            if (isVisible() || !AppShell::of(this))
                reload();
        });
    }
    return *m_loader;
}

void Page::showProgress(bool shown)
{
    m_progress->setVisible(shown);
    m_content->setVisible(!shown);
}

Empty::Empty(const QString& icon, const QString& germanText, QWidget* parent) : QWidget(parent), m_text(germanText)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 32, 24, 32);
    layout->setSpacing(12);
    // Together with the equal stretch at the end, this centres icon and text vertically.
    layout->addStretch(1);
    QLabel* glyph = iconLabel(icon, 52, this);
    glyph->setProperty("iconTone", QStringLiteral("primary"));
    layout->addWidget(glyph, 0, Qt::AlignHCenter);
    m_label = new MeasuredLabel(this);
    m_label->setAlignment(Qt::AlignHCenter);
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setProperty("muted", true);
    layout->addWidget(m_label);
    layout->addStretch(1);
    retranslate();
    // Follows a language change by itself, without waiting for a reload of the page around it.
    connect(&AppLanguage::instance(), &AppLanguage::changed, this, &Empty::retranslate);
}

void Empty::setText(const QString& german)
{
    m_text = german;
    retranslate();
}

void Empty::retranslate()
{
    m_label->setText(localizedText(m_text));
}

} // namespace lorvane
