#pragma once

#include "app/page.h"
#include "data/people/person_row.h"

#include <QList>
#include <QMap>
#include <functional>

class QAbstractButton;
class QStackedWidget;
class QToolButton;

namespace lorvane {

class AppShell;
class PageTabBar;
class PersonOverviewTab;
class PersonRatingsTab;

// The full page of one person, opened on top of the shell: title bar with profile edit and the
// favourite star, and the tabs "Übersicht", "Bewertungen", "Timeline", then "Persönliche Insider"
// and "Negative Ereignisse" while their settings are on.
//
// The page keeps its own copy of the person row, taken when it opens and changed only by its
// own actions (favourite, picture, profile edit). The tabs read the store again on every
// reload; only the visible tab reloads at once, the others when they are shown next.
class PersonDetailPage : public Page {
    Q_OBJECT

public:
    // The tabs after overview and ratings; insiders and negative events follow their switches.
    enum class FeatureTab { Timeline, PersonalInsiders, NegativeEvents };

    PersonDetailPage(AppShell& shell, Person person);

    const Person& person() const { return m_person; }

    // The user's actions (the title bar's and the overview's buttons run these).
    void editProfile();
    void toggleFavorite();
    void choosePicture();
    void editTags();

    // For tests and pictures.
    PageTabBar* tabBar() const { return m_tabBar; }
    QStringList tabTitles() const;
    void showTab(int index);
    PersonOverviewTab* overview() const { return m_overview; }
    PersonRatingsTab* ratings() const { return m_ratings; }
    QWidget* tab(int index) const;
    QAbstractButton* favoriteButton() const { return m_favorite; }

protected:
    void load() override;

private:
    struct Tab {
        QString title;  // German
        QWidget* widget = nullptr;
        std::function<void()> reload;
        bool stale = true;
    };

    // The tabs the two settings ask for; made anew only when the switches change.
    void syncTabs(bool insiders, bool negativeEvents);
    Tab featureTab(FeatureTab tab);
    void showCurrentTab();
    void refreshTitleBar();

    AppShell& m_shell;
    Person m_person;

    PageTabBar* m_tabBar = nullptr;
    QStackedWidget* m_stack = nullptr;
    QToolButton* m_edit = nullptr;
    QAbstractButton* m_favorite = nullptr;
    PersonOverviewTab* m_overview = nullptr;
    PersonRatingsTab* m_ratings = nullptr;
    QList<Tab> m_tabs;
    std::optional<std::pair<bool, bool>> m_switches;
};

} // namespace lorvane
