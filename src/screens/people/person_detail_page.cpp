/*
 * Builds the page of one person from a title row and a stack of tabs, and runs the edits started
 * there. The tab list, the tab bar and the stack hold the same tabs in the same order, so one
 * index serves all three. load() settles which tabs exist, marks them stale and reloads the
 * visible one; later tab changes reload the rest through showCurrentTab(). Favourite, picture and
 * profile edits go to the store first and then into m_person, from which title, star and overview
 * are refreshed.
 */
#include "screens/people/person_detail_page.h"

#include "app/app_shell.h"
#include "app/icons.h"
#include "app/journal_text.h"
#include "app/localization.h"
#include "app/notices.h"
#include "app/store_action.h"
#include "app/theme.h"
#include "data/app_database.h"
#include "data/errors.h"
#include "screens/people/negative_events_tab.h"
#include "screens/widgets/page_tab_bar.h"
#include "screens/people/person_editor_dialog.h"
#include "screens/people/person_overview_tab.h"
#include "screens/people/person_ratings_tab.h"
#include "screens/people/person_tag_dialog.h"
#include "screens/people/person_timeline_tab.h"
#include "screens/people/personal_insiders_tab.h"
#include "screens/people/picture_file_dialog.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace lorvane {

namespace {

const QColor favoriteAmber = QColor::fromRgba(0xFFFFC107u);

// The favourite star of the title bar, 28 px: amber while the person is a favourite.
class FavoriteStar : public QAbstractButton {
public:
    explicit FavoriteStar(QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("FavoriteButton"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setFixedSize(46, 46);
        // Makes Qt repaint the button on enter and leave; paintEvent() tests underMouse() and
        // would otherwise draw an outdated hover circle.
        setAttribute(Qt::WA_Hover);
    }

    // The button isn't checkable, so the accessible description is what carries the on/off state
    // to assistive tools.
    void setFavorite(bool favorite)
    {
        m_favorite = favorite;
        setAccessibleDescription(favorite ? QStringLiteral("on") : QStringLiteral("off"));
        update();
    }
    bool isFavorite() const { return m_favorite; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ThemeColors& theme = currentTheme();
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        if (underMouse() || hasFocus()) {
            QColor hover = theme.onSurface;
            hover.setAlphaF(0.08f);
            painter.setPen(Qt::NoPen);
            painter.setBrush(hover);
            painter.drawEllipse(rect());
        }
        // White on the dark theme; on the light one white would vanish, so it takes the text colour.
        const QColor off = theme.dark ? QColor(Qt::white) : theme.onSurface;
        painter.setPen(m_favorite ? favoriteAmber : off);
        painter.setFont(iconFont(28));
        painter.drawText(rect(), Qt::AlignCenter, m_favorite ? QStringLiteral("star") : QStringLiteral("star_border"));
    }

private:
    bool m_favorite = false;
};

// The page of a tab after overview and ratings.
Page* featureTabPage(PersonDetailPage::FeatureTab tab, AppShell& shell, const QString& personId)
{
    // Without a default label the compiler can warn about an enum value that has no case.
    // NegativeEvents leaves the switch for the final return, so every path yields a page. The page
    // has no parent yet; the stack adopts it in syncTabs().
    switch (tab) {
    case PersonDetailPage::FeatureTab::Timeline:
        return new PersonTimelineTab(shell, personId);
    case PersonDetailPage::FeatureTab::PersonalInsiders:
        return new PersonalInsidersTab(shell, personId);
    case PersonDetailPage::FeatureTab::NegativeEvents:
        break;
    }
    return new NegativeEventsTab(shell, personId);
}

QString featureTabTitle(PersonDetailPage::FeatureTab tab)
{
    switch (tab) {
    case PersonDetailPage::FeatureTab::Timeline: return QStringLiteral("Timeline");
    case PersonDetailPage::FeatureTab::PersonalInsiders: return QStringLiteral("Persönliche Insider");
    case PersonDetailPage::FeatureTab::NegativeEvents: break;
    }
    return QStringLiteral("Negative Ereignisse");
}

} // namespace

// The base class is initialised before the members, so personLabel() still reads the full person
// before it is moved into m_person.
PersonDetailPage::PersonDetailPage(AppShell& shell, Person person)
    : Page(personLabel(person), QStringLiteral("Privates Profil")), m_shell(shell), m_person(std::move(person))
{
    setObjectName(QStringLiteral("PersonDetailPage"));
    bodyLayout()->setSpacing(12);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    m_tabBar = new PageTabBar(body());
    m_tabBar->setObjectName(QStringLiteral("DetailTabs"));
    bar->addWidget(m_tabBar, 1, Qt::AlignBottom);
    m_edit = iconButton(QStringLiteral("edit"), 22, body());
    m_edit->setObjectName(QStringLiteral("EditProfileButton"));
    connect(m_edit, &QToolButton::clicked, this, guarded(this, [this] { editProfile(); }));
    bar->addWidget(m_edit);
    auto* star = new FavoriteStar(body());
    m_favorite = star;
    connect(star, &QAbstractButton::clicked, this, guarded(this, [this] { toggleFavorite(); }));
    bar->addWidget(star);
    bodyLayout()->addLayout(bar);

    m_stack = new QStackedWidget(body());
    m_stack->setObjectName(QStringLiteral("DetailTabContent"));
    bodyLayout()->addWidget(m_stack, 1);

    m_overview = new PersonOverviewTab(shell, m_stack);
    connect(m_overview, &PersonOverviewTab::choosePictureRequested, this, guarded(this, [this] { choosePicture(); }));
    connect(m_overview, &PersonOverviewTab::editTagsRequested, this, guarded(this, [this] { editTags(); }));
    m_ratings = new PersonRatingsTab(shell, m_person.id, m_stack);
    // The lambda reads m_person when it runs, not now, so a later reload hands over the row as
    // edited by then.
    m_tabs.append({QStringLiteral("Übersicht"), m_overview, [this] { m_overview->reload(m_person); }});
    m_tabs.append({QStringLiteral("Bewertungen"), m_ratings, [this] { m_ratings->reload(); }});
    for (const Tab& tab : std::as_const(m_tabs)) {
        m_stack->addWidget(tab.widget);
        m_tabBar->addTab(localizedText(tab.title));
    }
    // Connected after the loop on purpose: adding the first tab to an empty bar emits
    // currentChanged, which would start a reload during construction. Index -1 means the bar has
    // no current tab.
    connect(m_tabBar, &QTabBar::currentChanged, this, guarded(this, [this](int index) {
        if (index >= 0)
            showCurrentTab();
    }));
    refreshTitleBar();
}

PersonDetailPage::Tab PersonDetailPage::featureTab(FeatureTab kind)
{
    Page* page = featureTabPage(kind, m_shell, m_person.id);
    // The detail page's own frame already gives the margins.
    page->layout()->setContentsMargins(0, 6, 0, 0);
    // The raw pointer is good for as long as the entry stays in m_tabs; syncTabs() takes the entry
    // out before it deletes the page.
    return {featureTabTitle(kind), page, [page] { page->reload(); }};
}

// Must run before m_tabs is walked, as it may replace entries. m_switches starts empty and equals
// no pair, so the first call adds the timeline even with both settings off. Signals of the bar are
// blocked during the rebuild, since a tab change halfway would reach showCurrentTab() while bar,
// stack and list disagree; load() calls it afterwards.
void PersonDetailPage::syncTabs(bool insiders, bool negativeEvents)
{
    const std::pair<bool, bool> switches{insiders, negativeEvents};
    if (m_switches == switches)
        return;
    m_switches = switches;

    // Overview and ratings stay; the feature tabs are made again for the switches.
    const QSignalBlocker blocker(m_tabBar);
    // Read before the removal, which can move the current index.
    const int current = m_tabBar->currentIndex();
    // Takes tabs from the end, so the indexes of the first two never shift. removeWidget() doesn't
    // delete the page, and deleteLater() lets events still running in it finish.
    while (m_tabs.size() > 2) {
        const Tab removed = m_tabs.takeLast();
        m_stack->removeWidget(removed.widget);
        removed.widget->deleteLater();
        m_tabBar->removeTab(m_tabBar->count() - 1);
    }
    QList<FeatureTab> kinds = {FeatureTab::Timeline};
    if (insiders)
        kinds.append(FeatureTab::PersonalInsiders);
    if (negativeEvents)
        kinds.append(FeatureTab::NegativeEvents);
    for (const FeatureTab kind : kinds) {
        Tab tab = featureTab(kind);
        m_stack->addWidget(tab.widget);
        m_tabBar->addTab(localizedText(tab.title));
        m_tabs.append(tab);
    }
    // Keeps the position where it still exists. With five tabs and index 4, turning both settings
    // off leaves three tabs, and clamp(4, 0, 2) selects 2, the timeline.
    m_tabBar->setCurrentIndex(std::clamp(current, 0, m_tabBar->count() - 1));
}

void PersonDetailPage::load()
{
    AppDatabase& store = m_shell.store();
    syncTabs(store.settingIsOn(QStringLiteral("personal_insiders_enabled")),
             store.settingIsOn(QStringLiteral("negative_events_enabled")));
    for (qsizetype index = 0; index < m_tabs.size(); ++index) {
        // Marks new and kept tabs alike; the titles are set again because the language may have
        // changed since the last load.
        m_tabs[index].stale = true;
        m_tabBar->setTabText(static_cast<int>(index), localizedText(m_tabs.at(index).title));
    }
    refreshTitleBar();
    showCurrentTab();
}

void PersonDetailPage::showCurrentTab()
{
    // currentIndex() is -1 while nothing is selected; that counts as the first tab.
    const int index = std::max(0, m_tabBar->currentIndex());
    if (index >= m_tabs.size())
        return;
    Tab& tab = m_tabs[index];
    m_stack->setCurrentWidget(tab.widget);
    if (!tab.stale)
        return;
    // Cleared before the reload, so coming back to this tab doesn't read the store again until the
    // next load() sets the flag.
    tab.stale = false;
    runStoreAction(this, tab.reload);
}

// Takes the same path as a click: the bar emits currentChanged, which leads to showCurrentTab().
// Choosing the tab that is already current emits nothing.
void PersonDetailPage::showTab(int index)
{
    m_tabBar->setCurrentIndex(index);
}

// Returns the German source titles, not the localized ones on the bar.
QStringList PersonDetailPage::tabTitles() const
{
    QStringList titles;
    for (const Tab& tab : m_tabs)
        titles.append(tab.title);
    return titles;
}

QWidget* PersonDetailPage::tab(int index) const
{
    return index >= 0 && index < m_tabs.size() ? m_tabs.at(index).widget : nullptr;
}

void PersonDetailPage::refreshTitleBar()
{
    setTitle(JournalText{shownPersonLabel(m_person)});
    m_edit->setToolTip(localizedText(QStringLiteral("Profil bearbeiten")));
    m_favorite->setToolTip(localizedText(QStringLiteral("Favorit")));
    // The cast holds because the constructor assigns m_favorite once, from a FavoriteStar.
    static_cast<FavoriteStar*>(m_favorite)->setFavorite(m_person.favorite);
}

// ---- Actions ----

void PersonDetailPage::toggleFavorite()
{
    // The new state is worked out first but reaches m_person only after the store accepted it, so
    // a failed write leaves the star as it was.
    const bool favorite = !m_person.favorite;
    if (!runStoreAction(this, [&] { m_shell.store().toggleFavorite(m_person.id, favorite); }))
        return;
    m_person.favorite = favorite;
    refreshTitleBar();
}

void PersonDetailPage::choosePicture()
{
    // The page can be destroyed while the file dialog is open; the QPointer then turns null and no
    // member is touched.
    QPointer<PersonDetailPage> self(this);
    const std::optional<QString> file = choosePictureFile(this);
    if (!self || !file || file->isEmpty())
        return;
    try {
        m_person.profileImage = m_shell.store().copyAvatar(*file, m_person.id);
    } catch (const LorvaneError&) {
        // The store and the old picture are as they were.
        if (self)
            showNotice(this, QStringLiteral("Das Profilbild konnte nicht übernommen werden. Das bisherige Bild bleibt erhalten."));
        return;
    }
    // Reloads directly, as showCurrentTab() skips a tab that isn't stale.
    if (self)
        runStoreAction(this, [this] { m_overview->reload(m_person); });
}

void PersonDetailPage::editProfile()
{
    QPointer<PersonDetailPage> self(this);
    AppDatabase& store = m_shell.store();
    // A copy, so the dialog doesn't depend on m_person, which goes away with the page.
    const Person row = m_person;
    std::optional<PersonEditorValues> values;
    // Ends here in three cases: the action failed, the page is gone, or the editor returned no
    // values.
    if (!runStoreAction(this, [&] { values = showPersonEditorDialog(this, store, row); }) || !self || !values)
        return;
    // The editor supplies only the status id, so the name is looked up in the store. It stays
    // empty when no status is set or no id matches.
    std::optional<QString> statusName;
    const bool saved = runStoreAction(this, [&] {
        store.updatePersonProfile(row.id, values->profile());
        if (values->statusId) {
            for (const Status& status : store.statuses()) {
                if (status.id == *values->statusId)
                    statusName = status.name;
            }
        }
    }, QStringLiteral("Profil konnte nicht gespeichert werden: "));
    if (!saved || !self)
        return;
    // The copy is patched field by field instead of being read again. A field added to the editor
    // needs a line here too, or title and overview keep showing its old value.
    m_person.name = values->name;
    m_person.location = values->location;
    m_person.notes = values->notes;
    m_person.statusId = values->statusId;
    m_person.statusName = statusName;
    m_person.contactEnded = values->contactEnded;
    refreshTitleBar();
    runStoreAction(this, [this] { m_overview->reload(m_person); });
    showNotice(this, QStringLiteral("Profil gespeichert."));
}

// Passes only the person's id; m_person isn't changed, so the title bar needs no refresh.
void PersonDetailPage::editTags()
{
    runStoreAction(this, [this] { editPersonTags(this, m_shell.store(), m_person.id); });
}

} // namespace lorvane
