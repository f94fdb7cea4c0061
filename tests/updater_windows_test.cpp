// The installer's Linux windows: texts in both languages, the bar, and what the completion
// window reports for each way of leaving it.
#include "platform_posix.h"
#include "posix_windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace lorvane::updater;

namespace {

// Acts on the modal window as soon as its event loop runs.
void whenModal(std::function<void(QWidget*)> act)
{
    // A zero timer fires in the next event loop to run, which is the one the modal window starts.
    // whenModal therefore has to be called before the blocking call, and act should own copies of
    // what it needs.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        act(modal);
    });
}

// Searches at all depths and keeps the order in which findChildren returns the labels. Callers
// compare whole lists, so an added, missing or reordered label fails the test.
QStringList labelTexts(const QWidget* window)
{
    QStringList texts;
    for (const QLabel* label : window->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

} // namespace

class UpdaterWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void confirmation_data();
    void confirmation();
    void progressWindow_data();
    void progressWindow();
    void completion_data();
    void completion();
};

void UpdaterWindowsTest::confirmation_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("yes");
    const QString german = QStringLiteral(
        "Die neue Version wird entpackt und die Programmdateien werden aktualisiert.\n\n"
        "Deine portable_data und alle persönlichen Daten bleiben unverändert.\n\nJetzt installieren?");
    const QString italian = QStringLiteral(
        "La nuova versione verrà estratta e i file del programma saranno aggiornati.\n\n"
        "I tuoi dati in portable_data resteranno invariati.\n\nInstallare ora?");
    QTest::newRow("German, yes") << int(Language::German) << "Lorvane – Aktualisierung" << german << true;
    QTest::newRow("German, no") << int(Language::German) << "Lorvane – Aktualisierung" << german << false;
    QTest::newRow("Italian, yes") << int(Language::Italian) << "Lorvane – Aggiornamento" << italian << true;
}

void UpdaterWindowsTest::confirmation()
{
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(bool, yes);
    // Registered before confirmInstallation blocks below; capturing by value keeps the row's data
    // independent of the test function's locals.
    whenModal([=](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), title);
        QCOMPARE(box->text(), text);
        QCOMPARE(box->icon(), QMessageBox::Information);
        // Looks the button up by its standard role and not by its caption, so the click works the
        // same in both languages.
        box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    PosixPlatform platform;
    QCOMPARE(platform.confirmInstallation(static_cast<Language>(language)), yes);
}

void UpdaterWindowsTest::progressWindow_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("German") << int(Language::German)
                            << QStringList{"Update wird vorbereitet …", "Die App wird gleich neu gestartet."};
    QTest::newRow("Italian") << int(Language::Italian)
                             << QStringList{"Preparazione dell’aggiornamento …", "L’app verrà riavviata a breve."};
}

void UpdaterWindowsTest::progressWindow()
{
    QFETCH(int, language);
    QFETCH(QStringList, labels);
    PosixPlatform platform;
    // There is no window to receive this yet, and it must not be kept for later: the new window
    // starts at 5, not at 20.
    platform.setStatus(L"before the window", 20);
    platform.createProgressWindow(static_cast<Language>(language));
    // The platform keeps hold of this window, so the pointer may be used only until
    // destroyProgressWindow below.
    ProgressWindow* window = platform.progressWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Lorvane"));
    QCOMPARE(labelTexts(window), labels);
    QCOMPARE(window->position(), 5);

    platform.setStatus(L"Update-Dateien werden entpackt \u2026", 35);
    QCOMPARE(window->status(), QStringLiteral("Update-Dateien werden entpackt …"));
    QCOMPARE(window->position(), 35);
    // The user can't dismiss the window during the installation: close() must leave it visible,
    // and only destroyProgressWindow takes it away.
    window->close();
    QVERIFY(window->isVisible());

    platform.destroyProgressWindow();
    QVERIFY(!platform.progressWindow());
    // Must return quietly although the window no longer exists; there is no result to compare.
    platform.setStatus(L"after the window", 100);
}

void UpdaterWindowsTest::completion_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("start");
    QTest::newRow("finish with the box ticked") << "finish" << true;
    QTest::newRow("finish with the box cleared") << "clear and finish" << false;
    // Here and for Escape the box stays ticked, yet the result is false: the tick counts only if
    // the window is left through its finish button.
    QTest::newRow("closed (Alt+F4)") << "close" << false;
    QTest::newRow("Escape") << "escape" << false;
}

void UpdaterWindowsTest::completion()
{
    QFETCH(QString, action);
    QFETCH(bool, start);
    whenModal([=](QWidget* modal) {
        auto* dialog = qobject_cast<CompletionDialog*>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Lorvane – Aggiornamento"));
        QCOMPARE(labelTexts(dialog), (QStringList{QStringLiteral("✓  Aggiornamento completato"),
                                                  QStringLiteral("La nuova versione è stata installata correttamente.")}));
        QCOMPARE(dialog->checkBox()->text(), QStringLiteral("Avvia ora il programma"));
        // Checked ahead of any click, so it proves the initial state in every row, including the
        // one that clears the box afterwards.
        QVERIFY(dialog->checkBox()->isChecked());
        // Searching by type is enough, because a QCheckBox is no QPushButton and can't be returned
        // here.
        QPushButton* finish = dialog->findChild<QPushButton*>();
        QCOMPARE(finish->text(), QStringLiteral("Fine"));
        // A check box reacts only on its indicator and text, while mouseClick aims at the centre
        // of the widget by default, which may lie beyond both. Six pixels from the left edge at
        // half the height hits the indicator.
        if (action == QLatin1String("clear and finish"))
            QTest::mouseClick(dialog->checkBox(), Qt::LeftButton, {}, QPoint(6, dialog->checkBox()->height() / 2));
        // Covers "finish" and "clear and finish" alike; in the latter the box has just been
        // cleared, so the same click must now return false.
        if (action.endsWith(QLatin1String("finish")))
            QTest::mouseClick(finish, Qt::LeftButton);
        else if (action == QLatin1String("close"))
            dialog->close();
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    PosixPlatform platform;
    // Returns once the action above has closed the dialog, so the result reflects both the way it
    // was left and the state of the box.
    QCOMPARE(platform.showCompletion(Language::Italian), start);
}

QTEST_MAIN(UpdaterWindowsTest)
#include "updater_windows_test.moc"
