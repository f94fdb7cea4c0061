#pragma once

#include "app/page.h"
#include "data/people/people_filter.h"
#include "data/people/person_row.h"

#include <QList>
#include <optional>

class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;

namespace lorvane {

class AppShell;
class ChoiceBox;
class Empty;
class IconTextButton;
class PeopleCardDelegate;
class PeopleListModel;
class SearchHitDelegate;
class SearchHitModel;

// "Personen": the active persons filtered and sorted in memory, saved filters, quick edit and
// the move to the trash with undo; while the shell's search text is not blank, the global
// search results instead.
//
// The person list is read once per store revision and kept: typing in the search box, privacy
// mode and filter changes work on that copy and reset the list model once.
class PeoplePage : public Page {
    Q_OBJECT

public:
    explicit PeoplePage(AppShell& shell);

    const PeopleFilterConfig& filter() const { return m_filter; }
    // Takes over a filter (all eight members) and shows the list it gives.
    void setFilter(const PeopleFilterConfig& filter);

    // For tests and pictures.
    PeopleListModel* peopleModel() const { return m_people; }
    SearchHitModel* searchModel() const { return m_hits; }
    QListView* peopleView() const { return m_peopleView; }
    QListView* searchView() const { return m_searchView; }
    bool isShowingSearch() const { return m_searching; }
    QString headerText() const;

protected:
    void load() override;

private:
    QWidget* buildHeader();
    QWidget* buildToolbar();
    QWidget* listCard(QListView* view);
    static void fitCard(QListView* view, int lineHeight);

    // The list of every active person, read again (off the UI thread) only when the store
    // changed since the last read; then the given rows, filtered and sorted.
    void showList();
    void setRows(const QList<Person>& shown);
    void showListFrame();
    // The hits of the global search, read again when the text or the store changed.
    void showSearch(const QString& query);
    void showHits();
    void retranslate();
    void updateHeader();

    void openFilterSheet();
    void saveCurrentFilter();
    void openSavedFilters();
    void resetFilter();
    void quickEdit(const Person& person);
    void moveToTrash(const Person& person);
    void openPerson(const Person& person);
    void openSearchHit(int row);

    AppShell& m_shell;
    PeopleFilterConfig m_filter;

    PeopleListModel* m_people = nullptr;
    PeopleCardDelegate* m_peopleDelegate = nullptr;
    SearchHitModel* m_hits = nullptr;
    SearchHitDelegate* m_hitDelegate = nullptr;

    QWidget* m_header = nullptr;
    QLabel* m_shownLabel = nullptr;
    QLabel* m_totalLabel = nullptr;
    QWidget* m_toolbar = nullptr;
    IconTextButton* m_filterButton = nullptr;
    ChoiceBox* m_sort = nullptr;
    IconTextButton* m_saveButton = nullptr;
    IconTextButton* m_savedButton = nullptr;
    IconTextButton* m_resetButton = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_peopleCard = nullptr;
    QWidget* m_searchCard = nullptr;
    QWidget* m_nothingShown = nullptr;
    Empty* m_noPersons = nullptr;
    Empty* m_noHits = nullptr;
    QListView* m_peopleView = nullptr;
    QListView* m_searchView = nullptr;

    QList<Person> m_persons;
    std::optional<int> m_personsRevision;
    // What the list model shows, so a reload that changes none of it keeps the model as it is.
    struct ListState {
        int revision = -1;
        PeopleFilterConfig filter;
        bool privacy = false;
        bool operator==(const ListState&) const = default;
    };
    std::optional<ListState> m_listState;
    ListState listState() const;
    struct SearchState {
        int revision = -1;
        QString query;
        bool operator==(const SearchState&) const = default;
    };
    std::optional<SearchState> m_searchState;
    bool m_searching = false;
};

} // namespace lorvane
