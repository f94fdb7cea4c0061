/*
 * Walks the update dialogs through offer, download, confirmation, countdown and hand-off against a
 * local update server, and compares the German and Italian texts they build. Each flow test queues
 * its answers with DialogHooks in the order the dialogs will open, then makes the call that opens
 * them; the queued lambdas click buttons and record what the panel showed. Results are compared
 * once showUpdateOffer has returned, or once a signal or notice has arrived where the check runs
 * in the background. The updater's configuration comes from the shared UpdateDialogSettings, which
 * init() resets and UpdatableJournal redirects to its fixture. cleanup() fails a test whose queued
 * answers were not used up, so a dialog that stays away is noticed.
 */
#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/localization.h"
#include "app/notices.h"
#include "app/page.h"
#include "core/app_updater.h"
#include "release_packer/release_packer.h"
#include "screens/updates/update_dialogs.h"
#include "screens/updates/update_progress_panel.h"
#include "screens/updates/update_texts.h"
#include "support/test_store.h"
#include "support/update_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>

using namespace lorvane;
using lorvane::test::TestStore;
using lorvane::test::UpdateFixture;

// Lets install_data() use std::optional<int> as a column type and QFETCH read it back. The macro
// has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// Publishing, signing and stalling the server all address the archive by this one name, so they
// have to agree on it.
const QString archiveName = QStringLiteral("lorvane-1.1.0.zip");
// Ends the download phase: the last status when the user declines, and the point from which
// install() compares the status sequence.
const QString downloadDone = QStringLiteral("Download abgeschlossen. Installation wird vorbereitet …");
const QString handedOver = QStringLiteral("Der Updater übernimmt jetzt das Entpacken und den Neustart …");

// A journal at version 1.0.0 whose update directory offers a signed 1.1.0. The dialogs use
// its server, key and folders; its quit hook counts instead of ending the test.
struct UpdatableJournal {
    // Has to stay above store, whose initializer asks it for the program folder. Members are built
    // in declaration order and destroyed in reverse, so the store also goes before the folder's
    // owner.
    UpdateFixture fixture;
    TestStore store{fixture.programFolder()};
    int quits = 0;
    std::function<void()> onQuit;
    // Read each time the dialogs ask for their configuration, so a test may still change it after
    // construction. The default is as long as the tests' longest wait of 30 s; rows with a silent
    // server therefore lower it to 1 s, or the wait could run out first.
    std::chrono::milliseconds inactivity{30'000};

    // A schemaVersion of nullopt publishes an archive without schema information. paddingBytes
    // makes the archive larger, so that a download has a visible size or can be stopped halfway.
    explicit UpdatableJournal(const std::optional<int>& schemaVersion = 13, qint64 paddingBytes = 0)
    {
        // Keeps onboarding out of the shell's start sequence; startTask() counts the dialogs
        // opened and expects none besides the offer.
        store->setSetting(QStringLiteral("onboarding_complete"), QStringLiteral("true"));
        fixture.installStandInInstaller();
        fixture.writeInstalledManifest(QStringLiteral("1.0.0"));
        fixture.publishProgram(archiveName, schemaVersion, paddingBytes);
        // Signs what the line before published, so the order matters. A test can sign the same
        // name again later to replace this signature.
        fixture.sign(archiveName);
        // The closure keeps a pointer to this object, so a journal must stay where it was built
        // and nothing may ask for the configuration after it is gone. init() replaces the closure
        // before the next test function or row.
        UpdateDialogSettings::instance().config = [this] {
            UpdaterConfig config = fixture.config();
            config.inactivityTimeout = inactivity;
            // Counts first and then calls onQuit, which may be empty; a test that only needs the
            // count leaves it unset.
            config.quit = [this] {
                ++quits;
                if (onQuit)
                    onQuit();
            };
            return config;
        };
    }

    // Goes to the updater directly with the fixture's own configuration, so neither inactivity nor
    // the counting quit hook applies here. It blocks until the result is there.
    UpdateCheck check() { return test::waitForResult(AppUpdater(store.store(), fixture.config()).check()); }

    QString downloadPath() const { return QDir(fixture.updatesFolder()).filePath(QStringLiteral("download.zip")); }
};

// Ten plain pages, so that nothing but the update task shows dialogs.
QList<Destination> plainDestinations()
{
    QList<Destination> destinations;
    for (int index = 0; index < AppShell::destinationCount; ++index) {
        // The index is captured by value because the factory runs later, when the loop variable no
        // longer exists.
        destinations.append({QStringLiteral("Ziel %1").arg(index), QStringLiteral("home"),
                             [index](AppShell&) { return new Page(QStringLiteral("Seite %1").arg(index), QString()); }});
    }
    return destinations;
}

// The labels of a dialog's buttons, left to right.
QStringList buttonLabels(const AppDialog& dialog)
{
    QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    // findChildren() follows the object tree, not the layout, so the buttons are sorted by their
    // global x position. This needs a dialog that has been laid out, which holds inside a queued
    // answer.
    std::sort(buttons.begin(), buttons.end(), [](const QPushButton* a, const QPushButton* b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    QStringList labels;
    for (const QPushButton* button : buttons)
        labels.append(button->text());
    return labels;
}

// Compares the displayed text, so the label must be in the language currently set. Returns nullptr
// when no button carries it; click() turns that into a test failure.
QPushButton* buttonOf(const AppDialog& dialog, const QString& label)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == label)
            return button;
    }
    return nullptr;
}

// The dialog's paragraphs below the title, in order.
QStringList paragraphs(const AppDialog& dialog)
{
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        // isValid() asks whether the property was set at all, not whether it is true. The schema
        // text is recognised by its object name instead, and install() expects it at index 1.
        if (label->property("muted").isValid() || label->objectName() == QStringLiteral("SchemaChange"))
            texts.append(label->text());
    }
    return texts;
}

void click(AppDialog& dialog, const QString& label)
{
    QPushButton* button = buttonOf(dialog, label);
    // On a missing button this returns from click() only: the test is marked as failed, but the
    // calling lambda carries on and the dialog stays open.
    QVERIFY2(button, qPrintable(label));
    button->click();
}

// The placeholder keeps a setting that was never written apart from one stored as an empty string,
// and lets the data tables state that case as plain text.
QString settingOf(TestStore& store, const QString& key)
{
    return store->setting(key).value_or(QStringLiteral("<unset>"));
}

} // namespace

// Qt Test runs the private slots as tests, once per row where a matching _data slot exists. init()
// and cleanup() surround each of these runs, while initTestCase() runs once before them.
class UpdateDialogsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;

    // Follows the redirected profile, not the real one. desktopFiles() returns an empty list when
    // the folder does not exist, so tests need not create it first.
    QString desktopFolder() const { return QDir(m_home.path()).filePath(QStringLiteral("Desktop")); }
    QStringList desktopFiles() const { return QDir(desktopFolder()).entryList(QDir::Files); }

private slots:
    void initTestCase()
    {
        // The desktop copy goes to the profile's Desktop folder: keep it out of the real home.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        // The home folder comes from HOME on Unix and from USERPROFILE on Windows, so both are set
        // on either platform.
        qputenv("USERPROFILE", QFile::encodeName(m_home.path()));
        DialogHooks::instance().setCloseUnanswered(true);
        // The countdown still shows each of its texts from 5 down to 1, but takes milliseconds, so
        // install() can compare the whole sequence.
        UpdateDialogSettings::instance().countdownTick = std::chrono::milliseconds(1);
    }

    // Also drops the closure a previous UpdatableJournal left behind, which points to an object
    // that no longer exists. offerAnswers() relies on the empty configuration to make its download
    // fail at once.
    void init()
    {
        // Never the build's own update directory.
        UpdateDialogSettings::instance().config = [] { return UpdaterConfig(); };
    }

    void cleanup()
    {
        // Read before clear() empties the queue, but judged last: QVERIFY2 returns on failure, and
        // the resets below must happen in that case too, or one failed test would disturb the
        // next.
        const bool pending = DialogHooks::instance().hasPendingAnswers();
        DialogHooks::instance().clear();
        // offerTexts() switches to Italian, while the other tests look up buttons and compare
        // texts in German.
        AppLanguage::instance().setCode(QStringLiteral("de"));
        // install() compares the complete list of desktop files, so a copy left by one row would
        // make the next one fail.
        QDir(desktopFolder()).removeRecursively();
        // Undoes desktopCopyFails(), which points the profile to a plain file.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("USERPROFILE", QFile::encodeName(m_home.path()));
        QVERIFY2(!pending, "a dialog the test expected was not shown");
    }

    void offerTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("withVersion");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");

        QTest::newRow("version, size and date") << "de" << true << "Version 1.1.0 verfügbar"
                                                << "Neue Version 1.1.0 ist verfügbar.\n\nDownload: 3.0 MB\nVeröffentlicht: "
                                                   "2025-03-01\n\nDeine Daten in portable_data bleiben beim Update erhalten.";
        // Without a version the title names no number, and without a size the body says so instead
        // of leaving the line out. The date line does disappear when no date is known.
        QTest::newRow("token, no size") << "de" << false << "Update verfügbar"
                                        << "Neue Version ist verfügbar.\n\nDownload: Größe wird vom Server nicht "
                                           "angegeben\n\nDeine Daten in portable_data bleiben beim Update erhalten.";
        QTest::newRow("Italian") << "it" << true << "Versione 1.1.0 disponibile"
                                 << "È disponibile la nuova versione 1.1.0.\n\nDownload: 3.0 MB\nPubblicato: 2025-03-01\n\nI "
                                    "tuoi dati in portable_data restano invariati con l’aggiornamento.";
        QTest::newRow("Italian, no size") << "it" << false << "Aggiornamento disponibile"
                                          << "È disponibile una nuova versione.\n\nDownload: Dimensione non indicata dal "
                                             "server\n\nI tuoi dati in portable_data restano invariati con l’aggiornamento.";
    }

    void offerTexts()
    {
        QFETCH(QString, language);
        QFETCH(bool, withVersion);
        QFETCH(QString, title);
        QFETCH(QString, body);

        AppLanguage::instance().setCode(language);
        UpdateCheck check;
        check.available = true;
        check.downloadUri = QUrl(QStringLiteral("https://example.org/update/lorvane.zip"));
        if (withVersion) {
            // The check's message is German in the Italian rows too, yet they expect an Italian
            // sentence, so the body must not simply pass this message through.
            check.message = QStringLiteral("Neue Version 1.1.0 ist verfügbar.");
            check.version = QStringLiteral("1.1.0");
            // 3 * 1024 * 1024 = 3145728 bytes, shown as "3.0 MB": the units are powers of 1024. Of
            // the timestamp below, only the date appears in the text.
            check.size = 3 * 1024 * 1024;
            check.publishedAt = QDateTime(QDate(2025, 3, 1), QTime(18, 4, 11));
        } else {
            check.message = QStringLiteral("Neue Version ist verfügbar.");
            // The token identifies an update whose version is unknown. It must not show up in the
            // title or the body.
            check.token = QStringLiteral("etag:\"5f2a\"");
        }
        QCOMPARE(updateOfferTitle(check), title);
        QCOMPARE(updateOfferBody(check), body);
    }

    void amountTexts_data()
    {
        // A total of -1 stands for an unknown size, since the column holds a plain number;
        // amountTexts() turns it into nullopt.
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("text");

        QTest::newRow("nothing yet, no total") << qint64(0) << qint64(-1) << "0 KB geladen";
        // 3500000 / 1048576 is about 3.34, hence "3.3 MB".
        QTest::newRow("no total") << qint64(3'500'000) << qint64(-1) << "3.3 MB geladen";
        // One byte below 1 MB is still given in KB: 1048575 / 1024 is just under 1024 and rounds
        // up to "1024 KB". From 1048576 on, as in the next row, the text changes to "1.0 MB".
        QTest::newRow("nothing yet of a total") << qint64(0) << qint64(1'048'575) << "0 KB von 1024 KB";
        QTest::newRow("part of a total") << qint64(1'048'576) << qint64(3'145'728) << "1.0 MB von 3.0 MB";
    }

    void amountTexts()
    {
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(QString, text);
        QCOMPARE(downloadAmountText(received, total < 0 ? std::nullopt : std::optional<qint64>(total)), text);
    }

    // The offer's buttons and what each answer leaves behind.
    void offerAnswers_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("skipped");
        QTest::addColumn<QString>("disabled");
        // True only for the installing row: just that answer opens a second dialog.
        QTest::addColumn<bool>("progressShown");

        QTest::newRow("automatic: install") << true << "Jetzt aktualisieren" << "<unset>" << "<unset>" << true;
        QTest::newRow("automatic: skip this version") << true << "Diese Version überspringen" << "1.1.0" << "<unset>" << false;
        // Switching the hints off is separate from skipping: the version is not recorded as
        // skipped, and the setting holds the text "true".
        QTest::newRow("automatic: never again") << true << "Hinweise ausschalten" << "<unset>" << "true" << false;
        QTest::newRow("automatic: later") << true << "Später" << "<unset>" << "<unset>" << false;
        QTest::newRow("manual: skip this version") << false << "Diese Version überspringen" << "1.1.0" << "<unset>" << false;
        // "Escape" is no button label but tells offerAnswers() to press the key and click nothing.
        // Dismissing leaves the same state as "Später".
        QTest::newRow("manual: dismissed") << false << "Escape" << "<unset>" << "<unset>" << false;
    }

    void offerAnswers()
    {
        QFETCH(bool, automatic);
        QFETCH(QString, answer);
        QFETCH(QString, skipped);
        QFETCH(QString, disabled);
        QFETCH(bool, progressShown);

        TestStore store;
        QWidget window;
        window.show();
        UpdateCheck check;
        check.available = true;
        check.message = QStringLiteral("Neue Version 1.1.0 ist verfügbar.");
        check.version = QStringLiteral("1.1.0");
        check.downloadUri = QUrl(QStringLiteral("https://example.org/update/lorvane-1.1.0.zip"));

        QString progressStatus;
        // The lambdas capture locals by reference. That holds because they run inside
        // showUpdateOffer() below, before those locals go out of scope.
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            QCOMPARE(dialog.objectName(), QStringLiteral("UpdateOffer"));
            QCOMPARE(dialog.isDismissible(), !automatic);
            QStringList expected = {QStringLiteral("Diese Version überspringen"), QStringLiteral("Später"),
                                    QStringLiteral("Jetzt aktualisieren")};
            if (automatic)
                expected.prepend(QStringLiteral("Hinweise ausschalten"));
            QCOMPARE(buttonLabels(dialog), expected);

            // Escape never answers an automatic offer; it dismisses the other.
            if (automatic || answer == QStringLiteral("Escape")) {
                // In automatic rows the key comes first and the real answer is clicked afterwards,
                // so each of them also proves that the offer survives Escape.
                QTest::keyClick(&dialog, Qt::Key_Escape);
                QCOMPARE(dialog.isVisible(), automatic);
            }
            if (answer != QStringLiteral("Escape"))
                click(dialog, answer);
        });
        // Queued only where the dialog will open, because an answer left over makes cleanup() fail
        // the row.
        if (progressShown) {
            // This build has no update settings: the download stops before anything is fetched.
            DialogHooks::instance().answerNext([&](AppDialog& dialog) {
                auto* panel = dialog.findChild<UpdateProgressPanel*>();
                QVERIFY(panel);
                // Runs the event loop inside the answer until the failure has arrived; the status
                // text is read only after that.
                QTRY_VERIFY(panel->hasFailed());
                progressStatus = panel->statusText();
                click(dialog, QStringLiteral("Schließen"));
            });
        }
        showUpdateOffer(&window, store.store(), check, automatic);

        QCOMPARE(settingOf(store, QStringLiteral("skipped_update_id")), skipped);
        QCOMPARE(settingOf(store, QStringLiteral("update_popups_disabled")), disabled);
        if (progressShown)
            QCOMPARE(progressStatus, QStringLiteral("Update fehlgeschlagen: Für dieses Update fehlt eine gültige Signatur."));
    }

    // The last start task: what it checks, what it offers, and that the sequence goes on.
    void startTask_data()
    {
        // An empty popupsDisabled or skippedId means the setting is not written at all, which is a
        // different case from storing "false".
        QTest::addColumn<QString>("popupsDisabled");
        QTest::addColumn<QString>("skippedId");
        QTest::addColumn<QString>("installed");
        QTest::addColumn<bool>("configured");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("serverSilent");

        QTest::newRow("newer version") << QString() << QString() << "1.0.0" << true << true << true << false;
        // A skip applies to one version only: 1.0.5 is stored, 1.1.0 is published, so the offer
        // still appears. It also shows that a stored "false" leaves the hints on.
        QTest::newRow("another version skipped") << "false" << "1.0.5" << "1.0.0" << true << true << true << false;
        // The skip can only be judged once the offered version is known, so the server is still
        // asked. With the hints switched off, as in the next row, no request is made.
        QTest::newRow("this version skipped") << QString() << "1.1.0" << "1.0.0" << true << true << false << false;
        QTest::newRow("hints switched off") << "true" << QString() << "1.0.0" << true << false << false << false;
        QTest::newRow("already current") << QString() << QString() << "1.1.0" << true << true << false << false;
        QTest::newRow("no update settings in the build") << QString() << QString() << "1.0.0" << false << false << false << false;
        QTest::newRow("server accepts and says nothing") << QString() << QString() << "1.0.0" << true << true << false << true;
    }

    void startTask()
    {
        QFETCH(QString, popupsDisabled);
        QFETCH(QString, skippedId);
        QFETCH(QString, installed);
        QFETCH(bool, configured);
        QFETCH(bool, checked);
        QFETCH(bool, offered);
        QFETCH(bool, serverSilent);

        UpdatableJournal journal;
        // Replaces the 1.0.0 manifest the constructor wrote; with 1.1.0 installed, the published
        // version is no longer newer.
        journal.fixture.writeInstalledManifest(installed);
        if (serverSilent) {
            journal.fixture.server().setStallAfter(QString(), 0);
            journal.inactivity = std::chrono::seconds(1);
        }
        if (!popupsDisabled.isEmpty())
            journal.store->setSetting(QStringLiteral("update_popups_disabled"), popupsDisabled);
        if (!skippedId.isEmpty())
            journal.store->setSetting(QStringLiteral("skipped_update_id"), skippedId);
        // Only the key is missing here; server and folders stay configured. The row thereby shows
        // that no request goes out without a key, even though a server could be reached.
        if (!configured)
            UpdateDialogSettings::instance().config = [&journal] {
                UpdaterConfig config = journal.fixture.config();
                config.publicKey.clear();
                return config;
            };

        AppShell shell(journal.store.store(), {}, plainDestinations());
        shell.show();
        QStringList offers;
        if (offered) {
            DialogHooks::instance().answerNext([&](AppDialog& dialog) {
                offers.append(dialog.objectName());
                // Four buttons mark the automatic offer; the one opened by hand has three, without
                // the button that switches the hints off.
                QCOMPARE(buttonLabels(dialog).size(), 4);
                click(dialog, QStringLiteral("Später"));
            });
        }
        // The spies must exist before postStart(), which already emits startTaskStarted before it
        // returns in the rows that check.
        QSignalSpy opened(&DialogHooks::instance(), &DialogHooks::opened);
        QSignalSpy finished(&shell, &AppShell::startTasksFinished);
        QSignalSpy started(&shell, &AppShell::startTaskStarted);
        shell.postStart();
        if (checked) {
            // The check runs in the background: the sequence waits for it without blocking.
            QCOMPARE(started.last().first().toString(), QStringLiteral("update check"));
            // Asked before the event loop runs again. Rows without a check skip this, since
            // nothing holds their sequence up.
            QCOMPARE(finished.count(), 0);
        }
        // Waiting runs the event loop, so the background check, the offer and its queued answer
        // all take place in here. A silent server must not keep the sequence from finishing.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30'000);
        QCOMPARE(finished.first().first().toBool(), true);
        QCOMPARE(started.last().first().toString(), QStringLiteral("update check"));
        QCOMPARE(offers, offered ? QStringList{QStringLiteral("UpdateOffer")} : QStringList());
        QCOMPARE(opened.count(), offered ? 1 : 0);
        // The server's request log tells whether a check really took place, independently of what
        // the dialogs show.
        QCOMPARE(journal.fixture.server().requests().isEmpty(), !checked);
        QCOMPARE(settingOf(journal.store, QStringLiteral("skipped_update_id")),
                 skippedId.isEmpty() ? QStringLiteral("<unset>") : skippedId);
    }

    // The settings page's check: feedback first, then the offer or the check's message.
    void manualCheck_data()
    {
        // An empty notice means that an offer is expected instead of a message.
        QTest::addColumn<QString>("installed");
        QTest::addColumn<bool>("configured");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("serverSilent");

        QTest::newRow("newer version") << "1.0.0" << true << QString() << false;
        QTest::newRow("already current") << "1.1.0" << true << "Du verwendest bereits die aktuelle Version (1.1.0)." << false;
        QTest::newRow("no update settings in the build") << "1.0.0" << false
                                                         << "Für diese Version sind keine Updates eingerichtet." << false;
        // A check made by hand reports the timeout, whereas the start task passes over a silent
        // server without showing a dialog.
        QTest::newRow("server stops answering") << "1.0.0" << true
                                                << "Update-Prüfung fehlgeschlagen: Der Update-Server antwortet zu langsam." << true;
    }

    void manualCheck()
    {
        QFETCH(QString, installed);
        QFETCH(bool, configured);
        QFETCH(QString, notice);
        QFETCH(bool, serverSilent);

        UpdatableJournal journal;
        journal.fixture.writeInstalledManifest(installed);
        if (serverSilent) {
            journal.fixture.server().setStallAfter(archiveName, 0);
            journal.inactivity = std::chrono::seconds(1);
        }
        // Neither matters for a check the user asked for.
        journal.store->setSetting(QStringLiteral("update_popups_disabled"), QStringLiteral("true"));
        journal.store->setSetting(QStringLiteral("skipped_update_id"), QStringLiteral("1.1.0"));
        // Here the whole configuration is empty, unlike in startTask(), which removes only the
        // key.
        if (!configured)
            UpdateDialogSettings::instance().config = [] { return UpdaterConfig(); };

        AppShell shell(journal.store.store(), {}, plainDestinations());
        shell.show();
        shell.showDestination(AppShell::settingsIndex);
        bool offerShown = false;
        if (notice.isEmpty()) {
            DialogHooks::instance().answerNext([&](AppDialog& dialog) {
                offerShown = true;
                QVERIFY(dialog.isDismissible());
                QCOMPARE(buttonLabels(dialog).size(), 3);
                QTest::keyClick(&dialog, Qt::Key_Escape);
            });
        }
        // Connected before the check starts, because the first notice is already shown when
        // checkForUpdatesManually() returns. The line after the call reads it without waiting, and
        // value(0) yields an empty text rather than an assertion if there was none.
        QSignalSpy notices(NoticeOverlay::of(&shell), &NoticeOverlay::shown);
        checkForUpdatesManually(shell);
        QCOMPARE(notices.value(0).value(0).toString(), QStringLiteral("Prüfe auf Updates …"));
        if (notice.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(offerShown, 30'000);
        } else {
            // The result replaces the "Prüfe auf Updates …" notice, so the overlay's current text
            // is polled until it matches.
            QTRY_COMPARE_WITH_TIMEOUT(NoticeOverlay::of(&shell)->text(), notice, 30'000);
        }
        // Offering a skipped version again by hand, and dismissing it, must not clear the skip.
        QCOMPARE(settingOf(journal.store, QStringLiteral("skipped_update_id")), QStringLiteral("1.1.0"));
    }

    // Download progress with and without a known size, then declining at the confirmation:
    // the dialog closes silently, download.zip stays and the journal keeps running.
    void progressAndDecline_data()
    {
        QTest::addColumn<bool>("contentLength");

        QTest::newRow("size known") << true;
        QTest::newRow("size unknown") << false;
    }

    void progressAndDecline()
    {
        QFETCH(bool, contentLength);

        // 2 MB of padding outweighs the rest of the archive, so the amounts read "2.0 MB".
        UpdatableJournal journal(13, 2 * 1024 * 1024);
        // Set before the check, because the check itself takes the size from the server's answer:
        // without a content length, check.size stays empty.
        journal.fixture.server().setContentLength(contentLength);
        const UpdateCheck check = journal.check();
        QVERIFY2(check.available, qPrintable(check.message));
        QCOMPARE(check.size.has_value(), contentLength);
        const qint64 size = journal.fixture.publishedBytes(archiveName).size();

        QWidget window;
        window.show();
        // A QPointer turns null when the dialog is deleted, which lets the test prove after
        // showUpdateOffer() that the progress dialog is gone and not just hidden.
        QPointer<AppDialog> progress;
        QStringList statuses;
        QStringList amounts;
        QList<int> maxima;
        DialogHooks::instance().answerNext([](AppDialog& dialog) { click(dialog, QStringLiteral("Jetzt aktualisieren")); });
        // This answer only connects and returns, leaving the dialog open. The connection is made
        // before the download reports anything, so the first status is not missed.
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            progress = &dialog;
            auto* panel = dialog.findChild<UpdateProgressPanel*>();
            QObject::connect(panel, &UpdateProgressPanel::statusShown, [&, panel](const QString& status) {
                statuses.append(status);
                // Amount and bar are read at the moment of the status, so the entries at one index
                // of the three lists belong together.
                amounts.append(panel->amountText());
                maxima.append(panel->progressBar()->maximum());
            });
        });
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            QCOMPARE(dialog.objectName(), QStringLiteral("UpdateConfirmation"));
            // The confirmation opens on top of the progress dialog, which stays visible until the
            // user has decided.
            QVERIFY(progress && progress->isVisible());
            click(dialog, QStringLiteral("Abbrechen"));
        });
        showUpdateOffer(&window, journal.store.store(), check);

        QVERIFY(!progress);
        QCOMPARE(statuses.last(), downloadDone);
        QCOMPARE(statuses.first(), QStringLiteral("Update wird heruntergeladen …"));
        // With a known size the first amount reads "0 KB von 2.0 MB", otherwise "0 KB geladen".
        const QString total = contentLength ? QStringLiteral(" von 2.0 MB") : QStringLiteral(" geladen");
        QCOMPARE(amounts.first(), QStringLiteral("0 KB") + total);
        QCOMPARE(amounts.last(), QStringLiteral("2.0 MB") + total);
        // A running bar while the size is unknown.
        QCOMPARE(maxima.first(), contentLength ? 1000 : 0);
        // A maximum of 0 makes a QProgressBar show a busy indicator. With a known size the scale
        // is a fixed 1000 steps, not the number of bytes.
        QCOMPARE(maxima.last(), contentLength ? 1000 : 0);

        // Declining keeps the complete download. No installer copy is made and the quit hook is
        // not called, so nothing was handed over.
        QCOMPARE(QFileInfo(journal.downloadPath()).size(), size);
        QVERIFY(journal.fixture.installerCopies().isEmpty());
        QCOMPARE(journal.quits, 0);
    }

    // A download that fails, also one the server stops sending, ends with the reason and the
    // close button.
    void failedDownloadCanBeClosed_data()
    {
        QTest::addColumn<bool>("serverSilent");
        QTest::addColumn<QString>("expected");

        QTest::newRow("signature of another key") << false << "Update fehlgeschlagen: Für dieses Update fehlt eine gültige Signatur.";
        QTest::newRow("download stops") << true << "Update fehlgeschlagen: Der Update-Server antwortet zu langsam.";
    }

    void failedDownloadCanBeClosed()
    {
        QFETCH(bool, serverSilent);
        QFETCH(QString, expected);

        UpdatableJournal journal(13, 1024 * 1024);
        // The check comes before the server or the signature is changed, so the update is offered
        // normally and only the download runs into the problem.
        const UpdateCheck check = journal.check();
        if (serverSilent) {
            // The archive is over 1 MB, so stopping after 200000 bytes leaves the download
            // unfinished and the 1 s inactivity limit ends it.
            journal.fixture.server().setStallAfter(archiveName, 200'000);
            journal.inactivity = std::chrono::seconds(1);
        } else {
            const QTemporaryDir keys;
            const QString otherKey = QDir(keys.path()).filePath(QStringLiteral("other_key.pem"));
            tools::generateSigningKey(otherKey);
            // Replaces the signature with one that is well formed but does not belong to the
            // public key in the configuration. The key file is needed only for this call, so its
            // temporary folder may go at the end of the block.
            journal.fixture.sign(archiveName, otherKey);
        }

        QWidget window;
        window.show();
        QString status;
        DialogHooks::instance().answerNext([](AppDialog& dialog) { click(dialog, QStringLiteral("Jetzt aktualisieren")); });
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            auto* panel = dialog.findChild<UpdateProgressPanel*>();
            // The failure arrives while this answer is still running, so it can read the final
            // state and close the dialog itself.
            QTRY_VERIFY_WITH_TIMEOUT(panel->hasFailed(), 30'000);
            status = panel->statusText();
            // The bar is empty and the only way out is the close button.
            QCOMPARE(panel->progressBar()->value(), 0);
            QCOMPARE(buttonLabels(dialog), QStringList{QStringLiteral("Schließen")});
            click(dialog, QStringLiteral("Schließen"));
        });
        showUpdateOffer(&window, journal.store.store(), check, true);

        QCOMPARE(status, expected);
        QVERIFY(journal.fixture.installerCopies().isEmpty());
        QCOMPARE(journal.quits, 0);
    }

    // Confirming: the schema cases, the desktop copy made at the confirmation (before the
    // countdown and the hand-off), the countdown, and the quit hook once after the hand-off.
    void install_data()
    {
        // current is the schema number written to the database, update the one the archive
        // declares; nullopt means the archive declares none.
        QTest::addColumn<int>("current");
        QTest::addColumn<std::optional<int>>("update");
        QTest::addColumn<bool>("copyWanted");
        QTest::addColumn<QString>("schemaText");
        QTest::addColumn<bool>("copyMade");

        // copyWanted has no effect here: with equal versions there is no checkbox and no copy is
        // made.
        QTest::newRow("7 vs 7") << 7 << std::optional<int>(7) << true
                                << "Keine Datenbankanpassung nötig. Datenbankschema bleibt bei Version 7." << false;
        QTest::newRow("6 vs 7, copy kept on")
            << 6 << std::optional<int>(7) << true
            << "Datenbankanpassung erkannt: Version 6 wird auf Version 7 erweitert. Bestehende Einträge bleiben erhalten."
            << true;
        QTest::newRow("6 vs 7, copy switched off")
            << 6 << std::optional<int>(7) << false
            << "Datenbankanpassung erkannt: Version 6 wird auf Version 7 erweitert. Bestehende Einträge bleiben erhalten."
            << false;
        QTest::newRow("no schema in the archive")
            << 13 << std::optional<int>() << true
            << "Für dieses Update liegen keine Datenbankinformationen vor. Deine portable_data bleibt vom Updater unverändert."
            << false;
    }

    void install()
    {
        QFETCH(int, current);
        QFETCH(std::optional<int>, update);
        QFETCH(bool, copyWanted);
        QFETCH(QString, schemaText);
        QFETCH(bool, copyMade);

        UpdatableJournal journal(update);
        // Overrides only the number SQLite keeps in the database file; the tables stay as they
        // are. It must happen before the confirmation compares the versions.
        test::execSql(journal.store.store(), QStringLiteral("PRAGMA user_version = %1").arg(current));
        const UpdateCheck check = journal.check();

        QWidget window;
        window.show();
        QPointer<AppDialog> progress;
        QStringList statuses;
        QStringList desktopAtCountdown;
        QStringList desktopAtQuit;
        journal.onQuit = [&] {
            // Taken during the hand-off itself, so a copy made any later would be missing from the
            // list.
            desktopAtQuit = desktopFiles();
            // What ending the journal does to its dialogs.
            QTimer::singleShot(0, progress.data(), [&progress] { progress->reject(); });
        };
        DialogHooks::instance().answerNext([](AppDialog& dialog) { click(dialog, QStringLiteral("Jetzt aktualisieren")); });
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            progress = &dialog;
            QObject::connect(dialog.findChild<UpdateProgressPanel*>(), &UpdateProgressPanel::statusShown,
                             [&](const QString& status) {
                                 // The same status can be reported many times while the download
                                 // proceeds. Keeping just the first occurrence preserves the order
                                 // and gives a list that can be compared exactly.
                                 if (!statuses.contains(status))
                                     statuses.append(status);
                                 if (status.startsWith(QStringLiteral("Installation startet in 5")))
                                     desktopAtCountdown = desktopFiles();
                             });
        });
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            QCOMPARE(dialog.isDismissible(), false);
            QCOMPARE(paragraphs(dialog).value(1), schemaText);
            auto* copy = dialog.findChild<QCheckBox*>();
            // For 6 against 7 the schema grows and the checkbox appears; 7 against 7 and an
            // archive without a schema number both give false, and then no checkbox may exist.
            const bool grows = update && *update > current;
            QCOMPARE(copy != nullptr, grows);
            if (copy) {
                // The copy is switched on until the user decides otherwise, so this is checked
                // before the row's choice is applied.
                QVERIFY(copy->isChecked());
                copy->setChecked(copyWanted);
            }
            QCOMPARE(buttonLabels(dialog), (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("Installieren")}));
            click(dialog, QStringLiteral("Installieren"));
        });
        showUpdateOffer(&window, journal.store.store(), check, true);

        QCOMPARE(journal.quits, 1);
        // Cuts off the download phase, whose statuses are covered by progressAndDecline(), and
        // compares the rest without gaps.
        QCOMPARE(statuses.mid(statuses.indexOf(downloadDone)),
                 (QStringList{downloadDone, QStringLiteral("Installation startet in 5 Sekunden …"),
                              QStringLiteral("Installation startet in 4 Sekunden …"),
                              QStringLiteral("Installation startet in 3 Sekunden …"),
                              QStringLiteral("Installation startet in 2 Sekunden …"),
                              QStringLiteral("Installation startet in 1 Sekunden …"), handedOver}));
        const QStringList copies = journal.fixture.installerCopies();
        QCOMPARE(copies.size(), 1);
        // The installer copy runs on its own and may record its arguments only after the quit hook
        // was called, so the test waits for them.
        QTRY_VERIFY_WITH_TIMEOUT(!journal.fixture.standInArguments(copies.first()).isEmpty(), 30'000);

        // Rebuilds the copy's file name: colons and dots become hyphens, so a part such as 18:04
        // turns into 18-04, because Windows allows no colon in file names. The match needs the
        // store's clock to give the same text now as when the copy was made.
        QString stamp = journal.store->nowText();
        stamp.replace(QLatin1Char(':'), QLatin1Char('-')).replace(QLatin1Char('.'), QLatin1Char('-'));
        const QStringList expectedCopy = copyMade ? QStringList{QStringLiteral("Lorvane_vor_Update_%1.sqlite").arg(stamp)}
                                                  : QStringList();
        // Equal lists at both moments show that the copy was complete in the folder before the
        // countdown began and that nothing was added up to the hand-off.
        QCOMPARE(desktopAtCountdown, expectedCopy);
        QCOMPARE(desktopAtQuit, expectedCopy);
    }

    // A desktop copy that cannot be made stops the update before anything is handed over.
    void desktopCopyFails()
    {
        UpdatableJournal journal(7);
        // Schema 6 against the archive's 7 is the growing case, the one in which a desktop copy is
        // made.
        test::execSql(journal.store.store(), QStringLiteral("PRAGMA user_version = 6"));
        const UpdateCheck check = journal.check();
        // The profile is a file, so no Desktop folder can be made in it.
        const QString profile = QDir(m_home.path()).filePath(QStringLiteral("not a folder"));
        QFile file(profile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Only after this does the copy lead to the unusable profile; cleanup() restores the
        // variables even if the test fails.
        qputenv("HOME", QFile::encodeName(profile));
        qputenv("USERPROFILE", QFile::encodeName(profile));

        QWidget window;
        window.show();
        QString status;
        DialogHooks::instance().answerNext([](AppDialog& dialog) { click(dialog, QStringLiteral("Jetzt aktualisieren")); });
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            auto* panel = dialog.findChild<UpdateProgressPanel*>();
            // The failure comes only after the confirmation, which needs the next queued answer,
            // so this one must return at once and watch the panel through the signal instead of
            // waiting.
            QObject::connect(panel, &UpdateProgressPanel::statusShown, &dialog, [&, panel] {
                if (panel->hasFailed()) {
                    status = panel->statusText();
                    // The click waits for the next turn of the event loop, so the dialog does not
                    // close while the panel is still emitting the signal.
                    QTimer::singleShot(0, &dialog, [&dialog] { click(dialog, QStringLiteral("Schließen")); });
                }
            });
        });
        // Leaves the checkbox alone, so its checked default is what requests the copy.
        DialogHooks::instance().answerNext([](AppDialog& dialog) { click(dialog, QStringLiteral("Installieren")); });
        showUpdateOffer(&window, journal.store.store(), check, true);

        // Only the beginning is compared; the rest of the message is not fixed by this test and is
        // printed if the comparison fails.
        QVERIFY2(status.startsWith(QStringLiteral("Update fehlgeschlagen: Der Ordner ")), qPrintable(status));
        QVERIFY(journal.fixture.installerCopies().isEmpty());
        QCOMPARE(journal.quits, 0);
    }
};

// Supplies main() with the application object the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(UpdateDialogsTest)
#include "update_dialogs_test.moc"
