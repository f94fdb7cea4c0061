/*
 * The main widget of the journal: side navigation or drawer, top bar, a stack of destination
 * pages, and pages opened above all that. Changes of the store or the language start a zero-length
 * timer, and refresh() then reloads the visible page and marks the others stale; those reload when
 * they are shown. Destination pages are made on first use or ahead of time after the start. The
 * lock cover lies over everything and is itself the record of whether the shell is locked. Start
 * tasks run one after another, each handing on to the next by its answer.
 */
#include "app/app_shell.h"

#include "app/dialogs.h"
#include "app/icons.h"
#include "app/journal_lock.h"
#include "app/localization.h"
#include "app/notices.h"
#include "app/page.h"
#include "app/pin_lock.h"
#include "app/shell_dialogs.h"
#include "app/shell_navigation.h"
#include "app/shell_registry.h"
#include "app/store_action.h"
#include "app/store_loader.h"
#include "data/app_database.h"
#include "data/errors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace lorvane {

namespace {

// handleSearch compares these with the trimmed, lower-cased text, so they have to be in lower case
// themselves.
const QString storeTestModeOn = QStringLiteral("#zebraquilts");
const QString storeTestModeOff = QStringLiteral("#moveslowlygrove");

// The destinations' stack fills the page area, whatever its pages' heights for a width.
// QStackedLayout answers that question by asking every page in it, past their layouts' caches,
// and layouts ask it on every change of any page: with all ten pages built, each label change
// laid out the headers of them all.
class PageStack : public QStackedWidget {
public:
    using QStackedWidget::QStackedWidget;
    bool hasHeightForWidth() const override { return false; }
};

// The top bar's title: it gives way to the search box and the status widgets and elides.
class TitleLabel : public QLabel {
public:
    using QLabel::QLabel;

    // The text is kept here and not given to QLabel, which would draw and measure it in its own
    // way. The size hint depends on it, so the layout has to be told.
    void setFullText(const QString& text)
    {
        m_text = text;
        setToolTip(text);
        updateGeometry();
        update();
    }
    const QString& fullText() const { return m_text; }
    // Asks for the full text plus a little room, while the minimum width of 0 lets the layout
    // squeeze the title down to nothing.
    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(m_text) + 4, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft, fontMetrics().elidedText(m_text, Qt::ElideRight, width()));
    }

private:
    QString m_text;
};

// A page opened on top of the shell: a slim bar with the back button above the page.
QWidget* topPageHost(Page* page, const std::function<void()>& onBack)
{
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("TopPageHost"));
    host->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QWidget(host);
    bar->setObjectName(QStringLiteral("TopBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(12, 8, 12, 0);
    QToolButton* back = iconButton(QStringLiteral("arrow_back"), 22, bar);
    back->setObjectName(QStringLiteral("BackButton"));
    back->setToolTip(localizedText(QStringLiteral("Zurück")));
    QObject::connect(back, &QToolButton::clicked, host, onBack);
    barLayout->addWidget(back);
    barLayout->addStretch(1);
    layout->addWidget(bar);
    // The layout makes the page a direct child of the host. closePage, currentPage and refresh
    // rely on this to get from one to the other.
    layout->addWidget(page, 1);
    return host;
}

} // namespace

AppShell::AppShell(AppDatabase& store, Callbacks callbacks, QWidget* parent)
    : AppShell(store, std::move(callbacks), shellDestinations(), parent)
{
}

// The order matters: the top bar, the drawer and the journal lock must exist before the
// connections and refreshChrome() that use them, and the cover is set before the first page is
// shown.
AppShell::AppShell(AppDatabase& store, Callbacks callbacks, QList<Destination> destinations, QWidget* parent)
    : QWidget(parent), m_store(store), m_callbacks(std::move(callbacks)), m_destinations(std::move(destinations))
{
    setObjectName(QStringLiteral("AppShell"));
    setFocusPolicy(Qt::StrongFocus);
    // One empty slot per destination; destinationPage() fills a slot when its page is first
    // needed.
    m_destinationPages.fill(nullptr, m_destinations.size());

    m_layers = new QStackedLayout(this);
    m_layers->setContentsMargins(0, 0, 0, 0);

    m_body = new QWidget(this);
    auto* bodyLayout = new QHBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);
    m_sideNavigation = new NavigationPanel(m_destinations, m_body);
    bodyLayout->addWidget(m_sideNavigation);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTopBar());
    m_pageArea = new QWidget(m_body);
    auto* pageAreaLayout = new QVBoxLayout(m_pageArea);
    pageAreaLayout->setContentsMargins(0, 0, 0, 0);
    m_pages = new PageStack(m_pageArea);
    pageAreaLayout->addWidget(m_pages);
    column->addWidget(m_pageArea, 1);
    bodyLayout->addLayout(column, 1);
    m_layers->addWidget(m_body);

    // Belongs to the page area but to no layout: it floats above the pages, and placeOverlays()
    // puts it in its corner.
    m_addPerson = new IconTextButton(QStringLiteral("person_add"), QStringLiteral("Person hinzufügen"), m_pageArea);
    m_addPerson->setObjectName(QStringLiteral("Fab"));
    m_addPerson->hide();
    connect(m_addPerson, &QPushButton::clicked, this, guarded(this, [this] { openPersonDialog(); }));

    m_drawer = new NavigationDrawer(new NavigationPanel(m_destinations), this);

    // A child of the shell outside the layered layout, so that it can cover the body, the pages on
    // top and the drawer at once.
    m_lockCover = new QWidget(this);
    m_lockCover->setObjectName(QStringLiteral("LockCover"));
    m_lockCover->setAttribute(Qt::WA_StyledBackground);
    auto* coverLayout = new QVBoxLayout(m_lockCover);
    QLabel* lock = iconLabel(QStringLiteral("lock"), 56, m_lockCover);
    lock->setObjectName(QStringLiteral("LockCoverIcon"));
    coverLayout->addWidget(lock, 0, Qt::AlignCenter);
    m_lockCover->hide();

    for (NavigationPanel* navigation : {m_sideNavigation, m_drawer->panel()})
        connect(navigation, &NavigationPanel::chosen, this, guarded(this, [this](int index) { showDestination(index); }));

    // With an interval of 0 the timer fires on the next turn of the event loop, so several changes
    // in a row lead to one refresh.
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(0);
    connect(m_refreshTimer, &QTimer::timeout, this, guarded(this, [this] { refresh(); }));
    connect(&m_store, &AppDatabase::revisionChanged, this, &AppShell::scheduleRefresh);
    connect(&AppLanguage::instance(), &AppLanguage::changed, this, &AppShell::scheduleRefresh);

    m_journalLock = new JournalLock(*this);
    connect(m_lockButton, &QToolButton::clicked, m_journalLock, &JournalLock::lockNow);

    buildShortcuts();
    installTopBarWidgets(*this);
    installStartTasks(*this);

    // With a PIN set nothing of the journal shows before it is entered.
    setLocked(readPinLock(m_store).state != PinLock::State::None);

    resize(1180, 780);
    // A widget that is still hidden gets its resize event only when it is shown, so the mode is
    // worked out here for the size just set.
    updateLayoutMode();
    refreshChrome();
    showDestination(0);
}

// First climbs the parents of the widget, which finds the shell for anything inside it. Failing
// that, it climbs from window to window up to the outermost and searches that one downwards. Null
// in gives null out, and so does a window without a shell.
AppShell* AppShell::of(const QWidget* widget)
{
    for (const QWidget* current = widget; current; current = current->parentWidget()) {
        if (auto* shell = qobject_cast<AppShell*>(const_cast<QWidget*>(current)))
            return shell;
    }
    // A dialog's parent is the main window, which holds the shell further down.
    QWidget* window = widget ? widget->window() : nullptr;
    while (window && window->parentWidget())
        window = window->parentWidget()->window();
    return window ? window->findChild<AppShell*>() : nullptr;
}

// ---- Building ----

QWidget* AppShell::buildTopBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("TopBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setFixedHeight(64);
    m_topBarLayout = new QHBoxLayout(bar);
    m_topBarLayout->setContentsMargins(16, 10, 16, 10);
    m_topBarLayout->setSpacing(10);

    m_menuButton = iconButton(QStringLiteral("menu"), 24, bar);
    m_menuButton->setObjectName(QStringLiteral("MenuButton"));
    // The drawer does not exist yet when the top bar is built; the member is read at the click.
    connect(m_menuButton, &QToolButton::clicked, this, [this] { m_drawer->open(); });
    m_topBarLayout->addWidget(m_menuButton);

    m_title = new TitleLabel(bar);
    m_title->setObjectName(QStringLiteral("TopBarTitle"));
    // With the Ignored policy the title takes whatever width is left over, regardless of its size
    // hint.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_topBarLayout->addWidget(m_title, 1);

    m_search = new QLineEdit(bar);
    m_search->setObjectName(QStringLiteral("SearchBox"));
    m_search->addAction(materialIcon(QStringLiteral("search"), IconTone::Muted), QLineEdit::LeadingPosition);
    m_search->setClearButtonEnabled(false);
    // Typing only: clearing the box from code must not count as a search.
    connect(m_search, &QLineEdit::textEdited, this, guarded(this, [this](const QString& text) { handleSearch(text); }));
    m_topBarLayout->addWidget(m_search);

    m_privacyButton = iconButton(QStringLiteral("visibility"), 22, bar);
    m_privacyButton->setObjectName(QStringLiteral("PrivacyButton"));
    connect(m_privacyButton, &QToolButton::clicked, this, &AppShell::togglePrivacyMode);
    m_topBarLayout->addWidget(m_privacyButton);

    m_lockButton = iconButton(QStringLiteral("lock"), 22, bar);
    m_lockButton->setObjectName(QStringLiteral("LockButton"));
    // Stays hidden until refreshChrome() finds that locking is available.
    m_lockButton->hide();
    m_topBarLayout->addWidget(m_lockButton);
    return bar;
}

void AppShell::buildShortcuts()
{
    // Window-wide while the shell itself is shown; pages on top and dialogs have their own keys.
    const auto whenShellShown = [this](void (AppShell::*action)()) {
        return guarded(this, [this, action] {
            if (m_topPages.isEmpty() && !isLocked())
                (this->*action)();
        });
    };
    auto* privacy = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), this);
    privacy->setContext(Qt::WindowShortcut);
    connect(privacy, &QShortcut::activated, this, whenShellShown(&AppShell::togglePrivacyMode));
    auto* palette = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), this);
    palette->setContext(Qt::WindowShortcut);
    connect(palette, &QShortcut::activated, this, whenShellShown(&AppShell::openCommandPalette));
}

// Inserts before the privacy button, so widgets stand in the order in which they were added.
// `refresh` may be empty; otherwise refreshChrome() calls it each time.
void AppShell::addTopBarWidget(QWidget* widget, std::function<void()> refresh)
{
    m_topBarLayout->insertWidget(m_topBarLayout->indexOf(m_privacyButton), widget);
    m_topBarWidgets.append({widget, std::move(refresh)});
}

// ---- Layout ----

void AppShell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateLayoutMode();
    placeOverlays();
}

void AppShell::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Key presses need a focus widget inside the shell; one that already has the focus keeps it.
    if (!focusWidget())
        setFocus();
}

// Below narrowWidth the menu button and the drawer stand in for the side navigation. At exactly
// narrowWidth the side navigation shows, and an open drawer is closed since it would offer the
// same entries twice.
void AppShell::updateLayoutMode()
{
    m_narrow = width() < narrowWidth;
    m_sideNavigation->setVisible(!m_narrow);
    m_menuButton->setVisible(m_narrow);
    m_search->setFixedWidth(m_narrow ? 160 : 300);
    if (!m_narrow)
        m_drawer->close();
}

void AppShell::placeOverlays()
{
    if (m_drawer->isVisible())
        m_drawer->fit();
    m_lockCover->setGeometry(rect());
    // The caption changes with the language, so the size is taken anew before the position is
    // worked out from it.
    m_addPerson->adjustSize();
    // Keeps 28 pixels to the right and bottom edges: a button of 180 by 48 in an area of 900 by
    // 700 goes to 692, 624.
    m_addPerson->move(m_pageArea->width() - m_addPerson->width() - 28, m_pageArea->height() - m_addPerson->height() - 28);
}

QWidget* AppShell::sideNavigation() const
{
    return m_sideNavigation;
}

// ---- Navigation ----

Page* AppShell::destinationPage(int index)
{
    // A reference to the slot, so the assignment below stores the page for later calls. If
    // createPage throws, the slot stays null and the next call tries again. The index must be
    // valid; showDestination checks it.
    Page*& page = m_destinationPages[index];
    if (!page) {
        page = m_destinations.at(index).createPage(*this);
        m_pages->addWidget(page);
    }
    return page;
}

void AppShell::showDestination(int index)
{
    if (index < 0 || index >= m_destinations.size())
        return;
    // Made first: a page that cannot be made leaves the shell as it was.
    Page* page = destinationPage(index);
    const bool changed = index != m_selectedIndex;
    m_selectedIndex = index;
    for (NavigationPanel* navigation : {m_sideNavigation, m_drawer->panel()})
        navigation->setSelected(index);
    m_drawer->close();
    m_pages->setCurrentWidget(page);
    // Under an open page on top the reload is left out; closePage() does it when the destination
    // comes into view again.
    if (page->isStale() && m_topPages.isEmpty())
        page->reload();
    m_addPerson->setVisible(index == peopleIndex);
    placeOverlays();
    // Choosing the current destination again still closes the drawer and reloads a stale page, but
    // sends no signal.
    if (changed)
        emit destinationChanged(index);
}

// The page on top wins over the selected destination. Null if the selected index has no page yet.
Page* AppShell::currentPage() const
{
    if (!m_topPages.isEmpty())
        return m_topPages.last()->findChild<Page*>(QString(), Qt::FindDirectChildrenOnly);
    return m_destinationPages.value(m_selectedIndex);
}

void AppShell::openPage(Page* page)
{
    // The back button and the page's own closeRequested lead to the same closePage(), which copes
    // with being called twice.
    QWidget* host = topPageHost(page, [this, page] { closePage(page); });
    connect(page, &Page::closeRequested, this, [this, page] { closePage(page); });
    m_topPages.append(host);
    m_layers->addWidget(host);
    m_layers->setCurrentWidget(host);
    page->reload();
}

// Pages that are not open on top, or have already been closed, are ignored. The page need not be
// the uppermost one: the last of those remaining is shown, or the body if none is left.
void AppShell::closePage(Page* page)
{
    QWidget* host = page ? page->parentWidget() : nullptr;
    if (!host || !m_topPages.contains(host))
        return;
    m_topPages.removeOne(host);
    m_layers->removeWidget(host);
    // Deletion waits for the event loop, because this call usually comes from a signal of the page
    // or of the back button inside the host.
    host->deleteLater();
    m_layers->setCurrentWidget(m_topPages.isEmpty() ? m_body : m_topPages.last());
    if (Page* visible = currentPage(); visible && visible->isStale())
        visible->reload();
}

// ---- State ----

void AppShell::setPrivacyMode(bool enabled)
{
    if (enabled == m_privacyMode)
        return;
    m_privacyMode = enabled;
    refreshChrome();
    scheduleRefresh();
    emit privacyModeChanged(enabled);
}

void AppShell::setDemoMode(bool enabled)
{
    // The store goes first: if it throws, the flag and the display stay as they were.
    m_store.useDemoMode(enabled);
    m_demoMode = enabled;
    refreshChrome();
    scheduleRefresh();
}

void AppShell::changeThemeMode(ThemeMode mode)
{
    if (m_callbacks.onThemeModeChanged)
        m_callbacks.onThemeModeChanged(mode);
}

// With a callback set, the language is its business alone; without one it is set here, and the
// changed signal then schedules the refresh.
void AppShell::changeLanguage(const QString& code)
{
    if (m_callbacks.onLanguageChanged)
        m_callbacks.onLanguageChanged(code);
    else
        AppLanguage::instance().setCode(code);
}

QString AppShell::title() const
{
    // The cast holds because buildTopBar() makes m_title a TitleLabel. The label's own text()
    // would be empty, as the title is kept outside QLabel.
    return static_cast<TitleLabel*>(m_title)->fullText();
}

void AppShell::setLocked(bool locked)
{
    // Takes the size here too, since a cover shown between two resizes must already fill the
    // shell. Raising puts it above siblings created or raised after it.
    m_lockCover->setGeometry(rect());
    m_lockCover->setVisible(locked);
    if (locked)
        m_lockCover->raise();
}

bool AppShell::isLocked() const
{
    // isVisible() would be false as long as the shell itself is not shown, and a locked shell
    // would pass for an open one during the start. isHidden() looks at the cover's own state only.
    return !m_lockCover->isHidden();
}

// ---- Refresh ----

bool AppShell::isLoading() const
{
    // A refresh that is due but has not run has started no loader yet, so it has to count as
    // loading.
    if (m_refreshTimer->isActive())
        return true;
    const QList<StoreLoader*> loaders = findChildren<StoreLoader*>();
    // What the user sees once the shell is shown (the start gate asks while it is not yet).
    return std::ranges::any_of(loaders, [this](const StoreLoader* loader) {
        // Loaders of pages that are not in view do not count.
        return loader->isLoading() && loader->owner()->isVisibleTo(this);
    });
}

void AppShell::scheduleRefresh()
{
    m_refreshTimer->start();
}

// Only the visible page reads its data now. With a page on top, the selected destination beneath
// it is marked stale as well, and closePage() or showDestination() reloads it later.
void AppShell::refresh()
{
    refreshChrome();
    Page* visible = currentPage();
    for (Page* page : std::as_const(m_destinationPages)) {
        if (page && page != visible)
            page->markStale();
    }
    for (QWidget* host : std::as_const(m_topPages)) {
        if (auto* page = host->findChild<Page*>(QString(), Qt::FindDirectChildrenOnly); page && page != visible)
            page->markStale();
    }
    if (visible)
        visible->reload();
}

void AppShell::refreshChrome()
{
    // Privacy mode also hides the name of the application behind a neutral title.
    static_cast<TitleLabel*>(m_title)->setFullText(m_privacyMode ? localizedText(QStringLiteral("Workspace")) : applicationTitle());
    m_search->setPlaceholderText(localizedText(QStringLiteral("Suchen \u2026")));
    m_privacyButton->setText(m_privacyMode ? QStringLiteral("visibility_off") : QStringLiteral("visibility"));
    m_privacyButton->setToolTip(localizedText(QStringLiteral("Privacy Mode (Strg+Umschalt+P)")));
    // Comes before the lock button, whose visibility depends on the state read here.
    m_journalLock->refresh();
    m_lockButton->setVisible(m_journalLock->isAvailable());
    m_lockButton->setToolTip(localizedText(QStringLiteral("Jetzt sperren (Strg+L)")));
    m_lockButton->setAccessibleName(m_lockButton->toolTip());
    m_menuButton->setToolTip(localizedText(QStringLiteral("Navigation")));
    m_addPerson->setText(localizedText(QStringLiteral("Person hinzufügen")));
    for (NavigationPanel* navigation : {m_sideNavigation, m_drawer->panel()}) {
        navigation->setDemoMode(m_demoMode);
        navigation->retranslate();
    }
    for (const TopBarWidget& entry : std::as_const(m_topBarWidgets)) {
        if (entry.widget && entry.refresh)
            runStoreAction(this, entry.refresh, reloadFailedPrefix);
    }
    // The new caption may have changed the width of the floating button, so it is placed again.
    placeOverlays();
}

// ---- Search, palette, new person ----

void AppShell::handleSearch(const QString& text)
{
    const QString code = text.trimmed().toLower();
    if (code != storeTestModeOn && code != storeTestModeOff) {
        m_searchQuery = text;
        showDestination(peopleIndex);
        scheduleRefresh();
        return;
    }
    const bool enable = code == storeTestModeOn;
    // The store action may outlive the shell, so no member is touched afterwards until this
    // pointer has been checked.
    QPointer<AppShell> self(this);
    if (!runStoreAction(this, [this, enable] { m_store.setStoreCheat(enable); }) || !self)
        return;
    m_search->clear();
    // Each keystroke before the last was handled as a search, so the query still holds the code
    // without its final letter and would filter the list.
    m_searchQuery.clear();
    scheduleRefresh();
    showNotice(this, enable ? QStringLiteral("Testmodus aktiv: Store-Items sind temporär kostenlos.")
                            : QStringLiteral("Testmodus beendet: ursprünglicher Store-Besitz wurde wiederhergestellt."));
}

void AppShell::openCommandPalette()
{
    // The shell can be destroyed while the dialog is open. A dialog closed without a choice gives
    // no key.
    QPointer<AppShell> self(this);
    const auto key = askCommandPalette(this, m_journalLock->isAvailable());
    if (!self || !key)
        return;
    runPaletteAction(*key);
}

// Keys that match none of the branches do nothing.
void AppShell::runPaletteAction(const QString& key)
{
    if (key == QStringLiteral("person"))
        openPersonDialog();
    else if (key == QStringLiteral("lorvane"))
        showDestination(lorvaneIndex);
    else if (key == QStringLiteral("backup"))
        showDestination(backupIndex);
    else if (key == QStringLiteral("privacy"))
        togglePrivacyMode();
    else if (key == QStringLiteral("settings"))
        showDestination(settingsIndex);
    else if (key == QStringLiteral("lock"))
        m_journalLock->lockNow();
}

void AppShell::openPersonDialog()
{
    runNewPersonDialog(*this);
}

// ---- Start tasks ----

void AppShell::applyStoredThemeMode()
{
    changeThemeMode(themeModeFromSetting(m_store.setting(QStringLiteral("theme_mode"))));
}

void AppShell::showOnboarding()
{
    // The reference is taken before the dialog opens, so the setting can be written without going
    // through the shell, which may be gone by then.
    AppDatabase& store = m_store;
    if (store.setting(QStringLiteral("onboarding_complete")) == QStringLiteral("true"))
        return;
    QPointer<AppShell> self(this);
    const bool initialise = askOnboarding(this);
    // Written whatever the answer was, so the question comes once and not at every start.
    store.setSetting(QStringLiteral("onboarding_complete"), QStringLiteral("true"));
    if (initialise && self)
        showDestination(peopleIndex);
}

void AppShell::addStartTask(const QString& name, std::function<bool()> task)
{
    // Wraps a task that answers by its return value as one that answers through `next`, so that
    // runNextStartTask() knows one kind only.
    addAsyncStartTask(name, [task = std::move(task)](const std::function<void(bool)>& next) { next(task()); });
}

void AppShell::addAsyncStartTask(const QString& name, std::function<void(std::function<void(bool)>)> task)
{
    m_startTasks.append({name, std::move(task)});
}

// Runs once; later calls have no effect. Building pages ahead is only queued here, so it begins
// after this call has returned to the event loop.
void AppShell::postStart()
{
    if (m_startTasksStarted)
        return;
    m_startTasksStarted = true;
    m_startTasksRunning = true;
    m_nextStartTask = 0;
    runNextStartTask();
    QTimer::singleShot(0, this, &AppShell::buildPagesAhead);
}

// The destinations not shown yet are built one per turn of the event loop, so that the first
// switch to one only shows it (building and styling the largest takes longer than a frame).
// They still read their data only when shown.
void AppShell::buildPagesAhead()
{
    // The first empty slot is next, so pages built meanwhile by showDestination() are not made
    // twice. When no slot is empty the chain ends.
    const auto missing = std::ranges::find(m_destinationPages, nullptr);
    if (missing == m_destinationPages.end())
        return;
    try {
        destinationPage(int(missing - m_destinationPages.begin()));
    } catch (const LorvaneError&) {
        // The page is made again, and its failure shown, when it is opened.
        return;
    }
    QTimer::singleShot(0, this, &AppShell::buildPagesAhead);
}

// Starts one task and returns; its answer starts the next. If the second of three tasks answers
// false, the third never runs and the sequence ends as not completed.
void AppShell::runNextStartTask()
{
    if (m_nextStartTask >= m_startTasks.size()) {
        finishStartTasks(true);
        return;
    }
    // A copy, so that the callable stays alive even if the task destroys the shell or the list
    // grows meanwhile. The index moves on before the run, because a task may answer at once and
    // call this method again from within.
    const StartTask task = m_startTasks.at(m_nextStartTask++);
    emit startTaskStarted(task.name);
    QPointer<AppShell> self(this);
    // Shared, since a task may copy `next` and call it long after this method has returned.
    auto answered = std::make_shared<bool>(false);
    const auto next = [self, answered](bool goOn) {
        // Each task answers once; a shell that is gone ends the sequence quietly.
        if (*answered || !self)
            return;
        *answered = true;
        if (goOn)
            self->runNextStartTask();
        else
            self->finishStartTasks(false);
    };
    // A task that throws counts as having answered, so a late call of `next` has no effect. The
    // notice is shown only if the shell still exists.
    try {
        task.run(next);
    } catch (const LorvaneError& error) {
        *answered = true;
        if (self) {
            showNotice(this, error.message());
            finishStartTasks(false);
        }
    } catch (const std::exception& error) {
        *answered = true;
        if (self) {
            showNotice(this, QString::fromUtf8(error.what()));
            finishStartTasks(false);
        }
    }
}

void AppShell::finishStartTasks(bool completed)
{
    // Makes sure startTasksFinished is sent once per sequence.
    if (!m_startTasksRunning)
        return;
    m_startTasksRunning = false;
    emit startTasksFinished(completed);
}

} // namespace lorvane
