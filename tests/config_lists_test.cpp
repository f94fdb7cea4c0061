/*
 * Tests the editable lists (statuses, event types, tags, rating and goal categories) and the
 * custom person fields at two levels. The store tests call the database object directly and
 * compare table contents, the exception raised and the revision counter. The page tests open a
 * configuration page in a shell, work it with key presses and mouse clicks, then compare the
 * database rows with the rows of the list model. Dialog answers are queued in the process-wide
 * DialogHooks object before the click that opens the dialog. That object and the app language are
 * shared by the tests, so cleanup() resets them.
 */
#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/localization.h"
#include "app/notices.h"
#include "app/page.h"
#include "data/errors.h"
#include "data/sql.h"
#include "support/people_fixture.h"
#include "screens/settings/config_list_model.h"
#include "screens/settings/config_list_page.h"
#include "support/test_store.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// Keeps the order in which table() delivers the rows. Callers compare whole lists, so a changed
// sort order fails a test just as a missing row does.
QStringList names(AppDatabase& store, const QString& table)
{
    QStringList result;
    for (const Row& row : store.table(table))
        result.append(row.value(u"name").toString());
    return result;
}

// Reads what the page currently holds, not the database, so comparing it with names() shows
// whether the page has caught up. The position in the list is also the model row, which
// clickDelete() relies on.
QStringList modelNames(const ConfigEntryModel& model)
{
    QStringList result;
    for (const ConfigEntry& entry : model.entries())
        result.append(entry.name);
    return result;
}

// The table name is spliced into the text because SQL identifiers cannot be bound as parameters;
// only the entry name is bound.
QString idOf(AppDatabase& store, const QString& table, const QString& name)
{
    return scalarSql(store, QStringLiteral("SELECT id FROM %1 WHERE name = ?").arg(table), {name}).toString();
}

// The raw tick count of the time point; tagsGetMicrosecondIds() compares it, written as decimal
// text, with the tag ids.
qint64 microsOf(const QDateTime& local)
{
    return timePointFromLocal(local).time_since_epoch().count();
}

// A shell with plain destinations and one configuration page opened on top.
template <typename PageType>
struct PageFixture {
    // Members are destroyed in reverse order: first the tester, while the model it watches still
    // exists, then the shell, and last the store the shell was built on. Keep this order when
    // adding members.
    TestStore store;
    std::unique_ptr<AppShell> shell;
    // Handed to the shell by openPage(); the fixture itself never deletes it.
    PageType* page = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;

    // The arguments are passed on to the page's constructor after the shell: ConfigListPage takes
    // a table and a title, CustomFieldsPage takes nothing more.
    template <typename... Args>
    explicit PageFixture(Args&&... args)
    {
        QList<Destination> destinations;
        // Fills as many slots as AppShell declares, so the fixture keeps working when that number
        // changes. The destinations are mere placeholders and may be identical.
        for (int index = 0; index < AppShell::destinationCount; ++index)
            destinations.append({QStringLiteral("Ziel"), QStringLiteral("home"), [](AppShell&) { return new Page(QStringLiteral("Seite"), QString()); }});
        shell = std::make_unique<AppShell>(store.store(), AppShell::Callbacks{}, destinations);
        shell->resize(1000, 700);
        // Without a shown window isVisible() is false for every child widget, and the placeholder
        // checks would fail.
        shell->show();
        page = new PageType(*shell, std::forward<Args>(args)...);
        // Attached before the page is opened, so model changes from then on are checked for
        // consistency. A broken model signal is reported as a failure of the running test.
        tester = std::make_unique<QAbstractItemModelTester>(page->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        shell->openPage(page);
    }

    AppDatabase& db() { return store.store(); }
    QString notice() const { return NoticeOverlay::of(page)->text(); }

    // Adds through the floating button's dialog, typing the name and confirming with Enter.
    void addThroughDialog(const QString& typed, int typeIndex = -1)
    {
        // Queued before the click below, because the answer has to be waiting when the dialog
        // opens. The lambda copies its values and so does not depend on this function's locals.
        DialogHooks::instance().answerNext([typed, typeIndex](AppDialog& dialog) {
            auto* field = dialog.findChild<QLineEdit*>();
            field->insert(typed);
            // The default of -1 keeps the preselected type. It also suits dialogs without a combo
            // box, where findChild() would return null.
            if (typeIndex >= 0)
                dialog.findChild<QComboBox*>()->setCurrentIndex(typeIndex);
            QTest::keyClick(field, Qt::Key_Return);
        });
        page->addButton()->click();
    }

    // Clicks the delete button on the line of this entry.
    void clickDelete(const QString& name)
    {
        // indexOf() gives -1 for an unknown name. The QVERIFY below then marks the test as failed
        // but returns only from this helper, so the calling test carries on.
        const int row = static_cast<int>(modelNames(*page->model()).indexOf(name));
        QVERIFY(row >= 0);
        // visualRect() is in viewport coordinates, hence the click goes to the viewport and not to
        // the view. The line is passed to the delegate one pixel shorter at top and bottom: a line
        // at y 100 with height 50 becomes y 101 with height 48.
        const QRect line = page->view()->visualRect(page->model()->index(row));
        QTest::mouseClick(page->view()->viewport(), Qt::LeftButton, {},
                          ConfigEntryDelegate::deleteButtonRect(line.adjusted(0, 1, 0, -1)).center());
    }
};

} // namespace

// Qt Test runs each private slot as a test, apart from initTestCase(), cleanup() and the slots
// ending in _data. A test with a matching _data slot runs once per row, and QFETCH reads the
// columns by name, so names and types must agree in both places.
class ConfigListsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { DialogHooks::instance().setCloseUnanswered(true); }

    void cleanup()
    {
        // Runs after every test and every data row. An answer still queued means the dialog never
        // opened, which a test expecting no change would otherwise not notice.
        QVERIFY2(!DialogHooks::instance().hasPendingAnswers(), "a dialog the test expected was not shown");
        DialogHooks::instance().clear();
        // Expected texts are mostly German, so a test that switched to Italian must not affect the
        // next one.
        AppLanguage::instance().setCode(QStringLiteral("de"));
    }

    // ---- Store ----

    void insertCategoryAppends_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("statuses") << "statuses";
        QTest::newRow("event types") << "event_types";
        QTest::newRow("rating categories") << "rating_categories";
        QTest::newRow("goal categories") << "lorvane_categories";
    }

    // Checks the trimmed name, the place at the end, the form of the id and a single step of the
    // revision for one insert.
    void insertCategoryAppends()
    {
        QFETCH(QString, table);
        TestStore store;
        const QStringList before = names(store.store(), table);
        const int revision = store->revision();
        const QString id = store->insertCategory(table, QStringLiteral("  Neu am Ende  "));
        QCOMPARE(names(store.store(), table), before + QStringList{QStringLiteral("Neu am Ende")});
        // fromString() yields a null UUID for text it cannot parse. The checks after it require a
        // random UUID written in lower case.
        QVERIFY(!QUuid::fromString(id).isNull());
        QCOMPARE(QUuid::fromString(id).version(), QUuid::Random);
        QCOMPARE(id, id.toLower());
        // Positions count from 0, so the new position equals the number of earlier rows: after
        // rows at 0, 1 and 2 the entry gets 3.
        QCOMPARE(scalarSql(store.store(), QStringLiteral("SELECT position FROM %1 WHERE id = ?").arg(table), {id}).toInt(),
                 before.size());
        QCOMPARE(store->revision(), revision + 1);
        // This table has further columns that the caller does not supply, so their defaults are
        // checked: weight 1, active, and a range from 0 to 10.
        if (table == QStringLiteral("rating_categories")) {
            const Row added = store.store().table(table).last();
            QCOMPARE(added.value(u"weight").toDouble(), 1.0);
            QCOMPARE(added.value(u"active").toInt(), 1);
            QCOMPARE(added.value(u"min_value").toDouble(), 0.0);
            QCOMPARE(added.value(u"max_value").toDouble(), 10.0);
        }
    }

    void insertCategoryRefuses_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("name");
        QTest::newRow("blank name") << "statuses" << " \t ";
        QTest::newRow("tags (they have no position)") << "tags" << "Neu";
        QTest::newRow("other table") << "persons" << "Neu";
        // A table name cannot be bound as a parameter, so anything but an accepted name has to be
        // refused as an argument.
        QTest::newRow("unknown table") << "statuses; DROP TABLE persons" << "Neu";
    }

    void insertCategoryRefuses()
    {
        QFETCH(QString, table);
        QFETCH(QString, name);
        TestStore store;
        const int revision = store->revision();
        QVERIFY_THROWS_EXCEPTION(ArgumentError, store->insertCategory(table, name));
        // The revision must stand still too: a refused call counts as no change at all.
        QCOMPARE(store->revision(), revision);
        QCOMPARE(names(store.store(), QStringLiteral("statuses")).contains(QStringLiteral("Neu")), false);
    }

    // Tag ids come from the clock and not from a random UUID. The test clock stands still until it
    // is set, which makes the ids predictable.
    void tagsGetMicrosecondIds()
    {
        TestStore store;
        const qint64 micros = microsOf(defaultTestTime());
        QCOMPARE(store->addTag(QStringLiteral(" diskret ")), QString::number(micros));
        // The clock has not moved: the next tag takes the next free microsecond.
        QCOMPARE(store->addTag(QStringLiteral("Wiedersehen")), QString::number(micros + 1));
        store.setLocalTime(defaultTestTime().addSecs(1));
        // Once the clock has moved, the id follows it again: one second later it is micros +
        // 1000000, not micros + 2.
        QCOMPARE(store->addTag(QStringLiteral("No-Go")), QString::number(microsOf(defaultTestTime().addSecs(1))));
        // The expected order is not alphabetical, since No-Go comes last; tags appear in the order
        // they were added.
        QCOMPARE(names(store.store(), QStringLiteral("tags")),
                 (QStringList{QStringLiteral("diskret"), QStringLiteral("Wiedersehen"), QStringLiteral("No-Go")}));
    }

    void duplicateTagNamesAreRefused()
    {
        TestStore store;
        store->addTag(QStringLiteral("diskret"));
        const int revision = store->revision();
        // Written as try and catch because the message matters as well as the type: it is the text
        // the page shows as a notice. The leading spaces show that names are trimmed before they
        // are compared.
        try {
            store->addTag(QStringLiteral("  diskret"));
            QFAIL("a second tag with the same name was added");
        } catch (const StateError& error) {
            QCOMPARE(error.message(), QStringLiteral("Diesen Namen gibt es schon."));
        }
        QCOMPARE(names(store.store(), QStringLiteral("tags")), QStringList{QStringLiteral("diskret")});
        QCOMPARE(store->revision(), revision);
        QVERIFY_THROWS_EXCEPTION(ArgumentError, store->addTag(QStringLiteral("   ")));
    }

    void deleteCategoryRespectsReferences_data()
    {
        QTest::addColumn<QString>("table");
        // Names what refers to the entry before it is deleted; an empty text means nothing does.
        QTest::addColumn<QString>("use");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("status of a person") << "statuses" << "person" << false;
        // A person in the trash still holds the status, so the entry counts as used.
        QTest::newRow("status of a trashed person") << "statuses" << "trashed person" << false;
        QTest::newRow("unused status") << "statuses" << "" << true;
        QTest::newRow("event type of an event") << "event_types" << "event" << false;
        QTest::newRow("unused event type") << "event_types" << "" << true;
        // Tags differ from the other lists: links do not block the deletion but are removed with
        // the tag.
        QTest::newRow("tag with links") << "tags" << "links" << true;
    }

    void deleteCategoryRespectsReferences()
    {
        QFETCH(QString, table);
        QFETCH(QString, use);
        QFETCH(bool, deleted);
        TestStore store;
        AppDatabase& db = store.store();
        // Statuses and event types already have rows in a new store, so the first one serves; a
        // tag has to be created.
        const QString entry = table == QStringLiteral("tags") ? db.addTag(QStringLiteral("diskret")) : firstId(db, table);
        const QString person = addPerson(db, QStringLiteral("Mara"));
        if (use == QStringLiteral("person") || use == QStringLiteral("trashed person"))
            db.savePerson({{QStringLiteral("id"), person}, {QStringLiteral("status_id"), entry}});
        if (use == QStringLiteral("trashed person"))
            db.softDeletePerson(person);
        if (use == QStringLiteral("event"))
            db.addEvent(person, {entry, QStringLiteral("Kaffee"), QString(), db.now(), std::nullopt});
        if (use == QStringLiteral("links")) {
            db.togglePersonTag(person, entry, true);
            // The event has no type and carries only the tag, so both link tables hold a row when
            // the tag is deleted.
            db.addEvent(person, {std::nullopt, QStringLiteral("Kaffee"), QString(), db.now(), std::nullopt}, {entry});
        }
        // Read after the preparation, because those writes raise the revision as well.
        const int revision = db.revision();

        if (deleted) {
            db.deleteCategory(table, entry);
            QCOMPARE(db.revision(), revision + 1);
        } else {
            try {
                db.deleteCategory(table, entry);
                QFAIL("an entry in use was deleted");
            } catch (const StateError& error) {
                QCOMPARE(error.message(), QStringLiteral("Dieser Eintrag wird noch verwendet."));
            }
            QCOMPARE(db.revision(), revision);
        }
        QCOMPARE(scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = ?").arg(table), {entry}).toInt(), deleted ? 0 : 1);
        // Only the links go; the event that carried the tag must survive.
        if (use == QStringLiteral("links")) {
            QCOMPARE(scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM person_tags")).toInt(), 0);
            QCOMPARE(scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM event_tags")).toInt(), 0);
            QCOMPARE(db.events().size(), 1);
        }
    }

    // The id belongs to an existing person, so the refusal can only be due to the table, and the
    // person must still be there afterwards.
    void deleteCategoryRefusesOtherTables()
    {
        TestStore store;
        const QString person = addPerson(store.store(), QStringLiteral("Mara"));
        QVERIFY_THROWS_EXCEPTION(ArgumentError, store->deleteCategory(QStringLiteral("persons"), person));
        QVERIFY(store->personById(person));
    }

    void addCustomFieldAppendsAPersonField()
    {
        TestStore store;
        AppDatabase& db = store.store();
        // Inactive person fields count for the position, fields of other scopes do not.
        execSql(db, QStringLiteral("INSERT INTO custom_fields (id, scope, name, field_type, position, active)"
                                   " VALUES ('a', 'person', 'Alt', 'Text', 0, 0), ('b', 'event', 'Ort', 'Text', 0, 1)"));
        const QString id = db.addCustomField(QStringLiteral("  Geburtstag "), QStringLiteral("Datum"));
        // Read with plain SQL because customFields() does not deliver every column checked here,
        // such as the scope and position.
        const Row row = sql::rows(db.db(), QStringLiteral("SELECT * FROM custom_fields WHERE id = ?"), {id}).constFirst();
        QCOMPARE(row.value(u"scope").toString(), QStringLiteral("person"));
        QCOMPARE(row.value(u"name").toString(), QStringLiteral("Geburtstag"));
        QCOMPARE(row.value(u"field_type").toString(), QStringLiteral("Datum"));
        // The inactive person field already holds position 0, so the new one gets 1. If only
        // active fields counted, it would get 0 and share the place.
        QCOMPARE(row.value(u"position").toInt(), 1);
        QCOMPARE(row.value(u"active").toInt(), 1);
        QVERIFY(row.isNull(u"options_json"));

        // What the person pages read.
        const QList<CustomField> fields = db.customFields();
        // Three rows exist by now, but the inactive field and the event field are left out.
        QCOMPARE(fields.size(), 1);
        QCOMPARE(fields.first().id, id);
        QCOMPARE(fields.first().fieldType, QStringLiteral("Datum"));

        // The first call fails on an unknown field type, the second on a blank name; neither may
        // leave a row behind.
        QVERIFY_THROWS_EXCEPTION(ArgumentError, db.addCustomField(QStringLiteral("Farbe"), QStringLiteral("Farbe")));
        QVERIFY_THROWS_EXCEPTION(ArgumentError, db.addCustomField(QStringLiteral(" "), QStringLiteral("Text")));
        QCOMPARE(db.customFields().size(), 1);
    }

    // ---- Reference list page ----

    void addingAnEntry_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("typed");
        // The name expected in the table; empty means that confirming the dialog must add nothing.
        QTest::addColumn<QString>("stored");
        QTest::newRow("status, trimmed") << "statuses" << "  Freundschaft  " << "Freundschaft";
        QTest::newRow("event type") << "event_types" << "Konzert" << "Konzert";
        QTest::newRow("tag") << "tags" << "diskret" << "diskret";
        QTest::newRow("blank status") << "statuses" << "   " << "";
        QTest::newRow("blank tag") << "tags" << " " << "";
    }

    void addingAnEntry()
    {
        QFETCH(QString, table);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        PageFixture<ConfigListPage> f(table, QStringLiteral("Einträge"));
        const QStringList before = names(f.db(), table);
        QString heading;
        // The title is caught at the moment the dialog opens, since addThroughDialog() does not
        // hand the dialog back.
        connect(&DialogHooks::instance(), &DialogHooks::opened, this, [&heading](AppDialog* dialog) { heading = dialog->windowTitle(); });
        f.addThroughDialog(typed);
        QCOMPARE(heading, QStringLiteral("Einträge hinzufügen"));
        const QStringList expected = stored.isEmpty() ? before : before + QStringList{stored};
        // The database is compared at once, but the model with QTRY_COMPARE, because the page may
        // reload only when the event loop runs.
        QCOMPARE(names(f.db(), table), expected);
        QTRY_COMPARE(modelNames(*f.page->model()), expected);
        QVERIFY(f.notice().isEmpty());
        // The lambda writes to a local variable while its context object, the test class, lives
        // on. Left connected, it would write to a dead variable when a later test opens a dialog.
        disconnect(&DialogHooks::instance(), &DialogHooks::opened, this, nullptr);
    }

    // The first tag goes straight into the store and the second, with a trailing space, through
    // the dialog. The store's refusal must reach the user as a notice.
    void duplicateTagIsToldAndNotAdded()
    {
        PageFixture<ConfigListPage> f(QStringLiteral("tags"), QStringLiteral("Tags"));
        f.db().addTag(QStringLiteral("diskret"));
        f.addThroughDialog(QStringLiteral("diskret "));
        QCOMPARE(names(f.db(), QStringLiteral("tags")), QStringList{QStringLiteral("diskret")});
        QCOMPARE(f.notice(), QStringLiteral("Diesen Namen gibt es schon."));
    }

    void deletingAStatusInUseIsToldAndKept()
    {
        PageFixture<ConfigListPage> f(QStringLiteral("statuses"), QStringLiteral("Statuswerte"));
        const QString used = names(f.db(), QStringLiteral("statuses")).first();
        addPerson(f.db(), QStringLiteral("Mara"), {{QStringLiteral("status_id"), idOf(f.db(), QStringLiteral("statuses"), used)}});
        // Adding the person changed the data under the open page. Waiting until the page is up to
        // date keeps a late reload from interfering with the click and the comparison.
        QTRY_VERIFY(!f.shell->currentPage()->isStale());
        const QStringList before = modelNames(*f.page->model());

        // Counts every dialog opened from here on. A refused deletion must show only the notice,
        // with no question beforehand.
        QSignalSpy dialogs(&DialogHooks::instance(), &DialogHooks::opened);
        f.clickDelete(used);
        QTRY_COMPARE(f.notice(), QStringLiteral("Dieser Eintrag wird noch verwendet."));
        QCOMPARE(dialogs.count(), 0);
        QCOMPARE(names(f.db(), QStringLiteral("statuses")), before);
        QCOMPARE(modelNames(*f.page->model()), before);
    }

    void deletingAnUnusedEventTypeIsImmediate()
    {
        PageFixture<ConfigListPage> f(QStringLiteral("event_types"), QStringLiteral("Ereignistypen"));
        QStringList expected = modelNames(*f.page->model());
        // takeLast() returns the name and also removes it, so the remaining list is already the
        // expected result. No event exists in this store, so the type is unused.
        const QString unused = expected.takeLast();

        QSignalSpy dialogs(&DialogHooks::instance(), &DialogHooks::opened);
        f.clickDelete(unused);
        QTRY_COMPARE(modelNames(*f.page->model()), expected);
        QCOMPARE(names(f.db(), QStringLiteral("event_types")), expected);
        QCOMPARE(dialogs.count(), 0);
        QVERIFY(f.notice().isEmpty());
    }

    void emptyListShowsThePlaceholder()
    {
        PageFixture<ConfigListPage> f(QStringLiteral("tags"), QStringLiteral("Tags"));
        QCOMPARE(f.page->model()->rowCount(), 0);
        auto* empty = f.page->findChild<Empty*>();
        QVERIFY(empty->isVisible());
        QVERIFY(!f.page->view()->isVisible());
        // The placeholder holds several widgets; the message is the text of the last label found
        // in it.
        QCOMPARE(empty->findChildren<QLabel*>().constLast()->text(),
                 QStringLiteral("Noch keine Einträge vorhanden."));

        f.addThroughDialog(QStringLiteral("diskret"));
        // Only the list is waited for. The placeholder is then checked without a wait, so both
        // have to switch in the same step.
        QTRY_VERIFY(f.page->view()->isVisible());
        QVERIFY(!empty->isVisible());
        QCOMPARE(f.page->addButton()->text(), QStringLiteral("Hinzufügen"));
    }

    // ---- Custom fields page ----

    void addingACustomField_data()
    {
        // Here type is the text expected in the database and italianLine the text shown after the
        // language switch. An empty type means that no field may be added.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("typeIndex");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("italianLine");
        QTest::newRow("preselected text") << "Spitzname" << -1 << "Text" << "Testo";
        QTest::newRow("number") << "Größe" << 1 << "Zahl" << "Numero";
        QTest::newRow("date") << " Geburtstag " << 2 << "Datum" << "Data";
        QTest::newRow("yes/no") << "Raucher" << 3 << "Ja/Nein" << "Sì/No";
        QTest::newRow("blank") << "  " << 2 << "" << "";
    }

    // Follows a field from the dialog through the store to the list line, and then checks that the
    // line's type changes with the language.
    void addingACustomField()
    {
        QFETCH(QString, typed);
        QFETCH(int, typeIndex);
        QFETCH(QString, type);
        QFETCH(QString, italianLine);
        PageFixture<CustomFieldsPage> f;
        QCOMPARE(f.page->title(), QStringLiteral("Eigene Personenfelder"));
        QVERIFY(f.page->findChild<Empty*>()->isVisible());
        QStringList offered;
        connect(&DialogHooks::instance(), &DialogHooks::opened, this, [&offered](AppDialog* dialog) {
            auto* types = dialog->findChild<QComboBox*>();
            for (int i = 0; i < types->count(); ++i)
                offered.append(types->itemText(i));
        });
        f.addThroughDialog(typed, typeIndex);
        // Disconnected before the results are compared, because a failed QCOMPARE returns at once
        // and would leave the lambda with a reference to a dead variable.
        disconnect(&DialogHooks::instance(), &DialogHooks::opened, this, nullptr);
        // The order matters as much as the texts, since typeIndex counts into this list: 1 picks
        // Zahl, 2 picks Datum and 3 picks Ja/Nein.
        QCOMPARE(offered, (QStringList{QStringLiteral("Text"), QStringLiteral("Zahl"), QStringLiteral("Datum"), QStringLiteral("Ja/Nein")}));

        const QList<CustomField> fields = f.db().customFields();
        if (type.isEmpty()) {
            QVERIFY(fields.isEmpty());
            return;
        }
        QCOMPARE(fields.size(), 1);
        QCOMPARE(fields.first().name, typed.trimmed());
        QCOMPARE(fields.first().fieldType, type);
        QTRY_COMPARE(f.page->model()->rowCount(), 1);
        const QModelIndex line = f.page->model()->index(0);
        QCOMPARE(line.data().toString(), typed.trimmed());
        QCOMPARE(line.data(ConfigEntryModel::DetailRole).toString(), type);
        // The index was taken before the switch and nothing is waited for, so the detail text must
        // follow the language at once.
        AppLanguage::instance().setCode(QStringLiteral("it"));
        QCOMPARE(line.data(ConfigEntryModel::DetailRole).toString(), italianLine);
    }

    // The German message itself is the lookup key. Rewording it in the store without changing the
    // translation entry would leave the notice untranslated, which this test guards together with
    // the message checks above.
    void refusalNoticesInItalian()
    {
        AppLanguage::instance().setCode(QStringLiteral("it"));
        QCOMPARE(localizedText(QStringLiteral("Dieser Eintrag wird noch verwendet.")), QStringLiteral("Questa voce è ancora in uso."));
        QCOMPARE(localizedText(QStringLiteral("Diesen Namen gibt es schon.")), QStringLiteral("Questo nome esiste già."));
    }
};

// Creates the application object the widgets need and runs the slots. The moc file has to be
// included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(ConfigListsTest)
#include "config_lists_test.moc"
