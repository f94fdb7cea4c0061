/*
 * Drives the people list page through a real shell and store and compares what the user would see:
 * rows, header counts, notices and the page on top. A test usually fills the journal with four
 * known persons, then sets a filter, clicks a card or types a search. Dialogs are answered by a
 * callback queued before the click that opens them, because the code behind the click runs the
 * dialog itself. The dialog hooks and the app language are shared by the whole process, so
 * cleanup() puts them back between tests. Where an action finishes after the click, the test waits
 * with QTRY macros or settle() before it looks.
 */
#include "app/localization.h"
#include "support/people_ui_fixture.h"
#include "screens/people/people_card_delegate.h"
#include "screens/people/people_list_model.h"
#include "screens/people/person_detail_page.h"
#include "screens/people/search_hit_delegate.h"
#include "screens/people/search_hit_model.h"
#include "screens/widgets/toggle_switch.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// Four persons that tell the filters and sorts apart (created in this order, a second apart):
//   Anna  favourite, status 1, "Berlin", score 8, one event
//   bert  status 2, blank place, no rating, no event, contact ended
//   Cora  favourite, no status, no place, score 0, two events
//   Dina  status 1, "Köln", score 5.5, no event, contact ended
struct Journal {
    // Ids as the store handed them out. Tests find persons by id, because names change in the
    // quick edit and disappear from the cards in privacy mode.
    QString anna, bert, cora, dina;
    // Id of the first status in the store, which Anna and Dina share; bert gets the second one.
    QString statusOne;
};

// Fills the store with the four persons above and returns their ids. The expected lists in the
// tests depend on these values, so a changed score, status or creation order here changes many
// expectations at once.
Journal fillJournal(TestStore& store)
{
    // Ended contacts count only while negative events are on; with the setting off, the "ended"
    // filter finds nobody and no card carries the mark.
    enableNegativeEvents(store.store(), true);
    const QList<Status> statuses = store->statuses();
    // All ratings go into this one category, so a person's score equals the single rating: 8 for
    // Anna, 0 for Cora, 5.5 for Dina.
    const QString category = categoryIds(store.store()).first();
    Journal j;
    j.statusOne = statuses.at(0).id;
    int second = 0;
    const auto add = [&](const QString& name, ColumnValues values) {
        // Moves the clock before each insert, so the persons are created at 1, 2, 3 and 4 seconds
        // past the default time. Without distinct times "newest first" would have no definite
        // order.
        store.setLocalTime(defaultTestTime().addSecs(++second));
        return addPerson(store.store(), name, std::move(values));
    };
    j.anna = add(QStringLiteral("Anna"), {{QStringLiteral("favorite"), true}, {QStringLiteral("status_id"), j.statusOne},
                                          {QStringLiteral("location"), QStringLiteral("Berlin")}});
    // A place of blanks only, to show that the place filter treats it like a missing one.
    j.bert = add(QStringLiteral("bert"), {{QStringLiteral("status_id"), statuses.at(1).id},
                                          {QStringLiteral("location"), QStringLiteral("  ")}, {QStringLiteral("contact_ended"), true}});
    j.cora = add(QStringLiteral("Cora"), {{QStringLiteral("favorite"), true}});
    j.dina = add(QStringLiteral("Dina"), {{QStringLiteral("status_id"), j.statusOne}, {QStringLiteral("location"), QStringLiteral("Köln")},
                                          {QStringLiteral("contact_ended"), true}});
    store->saveRating(j.anna, category, 8);
    // A rating of 0 is still a rating. It keeps Cora apart from bert, who has none: she sorts
    // before him and does not match "without ratings".
    store->saveRating(j.cora, category, 0);
    store->saveRating(j.dina, category, 5.5);
    const auto event = [&](const QString& person) {
        store->addEvent(person, {std::nullopt, QStringLiteral("Treffen"), QString(), store->now(), std::nullopt});
    };
    event(j.anna);
    // Two events for one person: the timeline filter must still list or hide Cora as one row.
    event(j.cora);
    event(j.cora);
    return j;
}

// Reads the labels from the model in row order, so a comparison checks the sort as well as the
// filter. It does not depend on the view being visible.
QStringList shownNames(const PeoplePage* page)
{
    QStringList names;
    for (const Person& person : page->peopleModel()->rows())
        names.append(personLabel(person));
    return names;
}

// Returns a click position in viewport coordinates. The button rectangles come from the delegate
// itself, so the point follows the layout the delegate uses; the card zone falls through to a
// point 120 pixels from the left edge at half height.
QPoint pointIn(const QListView* view, int row, PeopleCardDelegate::Zone zone)
{
    const QRect line = view->visualRect(view->model()->index(row, 0));
    switch (zone) {
    case PeopleCardDelegate::Zone::Edit: return PeopleCardDelegate::editButtonRect(line).center();
    case PeopleCardDelegate::Zone::Trash: return PeopleCardDelegate::trashButtonRect(line).center();
    default: break;
    }
    return {line.left() + 120, line.center().y()};
}

// Row of the person in the filtered and sorted list, or -1 when the list does not show them. Rows
// move after each filter, sort or reload, so look the row up again instead of keeping it.
int rowOf(const PeoplePage* page, const QString& id)
{
    const QList<Person>& rows = page->peopleModel()->rows();
    for (int row = 0; row < rows.size(); ++row) {
        if (rows.at(row).id == id)
            return row;
    }
    return -1;
}

// Clicks one zone of a person's card. The event goes to the viewport, since visualRect() gives
// viewport coordinates and the viewport is the widget that receives mouse input in an item view.
void clickLine(PeoplePage* page, const QString& id, PeopleCardDelegate::Zone zone)
{
    const int row = rowOf(page, id);
    // QVERIFY leaves only this helper: for a person who is not listed it records the failure and
    // skips the click, and the calling test goes on.
    QVERIFY(row >= 0);
    QTest::mouseClick(page->peopleView()->viewport(), Qt::LeftButton, {}, pointIn(page->peopleView(), row, zone));
}

} // namespace

// Qt Test runs the private slots as tests, in the order they are declared. Each test builds its
// own ShellFixture, so persons, filters and open pages do not carry over from one test to the
// next.
class PeoplePageTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test; the setting lives in the shared hooks object and so holds
    // for the whole run.
    void initTestCase() { DialogHooks::instance().setCloseUnanswered(true); }

    // Runs after each test and after each data row. An answer still queued means an expected
    // dialog never opened, so this is checked before clear() empties the hooks. The language goes
    // back to German because most tests compare German texts and two of them switch to Italian.
    void cleanup()
    {
        QVERIFY2(!DialogHooks::instance().hasPendingAnswers(), "a dialog the test expected was not shown");
        DialogHooks::instance().clear();
        AppLanguage::instance().setCode(QStringLiteral("de"));
    }

    // Each row gives a filter as JSON and the names it must show, in order. The word STATUS stands
    // for an id that exists only once the store is filled; the test puts it in. Members left out
    // of the JSON keep their defaults, so "{}" is the plain start view.
    void filtersAndSortsInMemory_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QStringList>("names");

        QTest::newRow("start: by score, unscored after score 0") << "{}" << QStringList{"Anna", "Dina", "Cora", "bert"};
        // A minimum of 0 means no minimum: bert stays although he has no score to compare.
        QTest::newRow("minimum 0 keeps the unscored") << R"({"minScore": 0.0})" << QStringList{"Anna", "Dina", "Cora", "bert"};
        // With 0.5, Anna (8) and Dina (5.5) pass, Cora (0) is below the limit and bert has no
        // score at all.
        QTest::newRow("minimum 0.5 hides the unscored and score 0") << R"({"minScore": 0.5})" << QStringList{"Anna", "Dina"};
        QTest::newRow("minimum 8 keeps exactly 8") << R"({"minScore": 8.0})" << QStringList{"Anna"};
        QTest::newRow("status") << R"({"statusId": "STATUS"})" << QStringList{"Anna", "Dina"};
        QTest::newRow("status deleted meanwhile") << R"({"statusId": "gone"})" << QStringList{};
        QTest::newRow("favourites") << R"({"favoritesOnly": true})" << QStringList{"Anna", "Cora"};
        QTest::newRow("with place: blank counts as none") << R"({"onlyWithLocation": true})" << QStringList{"Anna", "Dina"};
        // Cora's 0 counts as a rating, so bert alone is left.
        QTest::newRow("without ratings") << R"({"onlyWithoutRatings": true})" << QStringList{"bert"};
        QTest::newRow("without timeline") << R"({"onlyWithoutTimeline": true})" << QStringList{"Dina", "bert"};
        QTest::newRow("contact ended") << R"({"contactFilter": "ended"})" << QStringList{"Dina", "bert"};
        QTest::newRow("contact active") << R"({"contactFilter": "active"})" << QStringList{"Anna", "Cora"};
        // The conditions must all hold: favourites leave Anna and Cora, the minimum of 0.5 drops
        // Cora, and Anna's contact is active.
        QTest::newRow("all together") << R"({"favoritesOnly": true, "minScore": 0.5, "contactFilter": "active"})" << QStringList{"Anna"};
        // The score orders persons within each group: Anna (8) before Cora (0), then Dina (5.5)
        // before bert (none).
        QTest::newRow("favourites first, then score") << R"({"sortMode": "favorites"})" << QStringList{"Anna", "Cora", "Dina", "bert"};
        QTest::newRow("newest first") << R"({"sortMode": "newest"})" << QStringList{"Dina", "Cora", "bert", "Anna"};
        // Lower-case "bert" belongs between Anna and Cora; a plain comparison by character code
        // would put him last.
        QTest::newRow("name, ignoring case") << R"({"sortMode": "name"})" << QStringList{"Anna", "bert", "Cora", "Dina"};
    }

    void filtersAndSortsInMemory()
    {
        QFETCH(QString, config);
        QFETCH(QStringList, names);
        ShellFixture f;
        const Journal j = fillJournal(f.store);
        PeoplePage* page = f.people();
        // Created before the filter is set, so it watches the model through the change. In Fatal
        // mode an inconsistent signal or index ends the run at once.
        QAbstractItemModelTester tester(page->peopleModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);

        // replace() changes the fetched copy in place and leaves rows without the word STATUS as
        // they are.
        const PeopleFilterConfig filter = PeopleFilterConfig::fromJson(config.replace(QStringLiteral("STATUS"), j.statusOne));
        page->setFilter(filter);
        QCOMPARE(shownNames(page), names);
        // The second number counts all persons, not the filtered ones: minimum 8 gives "1 von 4
        // Kontakten angezeigt".
        QCOMPARE(page->headerText(), QStringLiteral("%1 von 4 Kontakten angezeigt").arg(names.size()));
        QCOMPARE(child<QLabel>(*page, QStringLiteral("TotalCount"))->text(), QStringLiteral("Gesamt: 4"));
        const auto* filterButton = child<QPushButton>(*page, QStringLiteral("FilterButton"));
        // Only conditions that hide persons make a filter active. The rows that change nothing but
        // the sort expect the plain "Filter" text and no reset button.
        QCOMPARE(filterButton->text(), filter.isActive() ? QStringLiteral("Filter aktiv") : QStringLiteral("Filter"));
        QCOMPARE(child<QWidget>(*page, QStringLiteral("ResetFilterButton"))->isVisible(), filter.isActive());
        // Persons exist: a filter that hides them all leaves the list area empty, not the notice.
        QVERIFY(!child<QWidget>(*page, QStringLiteral("NoPersons"))->isVisible());
        QCOMPARE(page->peopleView()->isVisible(), !names.isEmpty());
    }

    void emptyJournalShowsTheNotice()
    {
        ShellFixture f;
        PeoplePage* page = f.people();
        QCOMPARE(page->headerText(), QStringLiteral("0 von 0 Kontakten angezeigt"));
        QVERIFY(child<QWidget>(*page, QStringLiteral("NoPersons"))->isVisible());
        QVERIFY(child<QWidget>(*page, QStringLiteral("PeopleToolbar"))->isVisible());
        QVERIFY(f.shell->addPersonButton()->isVisible());
    }

    void resetKeepsTheSort()
    {
        ShellFixture f;
        fillJournal(f.store);
        PeoplePage* page = f.people();
        page->setFilter(PeopleFilterConfig::fromJson(QStringLiteral(R"({"favoritesOnly": true, "sortMode": "name"})")));
        clickButton(*page, QStringLiteral("ResetFilterButton"));
        // Compares the whole configuration, so any other member left over from before the reset
        // would fail here too.
        QCOMPARE(page->filter(), PeopleFilterConfig::fromJson(QStringLiteral(R"({"sortMode": "name"})")));
        QCOMPARE(shownNames(page), (QStringList{"Anna", "bert", "Cora", "Dina"}));
        QVERIFY(!child<QWidget>(*page, QStringLiteral("ResetFilterButton"))->isVisible());
    }

    void contactFilterFindsNobodyWhileNegativeEventsAreOff()
    {
        ShellFixture f;
        fillJournal(f.store);
        // Switched off only after the journal is filled: bert and Dina keep their stored
        // contact_ended, and the page has to ignore it.
        enableNegativeEvents(f.store.store(), false);
        PeoplePage* page = f.people();
        page->setFilter(PeopleFilterConfig::fromJson(QStringLiteral(R"({"contactFilter": "ended"})")));
        QVERIFY(shownNames(page).isEmpty());
        // Back to the default filter so that all four cards are listed, among them the two that
        // would carry the mark.
        page->setFilter({});
        for (int row = 0; row < page->peopleModel()->rowCount(); ++row) {
            const QModelIndex index = page->peopleModel()->index(row, 0);
            QVERIFY(!index.data(PeopleListModel::TitleRole).toString().contains(QStringLiteral("⛔")));
            QVERIFY(!index.data(PeopleListModel::SubtitleRole).toString().contains(QStringLiteral("⛔")));
        }
    }

    void cardsShowTheirLines()
    {
        ShellFixture f;
        const Journal j = fillJournal(f.store);
        PeoplePage* page = f.people();
        const QModelIndex dina = page->peopleModel()->index(rowOf(page, j.dina), 0);
        const QString status = f.store->statuses().at(0).name;
        QCOMPARE(dina.data(PeopleListModel::TitleRole).toString(), QStringLiteral("⛔ Dina"));
        // Three parts joined by " · ": the ended contact, the status name and the score with one
        // decimal. The status name is read from the store, so the test does not depend on how the
        // first status is called.
        QCOMPARE(dina.data(PeopleListModel::SubtitleRole).toString(), QStringLiteral("⛔ Kontakt beendet · ") + status + QStringLiteral(" · 5.5"));
        QCOMPARE(dina.data(PeopleListModel::AvatarTextRole).toString(), QStringLiteral("D"));
        const QModelIndex bert = page->peopleModel()->index(rowOf(page, j.bert), 0);
        QVERIFY(bert.data(PeopleListModel::SubtitleRole).toString().endsWith(QStringLiteral(" · Noch keine Bewertung")));
        const QModelIndex cora = page->peopleModel()->index(rowOf(page, j.cora), 0);
        // A score of 0 appears as "0.0", while bert, who has no rating, gets the sentence instead.
        QCOMPARE(cora.data(PeopleListModel::SubtitleRole).toString(), QStringLiteral("Ohne Status · 0.0"));

        // Privacy hides names and pictures, not status and score.
        f.store->update(QStringLiteral("persons"), j.dina, {{QStringLiteral("profile_image"), QStringLiteral("/nowhere/d.png")}});
        // Dina has just been given a picture path, so the empty path expected below proves that
        // privacy hides it and not that there was none.
        f.shell->setPrivacyMode(true);
        f.settle();
        QCOMPARE(page->peopleModel()->rowCount(), 4);
        for (int row = 0; row < 4; ++row) {
            const QModelIndex index = page->peopleModel()->index(row, 0);
            QCOMPARE(index.data(PeopleListModel::TitleRole).toString(), QStringLiteral("Privater Eintrag"));
            QCOMPARE(index.data(PeopleListModel::AvatarTextRole).toString(), QStringLiteral("•"));
            QVERIFY(index.data(PeopleListModel::PicturePathRole).toString().isEmpty());
        }
        // rowOf() compares ids, so it still finds Dina while all titles read the same.
        QVERIFY(page->peopleModel()->index(rowOf(page, j.dina), 0).data(PeopleListModel::SubtitleRole).toString().endsWith(" · 5.5"));
    }

    void filterSheetAppliesOnlyOnConfirm()
    {
        ShellFixture f;
        fillJournal(f.store);
        PeoplePage* page = f.people();
        page->setFilter(PeopleFilterConfig::fromJson(QStringLiteral(R"({"sortMode": "name"})")));

        // The answer is queued first, because clickButton() opens the dialog and the check right
        // after it already sees the outcome.
        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            child<SwitchRow>(dialog, QStringLiteral("FavoritesOnly"))->toggle()->click();
            child<QSlider>(dialog, QStringLiteral("MinimumScore"))->setValue(1);
            dialog.reject();
        });
        clickButton(*page, QStringLiteral("FilterButton"));
        QVERIFY(!page->filter().isActive());

        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            // The sheet must start again from the page's filter. Had the rejected change been
            // kept, this click would switch favourites off and the check below would fail.
            child<SwitchRow>(dialog, QStringLiteral("FavoritesOnly"))->toggle()->click();
            child<QSlider>(dialog, QStringLiteral("MinimumScore"))->setValue(1);
            // Slider position 1 stands for a score of 0.5; the label and the stored minScore must
            // agree on that.
            QCOMPARE(child<QLabel>(dialog, QStringLiteral("MinimumScoreLabel"))->text(), QStringLiteral("Mindestrating: 0.5"));
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        clickButton(*page, QStringLiteral("FilterButton"));
        QVERIFY(page->filter().favoritesOnly);
        QCOMPARE(page->filter().minScore, 0.5);
        QCOMPARE(page->filter().sortMode, QStringLiteral("name"));
        // Cora is a favourite too, but her 0 lies below 0.5.
        QCOMPARE(shownNames(page), QStringList{"Anna"});
    }

    void aDeletedStatusShowsAsSuchInTheFilterSheet()
    {
        ShellFixture f;
        fillJournal(f.store);
        const QString gone = f.store->insertCategory(QStringLiteral("statuses"), QStringLiteral("Weg"));
        PeoplePage* page = f.people();
        page->setFilter(PeopleFilterConfig::fromJson(QStringLiteral(R"({"statusId": "%1"})").arg(gone)));
        // The page still holds the id of a status that no longer exists. It keeps filtering by it
        // and shows nobody instead of silently dropping the condition.
        f.store->deleteCategory(QStringLiteral("statuses"), gone);
        f.settle();
        QVERIFY(shownNames(page).isEmpty());

        // The sheet says why nobody is shown; "Alle Statuswerte" lifts the filter.
        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            auto* status = child<QComboBox>(dialog, QStringLiteral("StatusChoice"));
            QCOMPARE(status->currentText(), QStringLiteral("Gelöschter Status"));
            status->setCurrentIndex(0);
            // QComboBox sends activated() only when the user picks an entry, not when code sets
            // the index, so the test sends it by hand.
            emit status->activated(0);
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        clickButton(*page, QStringLiteral("FilterButton"));
        QCOMPARE(page->filter().statusId, std::nullopt);
        QCOMPARE(shownNames(page).size(), 4);
    }

    void savedFiltersRestoreAllEightMembers()
    {
        ShellFixture f;
        fillJournal(f.store);
        PeoplePage* page = f.people();
        const PeopleFilterConfig saved = PeopleFilterConfig::fromJson(QStringLiteral(R"({"favoritesOnly": true, "sortMode": "name"})"));
        page->setFilter(saved);

        // A blank name saves nothing and says nothing.
        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            child<QLineEdit>(dialog, QStringLiteral("FilterName"))->setText(QStringLiteral("   "));
            dialog.confirmButton()->click();
        });
        clickButton(*page, QStringLiteral("SaveFilterButton"));
        QVERIFY(f.store->savedFilters().isEmpty());
        QCOMPARE(f.notice(), QString());

        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            // The name field has the focus when the dialog opens, so the user can type at once;
            // the keys below go to whatever has the focus.
            QVERIFY(dialog.focusWidget() == child<QLineEdit>(dialog, QStringLiteral("FilterName")));
            QTest::keyClicks(dialog.focusWidget(), QStringLiteral("  Favoriten AZ "));
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        });
        clickButton(*page, QStringLiteral("SaveFilterButton"));
        QCOMPARE(f.store->savedFilters().size(), 1);
        // The blanks around the typed name are cut off before it is saved.
        QCOMPARE(f.store->savedFilters().first().name, QStringLiteral("Favoriten AZ"));
        QCOMPARE(f.notice(), QStringLiteral("Filter gespeichert."));

        // Clears the filter first, so that the equality below can come only from the saved one.
        page->setFilter({});
        DialogHooks::instance().answerNext([](AppDialog& dialog) { clickButton(dialog, QStringLiteral("SavedFilter")); });
        clickButton(*page, QStringLiteral("SavedFiltersButton"));
        QCOMPARE(page->filter(), saved);
        QCOMPARE(shownNames(page), (QStringList{"Anna", "Cora"}));

        DialogHooks::instance().answerNext([](AppDialog& dialog) { clickButton(dialog, QStringLiteral("DeleteSavedFilter")); });
        clickButton(*page, QStringLiteral("SavedFiltersButton"));
        QVERIFY(f.store->savedFilters().isEmpty());
        // Deleting a saved filter removes the stored entry only; the filter in use on the page
        // stays.
        QCOMPARE(page->filter(), saved);

        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("SavedFilter")));
            bool told = false;
            // The label is looked for by its text, so one match among all labels of the dialog is
            // enough.
            for (const QLabel* label : dialog.findChildren<QLabel*>())
                told = told || label->text() == QStringLiteral("Noch keine gespeicherten Filter.");
            QVERIFY(told);
            dialog.reject();
        });
        clickButton(*page, QStringLiteral("SavedFiltersButton"));
    }

    void quickEditStoresTheBasicData()
    {
        ShellFixture f;
        const Journal j = fillJournal(f.store);
        PeoplePage* page = f.people();
        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("NameField"))->text(), QStringLiteral("Anna"));
            child<QLineEdit>(dialog, QStringLiteral("NameField"))->setText(QStringLiteral("  Anna Maria "));
            dialog.confirmButton()->click();
        });
        clickLine(page, j.anna, PeopleCardDelegate::Zone::Edit);
        // Saving finishes after the click returns, so the test waits for the stored name; it also
        // arrives without the blanks around it.
        QTRY_COMPARE(f.store->personById(j.anna)->name, std::optional<QString>(QStringLiteral("Anna Maria")));
        QCOMPARE(f.notice(), QStringLiteral("Grunddaten des Profils gespeichert."));
        QTRY_COMPARE(shownNames(page).first(), QStringLiteral("Anna Maria"));
        // A click on the edit button must not count as a click on the card, which would open the
        // person's page.
        QCOMPARE(f.shell->topPageCount(), 0);
    }

    void quickEditOfATrashedPersonSaysWhy()
    {
        ShellFixture f;
        const Journal j = fillJournal(f.store);
        PeoplePage* page = f.people();
        AppDatabase& store = f.store.store();
        // Captures by reference are fine here: the callback runs while the test is still waiting
        // below, so store and journal are alive.
        DialogHooks::instance().answerNext([&store, &j](AppDialog& dialog) {
            store.softDeletePerson(j.anna);  // trashed elsewhere while the dialog is open
            child<QLineEdit>(dialog, QStringLiteral("NameField"))->setText(QStringLiteral("Anna B."));
            dialog.confirmButton()->click();
        });
        clickLine(page, j.anna, PeopleCardDelegate::Zone::Edit);
        QTRY_COMPARE(f.notice(), QStringLiteral("Profil konnte nicht gespeichert werden: Dieses Profil wurde nicht gefunden oder ist gelöscht."));
        // The refused save wrote nothing: the person in the trash still has the old name.
        QCOMPARE(f.store->trash().first().name, std::optional<QString>(QStringLiteral("Anna")));
    }

    void trashWithUndoThatWaitsForTheUser()
    {
        ShellFixture f;
        const Journal j = fillJournal(f.store);
        PeoplePage* page = f.people();

        DialogHooks::instance().answerNext([](AppDialog& dialog) { dialog.reject(); });
        clickLine(page, j.anna, PeopleCardDelegate::Zone::Trash);
        // Waits until the dialog has taken its answer. Without this the next check could pass
        // before the dialog had even opened.
        QTRY_VERIFY(!DialogHooks::instance().hasPendingAnswers());
        QVERIFY(f.store->personById(j.anna));

        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            bool named = false;
            for (const QLabel* label : dialog.findChildren<QLabel*>())
                named = named || label->text() == QStringLiteral("„Anna“ kann später im Papierkorb wiederhergestellt werden.");
            QVERIFY(named);
            QCOMPARE(dialog.confirmButton()->text(), QStringLiteral("Verschieben"));
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        clickLine(page, j.anna, PeopleCardDelegate::Zone::Trash);
        // personById() finds no one once the person is in the trash, although the record can still
        // be restored.
        QTRY_VERIFY(!f.store->personById(j.anna));
        f.settle();
        QCOMPARE(rowOf(page, j.anna), -1);
        NoticeOverlay* notice = NoticeOverlay::of(f.shell.get());
        QCOMPARE(notice->text(), QStringLiteral("Profil liegt jetzt im Papierkorb."));
        // No timer runs: the notice stays until the user acts on it or closes it.
        for (const QTimer* timer : notice->findChildren<QTimer*>())
            QVERIFY(!timer->isActive());

        // The undo button is found by its text among the buttons of the notice, and the check
        // below stops the test before a null pointer is clicked.
        QPushButton* undo = nullptr;
        for (QPushButton* button : notice->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Rückgängig"))
                undo = button;
        }
        QVERIFY(undo);
        undo->click();
        // Undo works on the store directly, so the person is back without waiting; favourite,
        // rating and place must return unchanged. The list follows later, hence the QTRY below.
        const std::optional<Person> back = f.store->personById(j.anna);
        QVERIFY(back);
        QVERIFY(back->favorite);
        QCOMPARE(back->score, std::optional<double>(8));
        QCOMPARE(back->location, std::optional<QString>(QStringLiteral("Berlin")));
        QTRY_VERIFY(rowOf(page, j.anna) >= 0);
    }

    void tappingACardOpensThePerson()
    {
        ShellFixture f;
        const Journal j = fillJournal(f.store);
        PeoplePage* page = f.people();
        clickLine(page, j.cora, PeopleCardDelegate::Zone::Card);
        QTRY_COMPARE(f.shell->topPageCount(), 1);
        auto* detail = qobject_cast<PersonDetailPage*>(f.shell->currentPage());
        // The cast gives null for any other kind of page, so this also checks that the right page
        // opened.
        QVERIFY(detail);
        QCOMPARE(detail->person().id, j.cora);
    }

    void searchShowsHitsAndOpensOnlyPersons()
    {
        ShellFixture f;
        const Journal j = fillJournal(f.store);
        // Puts "Cora" into the title of an event of bert. The search then finds one person and one
        // timeline entry, and the entry must name bert as its owner.
        f.store->addEvent(j.bert, {std::nullopt, QStringLiteral("Cora getroffen"), QString(), f.store->now(), std::nullopt});
        PeoplePage* page = f.people();
        QAbstractItemModelTester tester(page->searchModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);

        // Blanks alone are no search: the page stays on the list with its usual title.
        f.shell->handleSearch(QStringLiteral("   "));
        f.settle();
        QVERIFY(!page->isShowingSearch());
        QCOMPARE(page->title(), QStringLiteral("Personen"));

        f.shell->handleSearch(QStringLiteral("cora"));
        f.settle();
        QVERIFY(page->isShowingSearch());
        QCOMPARE(page->title(), QStringLiteral("Suchergebnisse"));
        QCOMPARE(page->subtitle(), QStringLiteral("Durchsucht Personen, Notizen, Timeline und Lorvane."));
        QVERIFY(!child<QWidget>(*page, QStringLiteral("PeopleToolbar"))->isVisible());
        // Exactly two hits, the person before the event. Cora's own two events are called
        // "Treffen" and do not match; the lower-case query still finds the capitalised name.
        QCOMPARE(page->searchModel()->rowCount(), 2);
        const QModelIndex person = page->searchModel()->index(0, 0);
        const QModelIndex event = page->searchModel()->index(1, 0);
        QCOMPARE(person.data(SearchHitModel::DetailRole).toString(), QStringLiteral("Person · "));
        QCOMPARE(event.data(SearchHitModel::TitleRole).toString(), QStringLiteral("Cora getroffen"));
        QCOMPARE(event.data(SearchHitModel::DetailRole).toString(), QStringLiteral("Timeline · bert · "));

        // A timeline hit does nothing; a person hit opens that person.
        const auto clickHit = [page](const QModelIndex& index) {
            QTest::mouseClick(page->searchView()->viewport(), Qt::LeftButton, {}, page->searchView()->visualRect(index).center());
        };
        clickHit(event);
        // Lets queued events run, so that a page opened with a delay would be counted before the
        // check for 0.
        QCoreApplication::processEvents();
        QCOMPARE(f.shell->topPageCount(), 0);
        clickHit(person);
        QTRY_COMPARE(f.shell->topPageCount(), 1);
        QCOMPARE(qobject_cast<PersonDetailPage*>(f.shell->currentPage())->person().id, j.cora);

        // Closes the person's page first, so the search that finds nothing is seen on the people
        // page.
        f.shell->closePage(f.shell->currentPage());
        f.shell->handleSearch(QStringLiteral("zzz"));
        f.settle();
        QVERIFY(child<QWidget>(*page, QStringLiteral("NoSearchHits"))->isVisible());
    }

    void typingResetsTheListOnlyWhenSomethingChanged()
    {
        ShellFixture f;
        const Journal j = fillJournal(f.store);
        PeoplePage* page = f.people();
        // Counts from here on, after the page exists with its rows, so the resets of the first
        // load are not included.
        QSignalSpy resets(page->peopleModel(), &QAbstractItemModel::modelReset);

        // Into the search and back: the same rows, no reset.
        f.shell->handleSearch(QStringLiteral("A"));
        f.settle();
        f.shell->handleSearch(QString());
        f.settle();
        QCOMPARE(resets.size(), 0);
        QCOMPARE(page->peopleModel()->rowCount(), 4);

        // A change of the store: read again, one reset.
        f.store->toggleFavorite(j.dina, true);
        f.settle();
        // The count runs on from the 0 above, so the change may cause one reset and no more.
        QCOMPARE(resets.size(), 1);
        QVERIFY(page->peopleModel()->person(rowOf(page, j.dina)).favorite);
    }

    void italianFollowsTheLanguageSwitch()
    {
        ShellFixture f;
        fillJournal(f.store);
        PeoplePage* page = f.people();
        // Favourites only leaves Anna in row 0 and Cora in row 1; the last check relies on Cora
        // standing there with no status and a score of 0.
        page->setFilter(PeopleFilterConfig::fromJson(QStringLiteral(R"({"favoritesOnly": true})")));
        // The page is built in German and switched while open, so its widgets and cards have to
        // take new texts in place.
        AppLanguage::instance().setCode(QStringLiteral("it"));
        f.settle();
        const auto* sort = child<QComboBox>(*page, QStringLiteral("SortChoice"));
        QCOMPARE(sort->itemText(0), QStringLiteral("Per valutazione"));
        QCOMPARE(sort->itemText(3), QStringLiteral("Nome A–Z"));
        QCOMPARE(child<QPushButton>(*page, QStringLiteral("SaveFilterButton"))->text(), QStringLiteral("Salva"));
        QCOMPARE(child<QPushButton>(*page, QStringLiteral("SavedFiltersButton"))->text(), QStringLiteral("Salvato"));
        QCOMPARE(child<QPushButton>(*page, QStringLiteral("ResetFilterButton"))->text(), QStringLiteral("Reimposta"));
        QCOMPARE(page->peopleModel()->index(1, 0).data(PeopleListModel::SubtitleRole).toString(), QStringLiteral("Senza stato · 0.0"));
    }

    void namesStayAsWrittenInItalian()
    {
        // "Gold" is also a word the Italian tables translate; a name is never translated, the
        // placeholder for a missing name is.
        ShellFixture f;
        f.store->savePerson({{QStringLiteral("name"), QStringLiteral("Gold")}});
        f.store->savePerson({{QStringLiteral("name"), QStringLiteral("  ")}});
        PeoplePage* page = f.people();
        AppLanguage::instance().setCode(QStringLiteral("it"));
        f.settle();
        QStringList titles;
        for (int row = 0; row < page->peopleModel()->rowCount(); ++row)
            titles.append(page->peopleModel()->index(row, 0).data(PeopleListModel::TitleRole).toString());
        // Sorted here because the test is about the texts, not about the order of two persons
        // without a score.
        titles.sort();
        QCOMPARE(titles, (QStringList{QStringLiteral("Gold"), QStringLiteral("Senza nome")}));

        f.shell->handleSearch(QStringLiteral("gold"));
        f.settle();
        // The search also goes by the stored name, so "gold" finds the person in Italian too; only
        // the word for the kind of hit is translated.
        QCOMPARE(page->searchModel()->rowCount(), 1);
        QCOMPARE(page->searchModel()->index(0, 0).data(SearchHitModel::TitleRole).toString(), QStringLiteral("Gold"));
        QCOMPARE(page->searchModel()->index(0, 0).data(SearchHitModel::DetailRole).toString(), QStringLiteral("Persona · "));
    }
};

// Makes the main function with the application object that widgets need. The moc include after it
// is required because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(PeoplePageTest)
#include "people_page_test.moc"
