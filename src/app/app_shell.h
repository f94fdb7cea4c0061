#pragma once

#include "app/theme.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QStackedWidget;
class QTimer;
class QToolButton;
class QHBoxLayout;

namespace lorvane {

class AppDatabase;
class AppShell;
class IconTextButton;
class JournalLock;
class NavigationDrawer;
class NavigationPanel;
class Page;

// One entry of the navigation: its German label, its icon and how its page is made.
struct Destination {
    QString label;
    QString icon;
    std::function<Page*(AppShell&)> createPage;
};

// The main window's content: top bar (title, search box, status widgets, privacy switch), the
// navigation (a side column from 760 px width, a drawer below), the destination pages, pages
// opened on top, keyboard shortcuts, the command palette and the start tasks.
//
// Pages are reloaded, never polled: after each change of the store, the language or the shell's
// state the visible page reloads (bursts of changes coalesce into one reload) and every other
// page is marked stale and reloads when it is shown next.
class AppShell : public QWidget {
    Q_OBJECT

public:
    static constexpr int narrowWidth = 760;
    static constexpr int destinationCount = 10;
    static constexpr int peopleIndex = 1;
    static constexpr int lorvaneIndex = 4;
    static constexpr int backupIndex = 8;
    static constexpr int settingsIndex = 9;

    // What the application root hands the shell (and the shell the settings page).
    struct Callbacks {
        std::function<void(ThemeMode)> onThemeModeChanged;
        std::function<void(const QString&)> onLanguageChanged;
    };

    // A shell with the program's destinations (shell_registry.cpp).
    AppShell(AppDatabase& store, Callbacks callbacks, QWidget* parent = nullptr);
    AppShell(AppDatabase& store, Callbacks callbacks, QList<Destination> destinations, QWidget* parent = nullptr);

    // The shell a widget (or a dialog opened from it) belongs to; null outside a shell.
    static AppShell* of(const QWidget* widget);

    AppDatabase& store() const { return m_store; }

    // ---- Navigation ----
    int selectedIndex() const { return m_selectedIndex; }
    void showDestination(int index);
    // The page of a destination, made on first request.
    Page* destinationPage(int index);
    // The page the user sees: the topmost page opened on top, else the destination's page.
    Page* currentPage() const;
    bool isNarrow() const { return m_narrow; }
    NavigationDrawer* drawer() const { return m_drawer; }

    // Pages on top of the shell (person detail, rewards, trash, ...): the shell owns the page,
    // shows it with a back button above everything else and reloads it like the others.
    void openPage(Page* page);
    void closePage(Page* page);
    int topPageCount() const { return static_cast<int>(m_topPages.size()); }

    // ---- State handed to the pages ----
    bool privacyMode() const { return m_privacyMode; }
    void setPrivacyMode(bool enabled);
    void togglePrivacyMode() { setPrivacyMode(!m_privacyMode); }
    bool demoMode() const { return m_demoMode; }
    // Switches the store to the demo database or back (may throw the store's errors).
    void setDemoMode(bool enabled);
    const QString& searchQuery() const { return m_searchQuery; }
    // For the settings page: they run the root's callbacks after the setting is stored.
    void changeThemeMode(ThemeMode mode);
    void changeLanguage(const QString& code);

    // ---- Actions ----
    void handleSearch(const QString& text);
    void openCommandPalette();
    void openPersonDialog();
    void showOnboarding();
    void applyStoredThemeMode();

    // ---- Start tasks ----
    // Tasks run once, strictly in the order they were added, each awaited before the next.
    // A synchronous task returns false to end the sequence; an asynchronous one calls
    // next(false). A task that throws ends the sequence and its message is shown as a notice.
    void addStartTask(const QString& name, std::function<bool()> task);
    void addAsyncStartTask(const QString& name, std::function<void(std::function<void(bool)> next)> task);
    void postStart();

    // ---- Top bar ----
    // Adds a widget to the top bar between the search box and the privacy button (in the order
    // of the calls); refresh runs whenever the shell refreshes (store, language, privacy).
    void addTopBarWidget(QWidget* widget, std::function<void()> refresh = {});

    // ---- PIN lock ----
    // Covers everything the shell shows while the journal is locked.
    void setLocked(bool locked);
    bool isLocked() const;
    // Locking while the journal is open: lock now, after a time without input, on minimising.
    JournalLock& journalLock() const { return *m_journalLock; }

    // A reload waits to run, or something the user sees (a page, a top-bar widget) waits for
    // its data.
    bool isLoading() const;

    // For tests and pictures of the window.
    QString title() const;
    QLineEdit* searchBox() const { return m_search; }
    QToolButton* privacyButton() const { return m_privacyButton; }
    QToolButton* lockButton() const { return m_lockButton; }
    QWidget* sideNavigation() const;
    IconTextButton* addPersonButton() const { return m_addPerson; }

signals:
    void startTaskStarted(const QString& name);
    void startTasksFinished(bool completed);
    void privacyModeChanged(bool enabled);
    void destinationChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct StartTask {
        QString name;
        std::function<void(std::function<void(bool)>)> run;
    };
    struct TopBarWidget {
        QPointer<QWidget> widget;
        std::function<void()> refresh;
    };

    QWidget* buildTopBar();
    void buildShortcuts();
    void updateLayoutMode();
    void placeOverlays();
    void scheduleRefresh();
    void refresh();
    void refreshChrome();
    void runPaletteAction(const QString& key);
    void runNextStartTask();
    void finishStartTasks(bool completed);
    void buildPagesAhead();

    AppDatabase& m_store;
    Callbacks m_callbacks;
    QList<Destination> m_destinations;
    QVector<Page*> m_destinationPages;

    QStackedLayout* m_layers = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_pageArea = nullptr;
    QStackedWidget* m_pages = nullptr;
    NavigationPanel* m_sideNavigation = nullptr;
    NavigationDrawer* m_drawer = nullptr;
    QLabel* m_title = nullptr;
    QToolButton* m_menuButton = nullptr;
    QLineEdit* m_search = nullptr;
    QHBoxLayout* m_topBarLayout = nullptr;
    QToolButton* m_privacyButton = nullptr;
    QToolButton* m_lockButton = nullptr;
    IconTextButton* m_addPerson = nullptr;
    QWidget* m_lockCover = nullptr;
    JournalLock* m_journalLock = nullptr;
    QList<QWidget*> m_topPages;
    QList<TopBarWidget> m_topBarWidgets;
    QTimer* m_refreshTimer = nullptr;

    int m_selectedIndex = 0;
    bool m_privacyMode = false;
    bool m_demoMode = false;
    bool m_narrow = false;
    QString m_searchQuery;

    QList<StartTask> m_startTasks;
    int m_nextStartTask = 0;
    bool m_startTasksRunning = false;
    bool m_startTasksStarted = false;
};

} // namespace lorvane
