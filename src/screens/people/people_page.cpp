/*
 * Shows the persons as a filtered, sorted card list, or the hits of the shell's search text in
 * place of it. load() picks one of the two modes, and a stack shows the list, the hits or one of
 * the empty states. Both modes remember what their rows were made from (store revision plus filter
 * and privacy, or plus query) and refill their model only when that differs. Filter changes from
 * the toolbar and the dialogs go through setFilter(). Work that reads or writes the store on a
 * user action runs in runStoreAction(), and after each dialog the page checks that it still
 * exists.
 */
#include "screens/people/people_page.h"

#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/icons.h"
#include "app/journal_text.h"
#include "app/localization.h"
#include "app/notices.h"
#include "app/store_action.h"
#include "data/app_database.h"
#include "screens/widgets/choice_box.h"
#include "screens/widgets/flow_layout.h"
#include "screens/people/people_card_delegate.h"
#include "screens/people/people_filter_sheet.h"
#include "screens/people/people_list_model.h"
#include "screens/people/person_detail_page.h"
#include "screens/people/person_editor_dialog.h"
#include "screens/people/saved_filter_dialogs.h"
#include "screens/people/search_hit_delegate.h"
#include "screens/people/search_hit_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace lorvane {

namespace {

// The key is stored in the filter's sortMode. The toolbar fills its box in this order and
// retranslate() looks the labels up again by position, so the box must hold exactly these entries.
const QList<std::pair<QString, QString>>& sortChoices()
{
    static const QList<std::pair<QString, QString>> choices = {
        {QStringLiteral("ranking"), QStringLiteral("Nach Bewertung")},
        {QStringLiteral("favorites"), QStringLiteral("Favoriten zuerst")},
        {QStringLiteral("newest"), QStringLiteral("Zuletzt angelegt")},
        {QStringLiteral("name"), QStringLiteral("Name A–Z")},
    };
    return choices;
}

// Room below the list for the shell's floating "Person hinzufügen" button.
constexpr int floatingButtonRoom = 76;
// Used by listCard() for the margins and by fitCard() for the height; the two must agree or the
// last line is cut off.
constexpr int cardPadding = 8;

QListView* cardListView(QWidget* parent, const QString& name)
{
    auto* view = new QListView(parent);
    view->setObjectName(name);
    view->setFrameShape(QFrame::NoFrame);
    // Lets the view measure one line and reuse its size for the rest, so delegates used with it
    // must give each row the same height.
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setAttribute(Qt::WA_MacShowFocusRect, false);
    view->viewport()->setAutoFillBackground(false);
    view->setAutoFillBackground(false);
    view->setStyleSheet(QString());
    return view;
}

// Cancelling rejects the dialog and leaves the answer empty, so having an answer at all is the
// confirmation.
bool confirmMoveToTrash(QWidget* parent, const Person& person)
{
    const auto answer = showDialog(parent, [&person](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("MoveToTrashDialog"));
        dialog.setFixedWidth(440);
        dialog.setHeading(QStringLiteral("Profil in den Papierkorb verschieben?"));
        dialog.addText(QStringLiteral("„") + shownPersonLabel(person) + QStringLiteral("“ kann später im Papierkorb wiederhergestellt werden."));
        dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.reject(); });
        dialog.addConfirmButton(QStringLiteral("Verschieben"), [&dialog] { dialog.finish(true); });
    });
    return answer.has_value();
}

} // namespace

// The stack has to exist before the list cards, because listCard() makes its holder a child of it.
// No data is read here: the models stay empty and the header labels blank until load() runs.
PeoplePage::PeoplePage(AppShell& shell)
    : Page(QStringLiteral("Personen"), QStringLiteral("Profile, Notizen und Bewertungen bleiben nur auf diesem Gerät.")),
      m_shell(shell)
{
    setObjectName(QStringLiteral("PeoplePage"));
    bodyLayout()->setContentsMargins(0, 0, 0, floatingButtonRoom);
    bodyLayout()->setSpacing(14);

    m_people = new PeopleListModel(this);
    m_hits = new SearchHitModel(this);

    bodyLayout()->addWidget(buildHeader());
    bodyLayout()->addWidget(buildToolbar());

    m_stack = new QStackedWidget(body());
    m_stack->setObjectName(QStringLiteral("PeopleStack"));

    m_peopleView = cardListView(m_stack, QStringLiteral("PeopleList"));
    m_peopleView->setModel(m_people);
    m_peopleDelegate = new PeopleCardDelegate(m_peopleView);
    m_peopleView->setItemDelegate(m_peopleDelegate);
    m_peopleDelegate->watchHover(m_peopleView);
    m_peopleCard = listCard(m_peopleView);
    m_stack->addWidget(m_peopleCard);

    // A blank page for the case that persons exist but the filter lets none through; the header's
    // count then tells why the list is empty.
    m_nothingShown = new QWidget(m_stack);
    m_stack->addWidget(m_nothingShown);

    m_noPersons = new Empty(QStringLiteral("people"), QStringLiteral("Noch keine Personen angelegt. Starte mit einem Namen."), m_stack);
    m_noPersons->setObjectName(QStringLiteral("NoPersons"));
    m_stack->addWidget(m_noPersons);

    m_searchView = cardListView(m_stack, QStringLiteral("SearchResults"));
    m_searchView->setModel(m_hits);
    m_hitDelegate = new SearchHitDelegate(m_searchView);
    m_searchView->setItemDelegate(m_hitDelegate);
    m_searchView->setMouseTracking(true);
    m_searchCard = listCard(m_searchView);
    m_stack->addWidget(m_searchCard);

    m_noHits = new Empty(QStringLiteral("search_off"), QStringLiteral("Keine passenden Einträge gefunden."), m_stack);
    m_noHits->setObjectName(QStringLiteral("NoSearchHits"));
    m_stack->addWidget(m_noHits);
    bodyLayout()->addWidget(m_stack, 1);

    connect(m_peopleDelegate, &PeopleCardDelegate::openRequested, this,
            guarded(this, [this](const QModelIndex& index) { openPerson(m_people->person(index.row())); }));
    // Opens a person from the keyboard as well; mouse clicks arrive through the delegate, which
    // knows whether a button was hit.
    connect(m_peopleView, &QListView::activated, this,
            guarded(this, [this](const QModelIndex& index) { openPerson(m_people->person(index.row())); }));
    connect(m_peopleDelegate, &PeopleCardDelegate::editRequested, this,
            guarded(this, [this](const QModelIndex& index) { quickEdit(m_people->person(index.row())); }));
    connect(m_peopleDelegate, &PeopleCardDelegate::trashRequested, this,
            guarded(this, [this](const QModelIndex& index) { moveToTrash(m_people->person(index.row())); }));
    connect(m_hitDelegate, &SearchHitDelegate::openRequested, this,
            guarded(this, [this](const QModelIndex& index) { openSearchHit(index.row()); }));
    connect(m_searchView, &QListView::activated, this, guarded(this, [this](const QModelIndex& index) { openSearchHit(index.row()); }));
}

// The labels get no text here; updateHeader() fills them each time the list is shown.
QWidget* PeoplePage::buildHeader()
{
    auto* card = new QFrame(body());
    card->setObjectName(QStringLiteral("PeopleHeader"));
    card->setProperty("card", true);
    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->setSpacing(14);
    QLabel* icon = iconLabel(QStringLiteral("people"), 26, card);
    icon->setProperty("iconTone", QStringLiteral("primary"));
    layout->addWidget(icon);
    m_shownLabel = new QLabel(card);
    m_shownLabel->setObjectName(QStringLiteral("ShownCount"));
    m_shownLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(m_shownLabel, 1);
    m_totalLabel = new QLabel(card);
    m_totalLabel->setObjectName(QStringLiteral("TotalCount"));
    m_totalLabel->setTextFormat(Qt::PlainText);
    m_totalLabel->setProperty("muted", true);
    layout->addWidget(m_totalLabel);
    m_header = card;
    return card;
}

QWidget* PeoplePage::buildToolbar()
{
    m_toolbar = new QWidget(body());
    m_toolbar->setObjectName(QStringLiteral("PeopleToolbar"));
    auto* flow = new FlowLayout(m_toolbar, 8, 8);

    m_filterButton = new IconTextButton(QStringLiteral("tune"), QStringLiteral("Filter"), m_toolbar);
    m_filterButton->setObjectName(QStringLiteral("FilterButton"));
    m_filterButton->setProperty("tonal", true);
    connect(m_filterButton, &QPushButton::clicked, this, guarded(this, [this] { openFilterSheet(); }));
    flow->addWidget(m_filterButton);

    m_sort = new ChoiceBox(m_toolbar);
    m_sort->setObjectName(QStringLiteral("SortChoice"));
    for (const auto& [key, label] : sortChoices())
        m_sort->addItem(localizedText(label), key);
    // activated is sent for a choice by the user only. retranslate() also sets the current index,
    // and with a signal for any index change it would call setFilter() again from within
    // setFilter().
    connect(m_sort, &QComboBox::activated, this, guarded(this, [this](int index) {
        PeopleFilterConfig changed = m_filter;
        changed.sortMode = m_sort->itemData(index).toString();
        setFilter(changed);
    }));
    flow->addWidget(m_sort);

    m_saveButton = new IconTextButton(QStringLiteral("bookmark_add"), QStringLiteral("Speichern"), m_toolbar);
    m_saveButton->setObjectName(QStringLiteral("SaveFilterButton"));
    connect(m_saveButton, &QPushButton::clicked, this, guarded(this, [this] { saveCurrentFilter(); }));
    flow->addWidget(m_saveButton);

    m_savedButton = new IconTextButton(QStringLiteral("bookmarks"), QStringLiteral("Gespeichert"), m_toolbar);
    m_savedButton->setObjectName(QStringLiteral("SavedFiltersButton"));
    connect(m_savedButton, &QPushButton::clicked, this, guarded(this, [this] { openSavedFilters(); }));
    flow->addWidget(m_savedButton);

    m_resetButton = new IconTextButton(QStringLiteral("filter_alt_off"), QStringLiteral("Zurücksetzen"), m_toolbar);
    m_resetButton->setObjectName(QStringLiteral("ResetFilterButton"));
    connect(m_resetButton, &QPushButton::clicked, this, guarded(this, [this] { resetFilter(); }));
    flow->addWidget(m_resetButton);
    return m_toolbar;
}

QWidget* PeoplePage::listCard(QListView* view)
{
    // The card is as high as its lines, up to the space there is; below it the page stays empty.
    auto* holder = new QWidget(m_stack);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    auto* card = new QFrame(holder);
    card->setProperty("card", true);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(2, cardPadding, 2, cardPadding);
    // Adding the view to this layout makes the card its parent, which fitCard() relies on when it
    // takes view->parentWidget().
    layout->addWidget(view);
    // The card takes all the height it may have. Once fitCard()'s maximum is reached, the stretch
    // below it takes the rest and keeps the card at the top.
    column->addWidget(card, 1);
    column->addStretch(0);
    return holder;
}

// Three lines of 76 give 228 + 16 + 2 = 246 pixels. This is a maximum, so a long list is still
// limited by the page and scrolls. The product is computed in 64 bits and capped at Qt's largest
// widget size, so a huge row count cannot overflow int. It must be called after each change of the
// rows, as nothing else adjusts the card.
void PeoplePage::fitCard(QListView* view, int lineHeight)
{
    QWidget* card = view->parentWidget();
    const qint64 height = static_cast<qint64>(view->model()->rowCount()) * lineHeight + 2 * cardPadding + 2;
    card->setMaximumHeight(static_cast<int>(std::min<qint64>(height, QWIDGETSIZE_MAX)));
}

// ---- Loading ----

const QList<Person>& PeoplePage::allPersons()
{
    // The full list is kept until the store's revision changes, so switching filters does not read
    // the store again. The result refers to the page's own list and changes with the next reload;
    // a caller that holds on to it while other code runs needs a copy.
    AppDatabase& store = m_shell.store();
    if (m_personsRevision != store.revision()) {
        // The blank query lists everyone: a search text only narrows what the same rows show.
        m_persons = store.persons();
        // Recorded after the read, so a read that throws leaves the old revision in place and the
        // next call tries again.
        m_personsRevision = store.revision();
    }
    return m_persons;
}

void PeoplePage::load()
{
    const QString query = m_shell.searchQuery();
    // A query of only spaces counts as no search. The flag is set before anything is shown, and
    // setFilter() reads it later to know which mode is on.
    m_searching = !query.trimmed().isEmpty();
    if (m_searching)
        showSearch(query);
    else
        showList();
    retranslate();
}

void PeoplePage::showList()
{
    setTitle(QStringLiteral("Personen"));
    setSubtitle(QStringLiteral("Profile, Notizen und Bewertungen bleiben nur auf diesem Gerät."));
    m_header->show();
    m_toolbar->show();
    // Forgetting the search state makes the next search ask the store again, even for the same
    // text.
    m_searchState.reset();

    // Runs even when the rows turn out to be unchanged: the empty check and updateHeader() below
    // need the full list to be current.
    const QList<Person>& persons = allPersons();
    const ListState state{m_shell.store().revision(), m_filter, m_shell.privacyMode()};
    // Skipping an unchanged refill does more than save time: a reset would clear the view's
    // selection and current line each time the page loads.
    if (m_listState != state) {
        m_people->setRows(filterAndSortPeople(persons, m_filter), state.privacy);
        m_listState = state;
        fitCard(m_peopleView, PeopleCardDelegate::rowHeight);
    }
    // No persons at all shows the invitation to add one. With 5 persons and a filter that matches
    // none, the blank page shows and the header reads "0 von 5 Kontakten angezeigt".
    if (persons.isEmpty())
        m_stack->setCurrentWidget(m_noPersons);
    else if (m_people->rowCount() == 0)
        m_stack->setCurrentWidget(m_nothingShown);
    else
        m_stack->setCurrentWidget(m_peopleCard);
    updateHeader();
}

void PeoplePage::showSearch(const QString& query)
{
    setTitle(QStringLiteral("Suchergebnisse"));
    setSubtitle(QStringLiteral("Durchsucht Personen, Notizen, Timeline und Lorvane."));
    m_header->hide();
    m_toolbar->hide();

    const SearchState state{m_shell.store().revision(), query};
    // The same text at the same revision keeps the hits and the selection. The list's own state is
    // left alone, so ending the search without any change brings the old rows back without a
    // refill.
    if (m_searchState != state) {
        m_hits->setHits(m_shell.store().searchAll(query));
        m_searchState = state;
        fitCard(m_searchView, SearchHitDelegate::rowHeight);
    }
    m_stack->setCurrentWidget(m_hits->rowCount() == 0 ? static_cast<QWidget*>(m_noHits) : m_searchCard);
}

// Counts the full list in m_persons, so allPersons() must have run before. The numbers are put
// into the German text first and the whole line is localized, for example "3 von 12 Kontakten
// angezeigt".
void PeoplePage::updateHeader()
{
    const QString total = QString::number(m_persons.size());
    m_shownLabel->setText(localizedText(QString::number(m_people->rowCount()) + QStringLiteral(" von ") + total
                                        + QStringLiteral(" Kontakten angezeigt")));
    m_totalLabel->setText(localizedText(QStringLiteral("Gesamt: ") + total));
}

QString PeoplePage::headerText() const
{
    return m_shownLabel->text();
}

// Does more than translate: it also brings the toolbar in line with m_filter, so it has to run
// after a filter change as well as after a language switch.
void PeoplePage::retranslate()
{
    const bool active = m_filter.isActive();
    m_filterButton->setText(localizedText(active ? QStringLiteral("Filter aktiv") : QStringLiteral("Filter")));
    m_filterButton->setProperty("primary", active);
    m_filterButton->setProperty("tonal", !active);
    // Style sheet rules that depend on a property are evaluated when a widget is polished. Without
    // this the button would keep its old look after the two properties change.
    m_filterButton->style()->unpolish(m_filterButton);
    m_filterButton->style()->polish(m_filterButton);
    for (int index = 0; index < m_sort->count(); ++index)
        m_sort->setItemText(index, localizedText(sortChoices().at(index).second));
    // A sort key the box does not know shows the first entry; the filter itself keeps its key.
    m_sort->setCurrentIndex(std::max(0, m_sort->findData(m_filter.sortMode)));
    m_saveButton->setText(localizedText(QStringLiteral("Speichern")));
    m_savedButton->setText(localizedText(QStringLiteral("Gespeichert")));
    m_resetButton->setText(localizedText(QStringLiteral("Zurücksetzen")));
    m_resetButton->setVisible(active);
    // New texts and the reset button coming or going change the widths, so the flow layout must
    // drop what it has worked out and arrange the row anew.
    m_toolbar->layout()->invalidate();
    // The models make their texts when painted: a repaint follows the language.
    m_peopleView->viewport()->update();
    m_searchView->viewport()->update();
}

// During a search the filter is only stored. Since it is part of the list state, showList()
// notices the difference and refills the rows when the search ends.
void PeoplePage::setFilter(const PeopleFilterConfig& filter)
{
    m_filter = filter;
    if (m_searching)
        return;
    // The kept rows may be out of date and need the store, which can fail.
    runStoreAction(this, [this] { showList(); });
    retranslate();
}

// ---- Filters ----

void PeoplePage::openFilterSheet()
{
    // The sheet runs its own event loop, in which this page may be deleted; the pointer then turns
    // null and no member may be touched any more.
    QPointer<PeoplePage> self(this);
    QList<Status> statuses;
    // The statuses are read before the sheet opens, so if that fails there is no sheet at all.
    if (!runStoreAction(this, [&] { statuses = m_shell.store().statuses(); }))
        return;
    const auto chosen = askPeopleFilter(this, m_filter, statuses);
    if (!self || !chosen)
        return;
    setFilter(*chosen);
}

void PeoplePage::resetFilter()
{
    setFilter(m_filter.reset());
}

void PeoplePage::saveCurrentFilter()
{
    QPointer<PeoplePage> self(this);
    const auto name = askFilterName(this);
    if (!self || !name)
        return;
    // The notice appears only when the filter was stored and the page is still there. The filter
    // is read after the dialog has closed, so the name goes with the filter current at that
    // moment.
    if (runStoreAction(this, [&] { m_shell.store().saveFilter(*name, m_filter); }) && self)
        showNotice(this, QStringLiteral("Filter gespeichert."));
}

void PeoplePage::openSavedFilters()
{
    QPointer<PeoplePage> self(this);
    QList<SavedFilter> filters;
    if (!runStoreAction(this, [&] { filters = m_shell.store().savedFilters(); }))
        return;
    const auto choice = askSavedFilter(this, filters);
    if (!self || !choice)
        return;
    // Deleting a saved filter leaves the list's current filter as it is, even if it was once taken
    // from that entry. Choosing one replaces the whole current filter, its sort included.
    if (choice->action == SavedFilterChoice::Action::Delete)
        runStoreAction(this, [&] { m_shell.store().deleteSavedFilter(choice->filter.id); });
    else
        setFilter(choice->filter.config());
}

// ---- Actions on a person ----

void PeoplePage::quickEdit(const Person& person)
{
    const Person row = person;  // the model may be reset while the dialog is open
    QPointer<PeoplePage> self(this);
    AppDatabase& store = m_shell.store();
    std::optional<PersonEditorValues> values;
    // The editor is given the store, so it runs inside the store action too. The checks go in this
    // order for a reason: a failed action, then a page deleted meanwhile, then a dialog closed
    // without values; each one ends the edit with nothing written.
    if (!runStoreAction(this, [&] { values = showPersonEditorDialog(this, store, row); }) || !self || !values)
        return;
    // The profile is written under the id of the copied row, so the right person is updated even
    // if the list was refilled in the meantime.
    const bool saved = runStoreAction(this, [&] { store.updatePersonProfile(row.id, values->profile()); },
                                      QStringLiteral("Profil konnte nicht gespeichert werden: "));
    if (saved && self)
        showNotice(this, QStringLiteral("Grunddaten des Profils gespeichert."));
}

void PeoplePage::moveToTrash(const Person& person)
{
    // Copied because person refers to a row of the model, which can be reset while the question is
    // open.
    const Person row = person;
    QPointer<PeoplePage> self(this);
    if (!confirmMoveToTrash(this, row) || !self)
        return;
    AppDatabase& store = m_shell.store();
    if (!runStoreAction(this, [&] { store.softDeletePerson(row.id); }) || !self)
        return;
    // The undo stays offered until the user acts on it or closes the notice.
    QPointer<QWidget> window(this->window());
    NoticeOptions options = NoticeOptions::untilDismissed();
    options.actionLabel = QStringLiteral("Rückgängig");
    // The notice can outlast this page, so the action does not capture it. It holds the id by
    // value, a guarded pointer to the window and a reference to the store itself, which therefore
    // has to live as long as the notice.
    options.action = [&store, id = row.id, window] { runStoreAction(window, [&] { store.restorePerson(id); }); };
    showNotice(this, QStringLiteral("Profil liegt jetzt im Papierkorb."), options);
}

void PeoplePage::openPerson(const Person& person)
{
    m_shell.openPage(new PersonDetailPage(m_shell, person));
}

void PeoplePage::openSearchHit(int row)
{
    // The row comes from an index, so it is checked against the current hits before use; an
    // invalid index gives row -1. The hit is then copied, which keeps it intact if the hits are
    // replaced later.
    if (row < 0 || row >= m_hits->rowCount())
        return;
    const SearchHit hit = m_hits->hit(row);
    if (hit.kind != QStringLiteral("Person"))
        return;
    QList<Person> persons;
    // Takes a copy of the full list, so that opening a page from inside the loop cannot disturb
    // the list being walked. The filter plays no part here: a person it hides can still be opened
    // from the search.
    if (!runStoreAction(this, [&] { persons = allPersons(); }))
        return;
    // The hit carries just an id, while the detail page needs the whole person. If nobody has that
    // id any more, the loop ends and nothing opens.
    for (const Person& person : persons) {
        if (person.id == hit.id) {
            openPerson(person);
            return;
        }
    }
}

} // namespace lorvane
