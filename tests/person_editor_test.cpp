/*
 * Drives the person editor dialog the way a user would and checks what showPersonEditorDialog()
 * hands back. A test queues a lambda with DialogHooks::answerNext() and only then opens the
 * dialog. The lambda receives the open dialog, fills in widgets found by object name and confirms
 * or rejects, after which the call returns the values or an empty optional. The queueing has to
 * come first because the opening call does not return before the dialog has ended. The last test
 * follows a new person from the shell into the store and the list model.
 */
#include "app/shell_registry.h"
#include "support/people_ui_fixture.h"
#include "screens/widgets/check_box.h"
#include "screens/people/people_list_model.h"
#include "screens/people/person_editor_dialog.h"

#include <QComboBox>
#include <QPlainTextEdit>

using namespace lorvane;
using namespace lorvane::test;

namespace {

QLineEdit* nameField(AppDialog& dialog)
{
    return child<QLineEdit>(dialog, QStringLiteral("NameField"));
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table, and the slot of
// the same name without that ending runs once per row.
class PersonEditorTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { DialogHooks::instance().setCloseUnanswered(true); }

    void cleanup()
    {
        // A lambda still queued here never ran, and neither did the checks inside it. Without this
        // line a test whose dialog failed to open could still pass.
        QVERIFY2(!DialogHooks::instance().hasPendingAnswers(), "a dialog the test expected was not shown");
        DialogHooks::instance().clear();
    }

    void savingTrimsAndRefusesABlankName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("savedName");
        QTest::addColumn<QString>("savedLocation");  // null = none
        QTest::addColumn<QString>("savedNotes");

        // Only the ends are trimmed: the newline between the two lines of notes stays.
        QTest::newRow("surrounding blanks go") << "  Anna  " << " Berlin  " << "  erste Zeile\nzweite  " << true << "Anna"
                                               << "Berlin" << "erste Zeile\nzweite";
        // An optional field holding nothing but blanks, tabs or newlines comes back as nullopt,
        // not as an empty string.
        QTest::newRow("blank optional fields are none") << "Anna" << "   " << " \n\t " << true << "Anna" << QString() << QString();
        // The saved columns stay null in the refused rows because the test returns before it reads
        // them.
        QTest::newRow("blank name refused") << " \t " << "Berlin" << "" << false << QString() << QString() << QString();
        QTest::newRow("empty name refused") << "" << "" << "" << false << QString() << QString() << QString();
    }

    void savingTrimsAndRefusesABlankName()
    {
        QFETCH(QString, name);
        QFETCH(QString, location);
        QFETCH(QString, notes);
        QFETCH(bool, accepted);
        QFETCH(QString, savedName);
        QFETCH(QString, savedLocation);
        QFETCH(QString, savedNotes);
        ShellFixture f;

        // Capturing by reference works because the lambda runs inside the showPersonEditorDialog()
        // call below, while these locals are still alive.
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            nameField(dialog)->setText(name);
            child<QLineEdit>(dialog, QStringLiteral("LocationField"))->setText(location);
            child<QPlainTextEdit>(dialog, QStringLiteral("NotesField"))->setPlainText(notes);
            dialog.confirmButton()->click();
            // A refused name leaves the dialog open with a notice, so the lambda has to reject it
            // itself or the opening call would not return.
            if (!accepted) {
                QVERIFY(dialog.isVisible());
                QCOMPARE(f.notice(), QStringLiteral("Bitte gib einen Namen ein."));
                dialog.reject();
            }
        });
        const auto values = showPersonEditorDialog(f.shell.get(), f.store.store());
        QCOMPARE(values.has_value(), accepted);
        // A refused row yields an empty optional, which must not be dereferenced below.
        if (!values)
            return;
        QCOMPARE(values->name, savedName);
        // The test is isNull() and not isEmpty(): a null QString in the table stands for nullopt,
        // while "" would ask for an optional holding an empty string.
        QCOMPARE(values->location, savedLocation.isNull() ? std::nullopt : std::optional<QString>(savedLocation));
        QCOMPARE(values->notes, savedNotes.isNull() ? std::nullopt : std::optional<QString>(savedNotes));
        QCOMPARE(values->statusId, std::nullopt);
    }

    void enterSavesExceptInTheNotes()
    {
        ShellFixture f;
        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            // The name field has the focus as soon as the dialog opens, so typing can start at
            // once.
            QCOMPARE(dialog.focusWidget(), nameField(dialog));
            QTest::keyClicks(nameField(dialog), QStringLiteral("Bea"));
            auto* notes = child<QPlainTextEdit>(dialog, QStringLiteral("NotesField"));
            notes->setFocus();
            QTest::keyClicks(notes, QStringLiteral("eins"));
            // Return in the notes adds a line break and must not confirm, hence the visibility
            // check after "zwei". The same key in the name field, pressed last, does confirm.
            QTest::keyClick(notes, Qt::Key_Return);
            QTest::keyClicks(notes, QStringLiteral("zwei"));
            QVERIFY(dialog.isVisible());
            nameField(dialog)->setFocus();
            QTest::keyClick(nameField(dialog), Qt::Key_Return);
        });
        const auto values = showPersonEditorDialog(f.shell.get(), f.store.store());
        QVERIFY(values);
        QCOMPARE(values->name, QStringLiteral("Bea"));
        QCOMPARE(values->notes, std::optional<QString>(QStringLiteral("eins\nzwei")));
    }

    void contactEndedOnlyWhileNegativeEventsAreOn_data()
    {
        QTest::addColumn<bool>("featureOn");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("returned");
        QTest::addColumn<bool>("offered");

        QTest::newRow("on, ticked now") << true << false << true << true << true;
        QTest::newRow("on, kept") << true << true << false << true << true;
        // The person is stored with the flag set, yet the dialog offers no checkbox and
        // contactEnded comes back false.
        QTest::newRow("off: no checkbox, starting flag") << false << true << false << false << false;
    }

    void contactEndedOnlyWhileNegativeEventsAreOn()
    {
        QFETCH(bool, featureOn);
        QFETCH(bool, stored);
        QFETCH(bool, tick);
        QFETCH(bool, returned);
        QFETCH(bool, offered);
        ShellFixture f;
        // The feature is on while the person is added and takes the row's value only afterwards.
        // That is how a stored flag of true can meet a feature that is switched off.
        enableNegativeEvents(f.store.store(), true);
        const QString id = addPerson(f.store.store(), QStringLiteral("Cleo"), {{QStringLiteral("contact_ended"), stored}});
        enableNegativeEvents(f.store.store(), featureOn);
        const Person person = *f.store->personById(id);

        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            auto* box = dialog.findChild<CheckBox*>(QStringLiteral("ContactEndedField"));
            QCOMPARE(box != nullptr, offered);
            if (box) {
                // The box starts from the stored flag and a click inverts it: false plus a click
                // gives true in the first row, and an untouched true stays true in the second.
                QCOMPARE(box->isChecked(), stored);
                if (tick)
                    box->click();
            }
            dialog.confirmButton()->click();
        });
        const auto values = showPersonEditorDialog(f.shell.get(), f.store.store(), person);
        QVERIFY(values);
        // On its own, false here does not tell "unticked" from "not offered"; profile() makes that
        // difference by giving nullopt for the latter.
        QCOMPARE(values->contactEnded, returned);
        // Without the checkbox the profile keeps whatever flag is stored.
        QCOMPARE(values->profile().contactEnded, offered ? std::optional<bool>(returned) : std::nullopt);
    }

    void statusStartsFromTheRowAndUnknownIsNone()
    {
        ShellFixture f;
        const QList<Status> statuses = f.store->statuses();
        const QString known = addPerson(f.store.store(), QStringLiteral("Dora"), {{QStringLiteral("status_id"), statuses.at(2).id}});
        const QString unknown = addPerson(f.store.store(), QStringLiteral("Edda"));
        // With SQLite's foreign key checks off, the person can hold a status id that belongs to no
        // status.
        execSql(f.store.store(), QStringLiteral("PRAGMA foreign_keys = OFF"));
        execSql(f.store.store(), QStringLiteral("UPDATE persons SET status_id = 'removed' WHERE id = ?"), {unknown});

        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            auto* status = child<QComboBox>(dialog, QStringLiteral("StatusField"));
            // Entry 0 means no status, so the status at list position i sits at combo index i + 1.
            // Choosing index 1 below therefore returns statuses.at(0).
            QCOMPARE(status->count(), statuses.size() + 1);
            QCOMPARE(status->itemText(0), QStringLiteral("Ohne Status"));
            QCOMPARE(status->currentText(), statuses.at(2).name);
            status->setCurrentIndex(1);
            dialog.confirmButton()->click();
        });
        QCOMPARE(showPersonEditorDialog(f.shell.get(), f.store.store(), f.store->personById(known))->statusId,
                 std::optional<QString>(statuses.at(0).id));

        // An id without a matching status falls back to entry 0, and confirming then returns
        // nullopt instead of "removed".
        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            QCOMPARE(child<QComboBox>(dialog, QStringLiteral("StatusField"))->currentIndex(), 0);
            dialog.confirmButton()->click();
        });
        QCOMPARE(showPersonEditorDialog(f.shell.get(), f.store.store(), f.store->personById(unknown))->statusId, std::nullopt);
    }

    void cancelReturnsNothing()
    {
        ShellFixture f;
        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            // A name is typed before Escape to show that cancelling discards input that could have
            // been saved.
            nameField(dialog)->setText(QStringLiteral("Fina"));
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        QVERIFY(!showPersonEditorDialog(f.shell.get(), f.store.store()));
        // No lambda is queued for the call with a null shell; it has to come back empty without
        // one.
        QVERIFY(!showPersonEditorDialog(nullptr, f.store.store()));
    }

    void newPersonFromTheShellIsSaved()
    {
        ShellFixture f;
        const QString status = f.store->statuses().at(1).id;
        // The first round goes through the button on the people page and is rejected, which must
        // leave the store without persons.
        DialogHooks::instance().answerNext([](AppDialog& dialog) { dialog.reject(); });
        f.shell->showDestination(AppShell::peopleIndex);
        f.shell->addPersonButton()->click();
        QVERIFY(f.store->persons().isEmpty());

        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Neue Person"));
            nameField(dialog)->setText(QStringLiteral(" Greta "));
            // Index 2 selects statuses.at(1), because entry 0 means no status.
            child<QComboBox>(dialog, QStringLiteral("StatusField"))->setCurrentIndex(2);
            child<QLineEdit>(dialog, QStringLiteral("LocationField"))->setText(QStringLiteral(" Wien "));
            dialog.confirmButton()->click();
        });
        runNewPersonDialog(*f.shell);
        const QList<Person> persons = f.store->persons();
        QCOMPARE(persons.size(), 1);
        QCOMPARE(persons.first().name, std::optional<QString>(QStringLiteral("Greta")));
        QCOMPARE(persons.first().statusId, std::optional<QString>(status));
        QCOMPARE(persons.first().location, std::optional<QString>(QStringLiteral("Wien")));
        QCOMPARE(persons.first().notes, std::nullopt);
        QVERIFY(rewardActions(f.store.store()).contains(QStringLiteral("person_added")));
        // The store already holds the person when runNewPersonDialog() returns, but the list model
        // is compared only after the fixture has settled.
        f.settle();
        QCOMPARE(f.people()->peopleModel()->rowCount(), 1);
    }
};

// QTEST_MAIN sets up the application object that widgets need. The .moc include follows because a
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(PersonEditorTest)
#include "person_editor_test.moc"
