/*
 * Runs the dialogs for creating, editing and deleting timeline events against a test database and
 * checks both what they show and what ends up stored. Each test queues a handler with DialogHooks
 * and then calls the dialog function. The handler fills in and closes the dialog while that call
 * is still running, so the return value and the rows can be checked straight afterwards. Handlers
 * must be queued before the step that opens their dialog, and cleanup fails a test whose queued
 * handler was not used. The expected dates assume a clock that stands at 2026-03-07T21:15:04.123.
 */
#include "app/notices.h"
#include "screens/timeline/event_dialogs.h"
#include "screens/timeline/timeline_chip.h"
#include "support/timeline_ui_fixture.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// The lookups here go by object name and yield null if the dialog has no such child. The tests use
// the result unchecked, so renaming a widget in the dialog means renaming it here too.
QLineEdit* titleField(AppDialog& dialog)
{
    return dialog.findChild<QLineEdit*>(QStringLiteral("EventTitle"));
}

QPlainTextEdit* descriptionField(AppDialog& dialog)
{
    return dialog.findChild<QPlainTextEdit*>(QStringLiteral("EventDescription"));
}

QComboBox* typeBox(AppDialog& dialog)
{
    return dialog.findChild<QComboBox*>(QStringLiteral("EventType"));
}

QComboBox* ratingBox(AppDialog& dialog)
{
    return dialog.findChild<QComboBox*>(QStringLiteral("EventRating"));
}

// The date button has the same type as the tag chips, so only its object name tells it apart from
// them.
TimelineChip* dateChip(AppDialog& dialog)
{
    return dialog.findChild<TimelineChip*>(QStringLiteral("EventDate"));
}

// Collects the texts in one list, so comparing it with an expected list also catches an extra
// message, not just a missing one.
QStringList visibleErrors(AppDialog& dialog)
{
    QStringList errors;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        // A label without the "error" property gives an invalid variant, which reads as false.
        // isHidden() asks only about the label's own state, so the result does not depend on
        // whether its parents are on screen.
        if (label->property("error").toBool() && !label->isHidden())
            errors.append(label->text());
    }
    return errors;
}

// Picks a day in the calendar the next dialog shows.
void answerDatePicker(const QDate& day)
{
    // The day is captured by value because the handler runs after this function has returned.
    DialogHooks::instance().answerNext([day](AppDialog& dialog) {
        dialog.findChild<QCalendarWidget*>()->setSelectedDate(day);
        dialog.confirmButton()->click();
    });
}

} // namespace

// Every test builds its own store and caller, which leaves the DialogHooks singleton as the state
// the tests share. QtTest pairs a slot with the one of the same name ending in _data and runs it
// once per row.
class EventDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this once, before the first test, so the setting is in place before any dialog
    // opens.
    void initTestCase() { DialogHooks::instance().setCloseUnanswered(true); }

    void cleanup()
    {
        // Checks inside a handler run only if its dialog appears. Without this line, a dialog that
        // never opened would skip them silently.
        QVERIFY2(!DialogHooks::instance().hasPendingAnswers(), "a dialog the test expected was not shown");
        DialogHooks::instance().clear();
    }

    void newEventStoresWhatWasEntered()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        execSql(db, QStringLiteral("INSERT INTO tags (id, name) VALUES ('t1', 'Kino'), ('t2', 'Regen')"));
        QWidget caller;

        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            // A failing check in a handler returns from the handler only, so the steps after it,
            // including the one that saves, are skipped.
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Neues Ereignis"));
            // The first type, no empty choice; the date is now, its day on the button.
            QCOMPARE(typeBox(dialog)->currentIndex(), 0);
            QCOMPARE(typeBox(dialog)->currentText(), QStringLiteral("Kennenlernen"));
            QCOMPARE(dateChip(dialog)->text(), QStringLiteral("Datum: 2026-03-07"));
            QCOMPARE(ratingBox(dialog)->currentText(), QStringLiteral("Keine Bewertung"));
            // Item 0 means no rating, so the index equals the number of stars: index 3, chosen
            // below, is stored as 3.
            QCOMPARE(ratingBox(dialog)->itemText(3), QStringLiteral("\u2605\u2605\u2605 3/5"));
            typeBox(dialog)->setCurrentIndex(1);
            titleField(dialog)->setText(QStringLiteral("  Kino am Abend "));
            descriptionField(dialog)->setPlainText(QStringLiteral("  Spät, aber schön \n"));
            ratingBox(dialog)->setCurrentIndex(3);
            // The search also returns the date button, so chips are picked by text. "Kino" stays
            // unselected, which is why only "Regen" is expected on the stored event.
            for (TimelineChip* chip : dialog.findChildren<TimelineChip*>()) {
                if (chip->text() == QStringLiteral("Regen"))
                    chip->click();
            }
            // Enter in a one-line field presses "Speichern".
            QTest::keyClick(titleField(dialog), Qt::Key_Return);
        });
        QVERIFY(runNewEventDialog(&caller, db, anna));

        const Event event = db.events().first();
        QCOMPARE(event.title, QStringLiteral("Kino am Abend"));
        // Spaces and the line break around the text are trimmed, while those inside it stay.
        QCOMPARE(event.description, std::optional<QString>(QStringLiteral("Spät, aber schön")));
        QCOMPARE(event.rating, std::optional<int>(3));
        // With no empty choice in this dialog, box index 1 matches entry 1 of eventTypes().
        QCOMPARE(event.typeId, std::optional<QString>(db.eventTypes().at(1).id));
        QCOMPARE(event.tagNames, std::optional<QString>(QStringLiteral("Regen")));
        // Saved without touching the date: the current time of day.
        QCOMPARE(event.happenedAt, QStringLiteral("2026-03-07T21:15:04.123"));
    }

    void aPickedDayIsStoredAtMidnight()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        QWidget caller;
        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            titleField(dialog)->setText(QStringLiteral("Ausflug"));
            // Must be queued before the click, because the click opens the picker. The new text is
            // checked right after it, so the picker has to be finished by the time click()
            // returns.
            answerDatePicker(QDate(2025, 8, 9));
            dateChip(dialog)->click();
            QCOMPARE(dateChip(dialog)->text(), QStringLiteral("Datum: 2025-08-09"));
            dialog.confirmButton()->click();
        });
        QVERIFY(runNewEventDialog(&caller, db, anna));
        QCOMPARE(db.events().first().happenedAt, QStringLiteral("2025-08-09T00:00:00.000"));
        // A description left untouched is stored as an empty string, not as null.
        QCOMPARE(db.events().first().description, std::optional<QString>(QStringLiteral("")));
    }

    void incompleteNewEventsStayOpenWithAReason_data()
    {
        QTest::addColumn<bool>("withTypes");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("errors");
        // Each row breaks one condition only, so exactly one message is expected: three blanks
        // count as no title, and the second row has a valid title but no types.
        QTest::newRow("blank title") << true << QStringLiteral("   ") << QStringList{"Bitte gib einen Titel ein."};
        QTest::newRow("no event types") << false << QStringLiteral("Titel")
                                        << QStringList{"Lege zuerst in den Einstellungen einen Ereignistyp an."};
    }

    void incompleteNewEventsStayOpenWithAReason()
    {
        QFETCH(bool, withTypes);
        QFETCH(QString, title);
        QFETCH(QStringList, errors);
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        // A new store already contains event types, so this case has to remove them.
        if (!withTypes)
            execSql(db, QStringLiteral("DELETE FROM event_types"));
        QWidget caller;
        DialogHooks::instance().answerNext([title, errors](AppDialog& dialog) {
            titleField(dialog)->setText(title);
            descriptionField(dialog)->setPlainText(QStringLiteral("Lange Beschreibung, die nicht verloren gehen darf"));
            dialog.confirmButton()->click();
            // Nothing typed is lost: the dialog stays open and says what is missing.
            QVERIFY(dialog.isVisible());
            QCOMPARE(visibleErrors(dialog), errors);
            QCOMPARE(descriptionField(dialog)->toPlainText(), QStringLiteral("Lange Beschreibung, die nicht verloren gehen darf"));
            dialog.reject();
        });
        QVERIFY(!runNewEventDialog(&caller, db, anna));
        QVERIFY(db.events().isEmpty());
    }

    void editDialogChangesEverythingButTags()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        execSql(db, QStringLiteral("INSERT INTO tags (id, name) VALUES ('t1', 'Kino')"));
        // Entry 2 sits one place further down in the edit dialog's box, because "Ohne Typ" takes
        // index 0. The handler therefore compares the item's data, not its index.
        const QString type = db.eventTypes().at(2).id;
        addEventAt(db, anna, QStringLiteral("Alt"), {QStringLiteral("2025-05-05T19:30:00.250"), 4, QStringLiteral("Text"), type, {"t1"}});
        QWidget caller;

        DialogHooks::instance().answerNext([type](AppDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Ereignis bearbeiten"));
            QCOMPARE(typeBox(dialog)->itemText(0), QStringLiteral("Ohne Typ"));
            QCOMPARE(typeBox(dialog)->currentData().toString(), type);
            QCOMPARE(titleField(dialog)->text(), QStringLiteral("Alt"));
            QCOMPARE(descriptionField(dialog)->toPlainText(), QStringLiteral("Text"));
            QCOMPARE(ratingBox(dialog)->currentIndex(), 4);
            QCOMPARE(dateChip(dialog)->text(), QStringLiteral("Datum: 2025-05-05"));
            // The one chip that is left is the date button itself.
            QVERIFY(dialog.findChildren<TimelineChip*>().size() == 1);  // no tag chips
            typeBox(dialog)->setCurrentIndex(0);
            titleField(dialog)->setText(QStringLiteral(" Neu "));
            descriptionField(dialog)->setPlainText(QStringLiteral("   "));
            ratingBox(dialog)->setCurrentIndex(0);
            dialog.confirmButton()->click();
        });
        QVERIFY(editEventDialog(&caller, db, db.events().first()));
        const Event edited = db.events().first();
        QCOMPARE(edited.title, QStringLiteral("Neu"));
        QCOMPARE(edited.typeId, std::nullopt);
        QCOMPARE(edited.rating, std::nullopt);
        // A description of blanks only becomes an empty string, whereas the cleared type and
        // rating become null.
        QCOMPARE(edited.description, std::optional<QString>(QStringLiteral("")));
        // The date was not touched, so the time of day survives down to the milliseconds.
        QCOMPARE(edited.happenedAt, QStringLiteral("2025-05-05T19:30:00.250"));
        QCOMPARE(edited.tagNames, std::optional<QString>(QStringLiteral("Kino")));
    }

    void editDialogStartsFromWhatCanBeRead()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        // The row needs both checks off: its type does not exist and its rating of 9 is out of
        // range. They are switched on again before the dialog opens, so the save runs under the
        // normal constraints.
        execSql(db, QStringLiteral("PRAGMA foreign_keys = OFF"));
        execSql(db, QStringLiteral("PRAGMA ignore_check_constraints = ON"));
        execSql(db, QStringLiteral("INSERT INTO events (id, person_id, type_id, happened_at, title, rating, created_at)"
                                   " VALUES ('e', ?, 'deleted type', 'irgendwann', 'Alt', 9, 'x')"), {anna});
        execSql(db, QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
        execSql(db, QStringLiteral("PRAGMA foreign_keys = ON"));
        QWidget caller;

        // A deleted type shows "Ohne Typ", an unreadable date today, a rating outside 1 to 5 none.
        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            QCOMPARE(typeBox(dialog)->currentText(), QStringLiteral("Ohne Typ"));
            QCOMPARE(dateChip(dialog)->text(), QStringLiteral("Datum: 2026-03-07"));
            QCOMPARE(ratingBox(dialog)->currentText(), QStringLiteral("Keine Bewertung"));
            // A blank title is refused in place.
            titleField(dialog)->clear();
            dialog.confirmButton()->click();
            QCOMPARE(visibleErrors(dialog), QStringList{"Bitte gib einen Titel ein."});
            titleField(dialog)->setText(QStringLiteral("Repariert"));
            // Setting a new title clears the message at once, without another press of the confirm
            // button.
            QVERIFY(visibleErrors(dialog).isEmpty());
            dialog.confirmButton()->click();
        });
        QVERIFY(editEventDialog(&caller, db, db.events().first()));
        const Event edited = db.events().first();
        QCOMPARE(edited.title, QStringLiteral("Repariert"));
        QCOMPARE(edited.typeId, std::nullopt);
        // An unreadable date is replaced by the current moment on saving, even though the date
        // button was not used.
        QCOMPARE(edited.happenedAt, QStringLiteral("2026-03-07T21:15:04.123"));

        DialogHooks::instance().answerNext([](AppDialog& dialog) { dialog.reject(); });
        QVERIFY(!editEventDialog(&caller, db, edited));
        // Without a caller the function reports false as well, and no handler is queued for this
        // call.
        QVERIFY(!editEventDialog(nullptr, db, edited));
    }

    void theDatePickerStaysWithinItsDays()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        addEventAt(db, anna, QStringLiteral("Sehr alt"), {QStringLiteral("1998-01-01T10:00:00")});
        QWidget caller;
        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            // Queued from inside the outer handler, so it answers the picker that the click below
            // opens.
            DialogHooks::instance().answerNext([](AppDialog& picker) {
                auto* calendar = picker.findChild<QCalendarWidget*>();
                QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
                // One year after the day the clock shows, 2026-03-07.
                QCOMPARE(calendar->maximumDate(), QDate(2027, 3, 7));
                // A date before the first pickable day opens on that day.
                QCOMPARE(calendar->selectedDate(), QDate(2000, 1, 1));
                picker.reject();
            });
            dateChip(dialog)->click();
            // The picker moved its selection to 2000-01-01 only for display. Cancelling it leaves
            // the event's own date of 1998 in place.
            QCOMPARE(dateChip(dialog)->text(), QStringLiteral("Datum: 1998-01-01"));
            dialog.reject();
        });
        QVERIFY(!editEventDialog(&caller, db, db.events().first()));
        QCOMPARE(db.events().first().happenedAt, QStringLiteral("1998-01-01T10:00:00.000"));
    }

    void deleteAsksAndEnterDoesNotConfirm()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"));
        const QString id = addEventAt(db, anna, QStringLiteral("Weg damit"));
        QWidget caller;

        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Ereignis löschen?"));
            // This dialog has no confirm button, so Enter has nothing to press. Deleting takes a
            // click on the button found by name below.
            QVERIFY(!dialog.confirmButton());
            QTest::keyClick(&dialog, Qt::Key_Return);
            QVERIFY(dialog.isVisible());
            dialog.findChild<QPushButton*>(QStringLiteral("ConfirmDelete"))->click();
        });
        QVERIFY(deleteEventAfterConfirmation(&caller, db, id, QStringLiteral("Der Timeline-Eintrag wird dauerhaft entfernt.")));
        QVERIFY(db.events().isEmpty());

        // The second half takes the other path: cancelling returns false and keeps the event.
        const QString kept = addEventAt(db, anna, QStringLiteral("Bleibt"));
        DialogHooks::instance().answerNext([](AppDialog& dialog) { dialog.reject(); });
        QVERIFY(!deleteEventAfterConfirmation(&caller, db, kept, QStringLiteral("Der Timeline-Eintrag wird dauerhaft entfernt.")));
        QCOMPARE(db.events().size(), 1);
    }

    void aFailedStoreIsShownAndNothingPretendsToBeSaved()
    {
        TestStore store;
        AppDatabase& db = store.store();
        QWidget caller;
        // The caller is given a size and shown here, because this test reads the notice that
        // appears on it.
        caller.resize(400, 300);
        caller.show();
        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            // The title is filled in so that the form accepts the input and the failure comes from
            // storing it.
            titleField(dialog)->setText(QStringLiteral("Für niemanden"));
            dialog.confirmButton()->click();
        });
        // No person has this id, so the event cannot be stored. The call must return false
        // although the dialog was confirmed.
        QVERIFY(!runNewEventDialog(&caller, db, QStringLiteral("no such person")));
        QVERIFY(db.events().isEmpty());
        // Only the start is compared, which leaves the reason after the colon free to vary.
        QVERIFY(NoticeOverlay::of(&caller)->text().startsWith(QStringLiteral("Speichern fehlgeschlagen: ")));
    }
};

QTEST_MAIN(EventDialogsTest)
#include "event_dialogs_test.moc"
