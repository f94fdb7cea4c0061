/*
 * Drives dialogs, wheel handling and notices with real key, mouse and wheel events and checks what
 * the user would see. Dialogs opened through showDialog() are answered by a function queued in
 * DialogHooks beforehand, because the call gives back its result once the dialog has closed. The
 * Enter and wheel tests build their widgets directly and take their cases from data rows. Both
 * depend on real keyboard focus, so they wait for the window before sending anything.
 */
#include "app/dialogs.h"
#include "app/notices.h"
#include "app/wheel_guard.h"
#include "screens/widgets/choice_box.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>

using namespace lorvane;

namespace {

// Missing means that no confirm button is added at all; with Disabled it exists but must not
// react.
enum class Confirm { Enabled, Disabled, Missing };
enum class Focus { SingleLine, MultiLine, ChoiceButton };

// Built by hand because QTest::keyClick() cannot mark a press as auto-repeat. The keypad key
// carries KeypadModifier, as it does on a real keyboard.
QKeyEvent enterPress(Qt::Key key, bool autoRepeat)
{
    return QKeyEvent(QEvent::KeyPress, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier, QStringLiteral("\r"),
                     autoRepeat);
}

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        DialogHooks::instance().setCloseUnanswered(true);
        // Installed once, before any test runs. Qt's own sliders and spin boxes would otherwise
        // take a wheel sent to them without having the focus.
        WheelGuard::install();
    }

    // Runs after each data row too, so an answer left in the queue cannot reach a later dialog.
    void cleanup() { DialogHooks::instance().clear(); }

    void enterFollowsTheConvention_data()
    {
        QTest::addColumn<Focus>("focus");
        QTest::addColumn<Confirm>("confirm");
        QTest::addColumn<int>("key");
        // Counts the auto-repeat presses that follow the first one: the row with 5 sends six
        // presses and still expects one confirmation.
        QTest::addColumn<int>("repeats");
        QTest::addColumn<int>("confirmations");
        // Zero in every row: Enter never triggers the plain button, even while that button has the
        // focus.
        QTest::addColumn<int>("choices");

        QTest::newRow("single-line field confirms") << Focus::SingleLine << Confirm::Enabled << int(Qt::Key_Return) << 0 << 1 << 0;
        QTest::newRow("keypad enter confirms") << Focus::SingleLine << Confirm::Enabled << int(Qt::Key_Enter) << 0 << 1 << 0;
        QTest::newRow("multi-line field keeps enter") << Focus::MultiLine << Confirm::Enabled << int(Qt::Key_Return) << 0 << 0 << 0;
        QTest::newRow("disabled confirm ignores enter") << Focus::SingleLine << Confirm::Disabled << int(Qt::Key_Return) << 0 << 0 << 0;
        QTest::newRow("held enter confirms once") << Focus::SingleLine << Confirm::Enabled << int(Qt::Key_Return) << 5 << 1 << 0;
        QTest::newRow("focused button still confirms") << Focus::ChoiceButton << Confirm::Enabled << int(Qt::Key_Return) << 0 << 1 << 0;
        QTest::newRow("no confirm ignores enter in a field") << Focus::SingleLine << Confirm::Missing << int(Qt::Key_Return) << 0 << 0 << 0;
        QTest::newRow("no confirm leaves a focused choice alone") << Focus::ChoiceButton << Confirm::Missing << int(Qt::Key_Return) << 0 << 0 << 0;
    }

    void enterFollowsTheConvention()
    {
        QFETCH(Focus, focus);
        QFETCH(Confirm, confirm);
        QFETCH(int, key);
        QFETCH(int, repeats);
        QFETCH(int, confirmations);
        QFETCH(int, choices);

        AppDialog dialog;
        auto* field = new QLineEdit(&dialog);
        auto* notes = new QPlainTextEdit(&dialog);
        dialog.addWidget(field);
        dialog.addWidget(notes);
        int confirmed = 0;
        int chosen = 0;
        QPushButton* choice = dialog.addButton(QStringLiteral("Auswahl"), [&chosen] { ++chosen; });
        // The callback only counts and does not close the dialog, so the visibility check further
        // down shows that Enter alone does not close it either.
        if (confirm != Confirm::Missing) {
            DialogConfirmButton* button = dialog.addConfirmButton(QStringLiteral("Speichern"), [&confirmed] { ++confirmed; });
            button->setEnabled(confirm == Confirm::Enabled);
        }
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QWidget* target = focus == Focus::SingleLine ? static_cast<QWidget*>(field)
                          : focus == Focus::MultiLine ? static_cast<QWidget*>(notes)
                                                      : static_cast<QWidget*>(choice);
        target->setFocus();
        // Focus arrives only once the window is active, which may take a few turns of the event
        // loop, so this retries instead of comparing once.
        QTRY_COMPARE(QApplication::focusWidget(), target);

        QKeyEvent press = enterPress(Qt::Key(key), false);
        // sendEvent() delivers at once, and a key the target ignores goes on to its parents. That
        // is how the dialog gets to see an Enter pressed in a field.
        QApplication::sendEvent(target, &press);
        for (int repeat = 0; repeat < repeats; ++repeat) {
            QKeyEvent again = enterPress(Qt::Key(key), true);
            QApplication::sendEvent(target, &again);
        }

        QCOMPARE(confirmed, confirmations);
        QCOMPARE(chosen, choices);
        QVERIFY(dialog.isVisible());
        // The multi-line field takes Enter as a line break, so one press leaves exactly "\n"; in
        // the other rows the notes must stay empty.
        QCOMPARE(notes->toPlainText(), focus == Focus::MultiLine ? QStringLiteral("\n") : QString());
        // Qt makes push buttons in a QDialog autoDefault by itself, and such a button would catch
        // Enter on its own, past the rule tested here.
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            QVERIFY(!button->isDefault() && !button->autoDefault());
    }

    void theWheelMovesOnlyAFocusedInput_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("moves");
        // Gives six rows, two per input. The scroll bar below is the exception: it moves without
        // the focus.
        for (const char* kind : {"slider", "drop-down", "spin box"}) {
            QTest::addRow("%s without focus", kind) << QString::fromLatin1(kind) << false << false;
            QTest::addRow("%s with focus", kind) << QString::fromLatin1(kind) << true << true;
        }
        QTest::newRow("scroll bar without focus") << QStringLiteral("scroll bar") << false << true;
    }

    // A wheel an input does not take is left unaccepted: Qt hands it on to the scroll area behind.
    void theWheelMovesOnlyAFocusedInput()
    {
        QFETCH(QString, kind);
        QFETCH(bool, focused);
        QFETCH(bool, moves);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // Gives the focus somewhere else to be; without this field the tested input could receive
        // it when the window is shown.
        auto* other = new QLineEdit(&window);
        layout->addWidget(other);
        QWidget* input = nullptr;
        // Reads the number that the wheel would change, so the comparison below is the same for
        // all four widgets.
        std::function<int()> value;
        if (kind == QStringLiteral("slider")) {
            auto* slider = new QSlider(Qt::Horizontal, &window);
            slider->setRange(0, 10);
            // Each input starts away from both ends of its range, because at an end a wheel step
            // it did take could leave the value unchanged.
            slider->setValue(5);
            input = slider;
            value = [slider] { return slider->value(); };
        } else if (kind == QStringLiteral("drop-down")) {
            auto* box = new ChoiceBox(&window);
            box->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
            box->setCurrentIndex(1);
            input = box;
            value = [box] { return box->currentIndex(); };
        } else if (kind == QStringLiteral("spin box")) {
            auto* spin = new QSpinBox(&window);
            spin->setValue(5);
            input = spin;
            value = [spin] { return spin->value(); };
        } else {
            auto* bar = new QScrollBar(Qt::Vertical, &window);
            bar->setRange(0, 100);
            bar->setValue(50);
            input = bar;
            value = [bar] { return bar->value(); };
        }
        layout->addWidget(input);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        (focused ? input : static_cast<QWidget*>(other))->setFocus();
        QTRY_VERIFY(focused ? input->hasFocus() : other->hasFocus());
        // The wheel never hands an input the focus (which would let the next wheel change it).
        if (kind != QStringLiteral("scroll bar"))
            QVERIFY(input->focusPolicy() != Qt::WheelFocus);

        const int before = value();
        const QPoint centre = input->rect().center();
        // An angle of -120 is one notch of an ordinary mouse wheel, turned towards the user.
        QWheelEvent wheel(centre, input->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(input, &wheel);
        QCOMPARE(value() != before, moves);
        if (!moves)
            QVERIFY(!wheel.isAccepted());
    }

    void showDialogReturnsWhatTheDialogWasClosedWith()
    {
        DialogHooks::instance().answerNext([](AppDialog& dialog) { dialog.finish(QStringLiteral("backup")); });
        const auto chosen = showDialog(nullptr, [](AppDialog& dialog) { dialog.setHeading(QStringLiteral("Wahl")); });
        QCOMPARE(chosen, std::optional<QVariant>(QStringLiteral("backup")));

        DialogHooks::instance().answerNext([](AppDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
        // Escape gives an empty optional, which stays distinct from any value passed to finish().
        QCOMPARE(showDialog(nullptr, [](AppDialog&) {}), std::nullopt);
    }

    void escapeDoesNotDismissAMandatoryDialog()
    {
        bool stillOpen = false;
        // The state is noted here and checked outside, since a QVERIFY in this function would
        // leave only the function. finish() then closes the dialog that Escape could not.
        DialogHooks::instance().answerNext([&stillOpen](AppDialog& dialog) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            stillOpen = dialog.isVisible();
            dialog.finish(false);
        });
        const auto answer = showDialog(nullptr, [](AppDialog&) {}, false);
        QVERIFY(stillOpen);
        // The optional holds false and is not empty: closing with "no" is still an answer.
        QCOMPARE(answer, std::optional<QVariant>(false));
    }

    void noticesExpireRunTheirActionOrWaitForDismissal()
    {
        QWidget window;
        window.resize(800, 600);
        window.show();
        NoticeOverlay* overlay = NoticeOverlay::of(&window);
        // One window has one overlay, however often it is asked for.
        QCOMPARE(NoticeOverlay::of(&window), overlay);

        showNotice(&window, QStringLiteral("Gespeichert"), {std::chrono::milliseconds(30), {}, {}});
        QCOMPARE(overlay->text(), QStringLiteral("Gespeichert"));
        QTRY_COMPARE(overlay->text(), QString());

        int undone = 0;
        // With 30 seconds to run, the notice cannot expire during the test, so its text can only
        // go because of the click.
        showNotice(&window, QStringLiteral("Profil liegt jetzt im Papierkorb."),
                   {std::chrono::seconds(30), QStringLiteral("Rückgängig"), [&undone] { ++undone; }});
        // A newer notice replaces the shown one; its action runs once and closes it.
        QPushButton* action = overlay->findChild<QPushButton*>();
        QVERIFY(action->isVisible());
        QTest::mouseClick(action, Qt::LeftButton);
        QCOMPARE(undone, 1);
        QCOMPARE(overlay->text(), QString());

        showNotice(&window, QStringLiteral("Backup läuft"), NoticeOptions::untilDismissed());
        QToolButton* close = overlay->findChild<QToolButton*>();
        QVERIFY(close->isVisible());
        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(overlay->text(), QString());
    }

    void noticesFromADialogGoToItsWindow()
    {
        QWidget window;
        window.resize(800, 600);
        window.show();
        // The dialog is never shown; its parent is enough to find the window that gets the notice.
        // A notice inside the dialog would vanish with it.
        AppDialog dialog(&window);
        showNotice(&dialog, QStringLiteral("PIN ist nicht korrekt."));
        QCOMPARE(NoticeOverlay::of(&window)->text(), QStringLiteral("PIN ist nicht korrekt."));
        QCOMPARE(dialog.findChild<NoticeOverlay*>(), nullptr);
    }
};

// Widgets need the QApplication this macro creates. The moc file is included because the test
// class is declared in a .cpp file.
QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
