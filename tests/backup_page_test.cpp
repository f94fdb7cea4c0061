/*
 * Clicks the real buttons of the backup page and then checks the notice, the stored persons and
 * the files on disk; two further tests run the automatic backup through the start tasks of
 * AppShell. The page tests queue their answers with BackupFileHooks and DialogHooks first and
 * click afterwards, because the dialogs open during the click. PageFixture gives each of them its
 * own journal with a page over it. The hooks and the language are singletons shared by the whole
 * run, so cleanup() checks and resets them after each test.
 */
#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/localization.h"
#include "app/notices.h"
#include "data/errors.h"
#include "screens/backup/backup_file_dialogs.h"
#include "screens/backup/backup_page.h"
#include "support/test_store.h"
#include "support/zip_fixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// Sorted by character code, so capitals come before small letters: Anna, Berta, clara. A person
// without a name appears as an empty string instead of vanishing from the list.
QStringList names(AppDatabase& store)
{
    QStringList result;
    for (const Person& person : store.persons())
        result.append(person.name.value_or(QString()));
    result.sort();
    return result;
}

// Creates missing parent folders and replaces an existing file. A failed QVERIFY marks the test as
// failed but returns only from this helper, so the calling test runs on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A folder that does not exist also gives an empty list, so an empty result does not prove that
// the folder is there.
QStringList backupsIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.lorvanebackup")}, QDir::Files, QDir::Name);
}

// Takes the German label and compares its text in the current language, so callers need not care
// which language is set. The first match is clicked and ends the search. Without a match the test
// is marked as failed, but only this helper returns.
void clickButton(AppDialog& dialog, const QString& germanLabel)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == localizedText(germanLabel)) {
            button->click();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no button ") + germanLabel));
}

// A journal with two persons and one picture, and the Backup & data page over it.
struct PageFixture {
    // Declared before the page so that it is destroyed after it: members go in reverse order, and
    // the page works on this store.
    TestStore store;
    std::unique_ptr<BackupPage> page;

    PageFixture()
    {
        store->savePerson({{QStringLiteral("name"), QStringLiteral("Anna")}});
        store->savePerson({{QStringLiteral("name"), QStringLiteral("Berta")}});
        // The damaged picture case changes the byte at index 10, so the picture has to be longer
        // than that.
        writeFile(store.storagePath(QStringLiteral("media/anna.jpg")), QByteArray(3000, 'a'));
        page = std::make_unique<BackupPage>(store.store());
        page->resize(900, 700);
        page->show();
        page->reload();
    }

    // Empty as long as no notice has been shown, which the tests for cancelling and declining rely
    // on.
    QString notice() const { return NoticeOverlay::of(page.get())->text(); }
    // Only the path: the folder does not exist until an export creates it.
    QString backups() const { return store.storagePath(QStringLiteral("backups")); }
    // True only if all three buttons are enabled. Its negation would not prove that all are
    // blocked, so the restore test asks the buttons directly for that.
    bool actionsEnabled() const
    {
        return page->saveButton()->isEnabled() && page->restoreButton()->isEnabled() && page->importButton()->isEnabled();
    }
};

} // namespace

class BackupPageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { DialogHooks::instance().setCloseUnanswered(true); }

    // Runs after each test function and each data row. A leftover answer means that an expected
    // dialog never opened, so this is checked before clear().
    void cleanup()
    {
        QVERIFY2(!DialogHooks::instance().hasPendingAnswers(), "a dialog the test expected was not shown");
        QVERIFY2(!BackupFileHooks::instance().hasPendingAnswers(), "a file dialog the test expected was not shown");
        DialogHooks::instance().clear();
        BackupFileHooks::instance().clear();
        // The test of the confirmation text can leave Italian set, while the other tests compare
        // German notices.
        AppLanguage::instance().setCode(QStringLiteral("de"));
    }

    // The typed path is what the file dialog returns below a temporary folder, the written one is
    // the file expected there. The ending is appended unless it is already present, capitals
    // included, and a foreign ending is kept: b.zip becomes b.zip.lorvanebackup.
    void savingWritesAVerifiedArchiveAndNamesIt_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("without extension") << "mein backup" << "mein backup.lorvanebackup";
        QTest::newRow("extension in capitals") << "Sicherung.LORVANEBACKUP" << "Sicherung.LORVANEBACKUP";
        QTest::newRow("other extension") << "b.zip" << "b.zip.lorvanebackup";
        QTest::newRow("new folders") << "neu/ordner/b.lorvanebackup" << "neu/ordner/b.lorvanebackup";
    }

    void savingWritesAVerifiedArchiveAndNamesIt()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        PageFixture f;
        QTemporaryDir target;
        BackupFileHooks::instance().answerNext(target.filePath(typed));
        // Nothing waits after the click, so the checks below depend on the save being finished,
        // notice included, when click() returns.
        f.page->saveButton()->click();

        const QString path = target.filePath(written);
        QVERIFY(QFileInfo::exists(path));
        const BackupInfo info = f.store->inspectBackup(path);
        QCOMPARE(info.mediaCount, 1);
        // Only a lower bound: the fixture saves two persons, but a new journal also brings rows of
        // its own.
        QVERIFY(info.recordCount >= 2);
        QCOMPARE(f.notice(), QStringLiteral("Backup erstellt: ") + QDir::toNativeSeparators(path));
        // The store runs on a fixed test time, which makes the proposed name predictable to the
        // millisecond.
        const qint64 millis = defaultTestTime().toMSecsSinceEpoch();
        QCOMPARE(BackupFileHooks::instance().proposedName(), QStringLiteral("lorvane_backup_%1.lorvanebackup").arg(millis));
        // Nothing else lands in the backups folder, no temporary file is left beside the archive.
        QVERIFY(backupsIn(f.backups()).isEmpty());
        // For the row with new folders this lists neu/ordner, for the others the temporary folder
        // itself.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
        QVERIFY(f.actionsEnabled());
    }

    void aFailedSaveSaysWhyAndWritesNothing()
    {
        PageFixture f;
        QTemporaryDir target;
        // A file where the folder would have to be.
        writeFile(target.filePath(QStringLiteral("blocked")), "x");
        BackupFileHooks::instance().answerNext(target.filePath(QStringLiteral("blocked/b")));
        f.page->saveButton()->click();
        // Only the prefix is fixed here. The check after it makes sure that some reason follows
        // the colon.
        QVERIFY2(f.notice().startsWith(QStringLiteral("Backup fehlgeschlagen: ")), qPrintable(f.notice()));
        QVERIFY(f.notice().size() > QStringLiteral("Backup fehlgeschlagen: ").size());
        // Lists folders as well as files, so a folder left behind by the failed save would show up
        // too.
        QCOMPARE(QDir(target.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("blocked")});
        QVERIFY(f.actionsEnabled());
    }

    // The action is an index into the button array of the test: 0 saves, 1 restores, 2 imports.
    // With emptyPath the dialog returns a path without text instead of no path at all.
    void cancellingAFileDialogDoesNothing_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("emptyPath");
        QTest::newRow("save") << 0 << false;
        QTest::newRow("restore") << 1 << false;
        QTest::newRow("restore, no path") << 1 << true;
        QTest::newRow("csv") << 2 << false;
        QTest::newRow("csv, no path") << 2 << true;
    }

    void cancellingAFileDialogDoesNothing()
    {
        QFETCH(int, action);
        QFETCH(bool, emptyPath);
        PageFixture f;
        const int revision = f.store->revision();
        // The optional is spelled out because QString and nullopt have no common type for the
        // conditional operator.
        BackupFileHooks::instance().answerNext(emptyPath ? std::optional<QString>(QString()) : std::nullopt);
        // Without a file, restore and import must stop before they ask for confirmation, so this
        // count has to stay at zero.
        QSignalSpy dialogs(&DialogHooks::instance(), &DialogHooks::opened);
        // The order must match the action numbers in the data rows.
        QPushButton* buttons[] = {f.page->saveButton(), f.page->restoreButton(), f.page->importButton()};
        buttons[action]->click();
        QCOMPARE(dialogs.count(), 0);
        QCOMPARE(f.notice(), QString());
        QCOMPARE(f.store->revision(), revision);
        // An export creates this folder even when its target lies elsewhere, so a missing folder
        // shows that none was begun.
        QVERIFY(!QFileInfo::exists(f.backups()));
        QVERIFY(f.actionsEnabled());
    }

    // The archive is taken with Anna, Berta and one picture; Carla and carla.jpg are added
    // afterwards. A complete restore must therefore remove both, while the safety backup must
    // still contain them.
    void restoringAsksFirstThenReplacesEverything()
    {
        PageFixture f;
        QTemporaryDir target;
        const QString archive = target.filePath(QStringLiteral("b.lorvanebackup"));
        f.store->exportBackup(false, archive);
        f.store->savePerson({{QStringLiteral("name"), QStringLiteral("Carla")}});
        writeFile(f.store.storagePath(QStringLiteral("media/carla.jpg")), "c");

        BackupFileHooks::instance().answerNext(archive);
        QString shown;
        bool blockedMeanwhile = false;
        // Runs while the confirmation is open, inside the click below. The locals captured by
        // reference are still alive then, and the page can be observed in its blocked state.
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            QCOMPARE(dialog.objectName(), QStringLiteral("RestoreConfirmation"));
            // The bar closes the text of each label, so a search text that ends in a bar matches
            // only at the end of a label.
            for (const QLabel* label : dialog.findChildren<QLabel*>())
                shown += label->text() + QLatin1Char('|');
            blockedMeanwhile = !f.page->restoreButton()->isEnabled() && !f.page->saveButton()->isEnabled();
            clickButton(dialog, QStringLiteral("Wiederherstellen"));
        });
        f.page->restoreButton()->click();

        QVERIFY2(shown.contains(QStringLiteral("Backup wiederherstellen?|")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("Geprüftes Backup vom 2026-03-07\n\n")), qPrintable(shown));
        // The search text starts after the record count, which is left open. The media count is 1
        // because carla.jpg came after the export.
        QVERIFY2(shown.contains(QStringLiteral(" gespeicherte Datensätze · 1 Mediendateien\nSchema-Version 13\n\n")), qPrintable(shown));
        QVERIFY(blockedMeanwhile);
        QCOMPARE(names(f.store.store()), (QStringList{QStringLiteral("Anna"), QStringLiteral("Berta")}));
        // Pictures are replaced and not merged: carla.jpg has to go although the archive does not
        // mention it.
        QCOMPARE(QDir(f.store.storagePath(QStringLiteral("media"))).entryList(QDir::Files), QStringList{QStringLiteral("anna.jpg")});
        QCOMPARE(f.notice(), QStringLiteral("Backup wurde erfolgreich wiederhergestellt."));
        // The safety backup holds what was replaced.
        const QStringList safety = backupsIn(f.backups());
        QCOMPARE(safety.size(), 1);
        // The prefix is that of a backup made by hand, not auto_, which marks the files that get
        // pruned.
        QVERIFY(safety.first().startsWith(QStringLiteral("lorvane_")));
        // Two pictures, anna.jpg and carla.jpg, show that the safety backup was written before the
        // restore touched the media folder.
        QCOMPARE(f.store->inspectBackup(QDir(f.backups()).filePath(safety.first())).mediaCount, 2);
        QVERIFY(f.actionsEnabled());
    }

    void decliningTheRestoreChangesNothing()
    {
        PageFixture f;
        QTemporaryDir target;
        const QString archive = target.filePath(QStringLiteral("b.lorvanebackup"));
        f.store->exportBackup(false, archive);
        f.store->savePerson({{QStringLiteral("name"), QStringLiteral("Carla")}});
        // Read after Carla is saved, so that only a change made by the declined restore could move
        // it.
        const int revision = f.store->revision();

        BackupFileHooks::instance().answerNext(archive);
        DialogHooks::instance().answerNext([](AppDialog& dialog) { clickButton(dialog, QStringLiteral("Abbrechen")); });
        f.page->restoreButton()->click();
        QCOMPARE(f.store->revision(), revision);
        QCOMPARE(names(f.store.store()), (QStringList{QStringLiteral("Anna"), QStringLiteral("Berta"), QStringLiteral("Carla")}));
        // The export above has already created this folder, so the test looks for backup files and
        // not for the folder. No safety backup may be written before the user has agreed.
        QVERIFY(backupsIn(f.backups()).isEmpty());
        QCOMPARE(f.notice(), QString());
    }

    // The damage number selects the case in the switch of the test. The expected text is only the
    // beginning of the notice, which may go on with details. The last column tells whether the
    // refusal comes late enough for a safety backup to exist.
    void aDamagedArchiveIsRefusedBeforeAnythingChanges_data()
    {
        QTest::addColumn<int>("damage");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("safetyBackup");
        QTest::newRow("not an archive") << 0 << QStringLiteral("Diese Backup-Datei ist nicht gültig: Dateifehler: ") << false;
        QTest::newRow("edited data") << 1 << QStringLiteral("Diese Backup-Datei ist nicht gültig: Die Backup-Prüfsumme stimmt nicht.") << false;
        QTest::newRow("damaged picture") << 2 << QStringLiteral("Diese Backup-Datei ist nicht gültig: Eine Mediendatei im Backup ist beschädigt.")
                                         << false;
        // Passes the check, fails when the rows are staged: refused after the confirmation and
        // the safety backup.
        QTest::newRow("broken reference") << 3 << QStringLiteral("Restore fehlgeschlagen: Datenbankfehler: FOREIGN KEY constraint failed")
                                          << true;
        QTest::newRow("from a newer build")
            << 4
            << QStringLiteral("Diese Backup-Datei ist nicht gültig: Dieses Backup stammt aus einer neueren Version von Lorvane. "
                              "Aktualisiere Lorvane, um es wiederherzustellen.")
            << false;
    }

    void aDamagedArchiveIsRefusedBeforeAnythingChanges()
    {
        QFETCH(int, damage);
        QFETCH(QString, expected);
        QFETCH(bool, safetyBackup);
        PageFixture f;
        QTemporaryDir target;
        const QString good = target.filePath(QStringLiteral("good.lorvanebackup"));
        const QString bad = target.filePath(QStringLiteral("bad.lorvanebackup"));
        f.store->exportBackup(false, good);
        switch (damage) {
        case 0:
            writeFile(bad, "PK this is no archive");
            break;
        case 1:
            // Anna becomes Anja. The last argument makes the difference to case 3: here the edited
            // data no longer matches its checksum, while there data edited without that argument
            // passes the check.
            rewriteBackup(good, bad, [](Json& data, Json&, QList<ZipEntry>&) { data["data"]["persons"][0]["name"] = "Anja"; }, true);
            break;
        case 2:
            // One of 3000 equal bytes changes. The size still agrees with the manifest, so only
            // the checksum gives the damage away.
            rewriteBackup(good, bad, [](Json&, Json&, QList<ZipEntry>& others) { others.first().bytes[10] = 'x'; });
            break;
        case 3:
            rewriteBackup(good, bad, [](Json& data, Json&, QList<ZipEntry>&) {
                data["data"]["person_tags"].push_back({{"person_id", "nobody"}, {"tag_id", "nothing"}});
            });
            // Only this case gets an answer for the confirmation. The others must be refused
            // before it opens, and an answer queued for them would be reported by cleanup().
            DialogHooks::instance().answerNext([](AppDialog& dialog) { clickButton(dialog, QStringLiteral("Wiederherstellen")); });
            break;
        case 4:
            // Schema 14 is one above the 13 that this build writes, and first_kiss_at is not among
            // its person columns. The notice has to name the newer version and not the unknown
            // column.
            rewriteBackup(good, bad, [](Json& data, Json&, QList<ZipEntry>&) {
                data["schemaVersion"] = 14;
                data["data"]["persons"][0]["first_kiss_at"] = "Bar";
            });
            break;
        }
        // Carla is in none of the archives. If a refused restore had replaced the persons after
        // all, she would be gone.
        f.store->savePerson({{QStringLiteral("name"), QStringLiteral("Carla")}});
        const int revision = f.store->revision();

        BackupFileHooks::instance().answerNext(bad);
        f.page->restoreButton()->click();
        QVERIFY2(f.notice().startsWith(expected), qPrintable(f.notice()));
        QVERIFY(f.notice().size() > QStringLiteral("Restore fehlgeschlagen: ").size());
        // Holds for case 3 as well, although the restore gets as far as staging rows there.
        QCOMPARE(f.store->revision(), revision);
        QCOMPARE(names(f.store.store()), (QStringList{QStringLiteral("Anna"), QStringLiteral("Berta"), QStringLiteral("Carla")}));
        QCOMPARE(QDir(f.store.storagePath(QStringLiteral("media"))).entryList(QDir::Files), QStringList{QStringLiteral("anna.jpg")});
        // The safety backup, once written, stays and holds the journal as it was.
        const QStringList backups = backupsIn(f.backups());
        QCOMPARE(backups.size(), safetyBackup ? 1 : 0);
        if (safetyBackup)
            QCOMPARE(f.store->inspectBackup(QDir(f.backups()).filePath(backups.first())).mediaCount, 1);
        QVERIFY(f.actionsEnabled());
    }

    // The whole text is compared, line breaks included. Without a date the sentence needs other
    // words, so each language has a second row for it.
    void confirmationTextInBothLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("dated");
        QTest::addColumn<QString>("expected");
        QTest::newRow("de") << "de" << true
                            << QStringLiteral("Geprüftes Backup vom 2025-03-01\n\n1234 gespeicherte Datensätze · 7 Mediendateien\nSchema-Version 12\n\n"
                                              "Vorher wird automatisch ein vollständiges Sicherheitsbackup erstellt. Danach wird der aktuelle "
                                              "Speicherstand ersetzt.");
        QTest::newRow("de, no date") << "de" << false
                                     << QStringLiteral("Geprüftes Backup vom unbekannten Datum\n\n1234 gespeicherte Datensätze · 7 Mediendateien\n"
                                                       "Schema-Version 12\n\nVorher wird automatisch ein vollständiges Sicherheitsbackup erstellt. "
                                                       "Danach wird der aktuelle Speicherstand ersetzt.");
        QTest::newRow("it") << "it" << true
                            << QStringLiteral("Backup verificato con data 2025-03-01\n\n1234 record salvati · 7 file multimediali\n"
                                              "Versione schema 12\n\nPrima verrà creato automaticamente un backup di sicurezza completo. "
                                              "Poi i dati attuali verranno sostituiti.");
        QTest::newRow("it, no date") << "it" << false
                                     << QStringLiteral("Backup verificato con data sconosciuta\n\n1234 record salvati · 7 file multimediali\n"
                                                       "Versione schema 12\n\nPrima verrà creato automaticamente un backup di sicurezza completo. "
                                                       "Poi i dati attuali verranno sostituiti.");
    }

    void confirmationTextInBothLanguages()
    {
        QFETCH(QString, language);
        QFETCH(bool, dated);
        QFETCH(QString, expected);
        BackupInfo info;
        // Without a date createdAt stays as default constructed. The time lies less than a minute
        // before midnight, so rounding up or a shift forward would turn the date into 2025-03-02.
        if (dated)
            info.createdAt = QDateTime(QDate(2025, 3, 1), QTime(23, 59, 11, 250));
        // Four digits show that no thousands separator is put in: 1234 and not 1.234.
        info.recordCount = 1234;
        info.mediaCount = 7;
        info.schemaVersion = 12;
        // Must come before the comparison, as localizedText() answers in the language set at that
        // moment.
        AppLanguage::instance().setCode(language);
        QCOMPARE(localizedText(restoreConfirmationText(info)), expected);
    }

    // The notice column is the complete text, empty if none may appear. The persons column is the
    // sorted list afterwards, which a declined or refused file leaves as it was.
    void importingCsvAddsNewNamesAndCounts_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QStringList>("persons");
        const QStringList before = {QStringLiteral("Anna"), QStringLiteral("Berta")};
        // Of the four rows, clara is new and BERTA equals Berta apart from letter case. The notice
        // counts 1 imported and 2 skipped, so one row enters neither count. The new name keeps its
        // small letter and therefore sorts last.
        QTest::newRow("imported") << QByteArray("Name,Ort\nclara,Berlin\nBERTA,Rom\n,\nclara,Wien\n") << true
                                  << QStringLiteral("1 Profile importiert, 2 übersprungen.")
                                  << QStringList{QStringLiteral("Anna"), QStringLiteral("Berta"), QStringLiteral("clara")};
        QTest::newRow("declined") << QByteArray("Name\nclara\n") << false << QString() << before;
        // Split at commas, this header is a single column called Name;Ort, so the required column
        // is not found.
        QTest::newRow("no name column") << QByteArray("Name;Ort\nclara;Berlin\n") << true
                                        << QStringLiteral("Import fehlgeschlagen: Die CSV-Datei benötigt mindestens die Spalte „Name“.")
                                        << before;
        // The byte e9 is é in Latin-1. In UTF-8 it opens a sequence of three bytes, which the line
        // break after it cannot continue.
        QTest::newRow("not UTF-8") << QByteArray("Name\nJos\xe9\n") << true
                                   << QStringLiteral("Import fehlgeschlagen: Die CSV-Datei ist nicht in UTF-8 gespeichert.") << before;
    }

    void importingCsvAddsNewNamesAndCounts()
    {
        QFETCH(QByteArray, csv);
        QFETCH(bool, confirmed);
        QFETCH(QString, notice);
        QFETCH(QStringList, persons);
        PageFixture f;
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("alt.csv"));
        writeFile(file, csv);
        BackupFileHooks::instance().answerNext(file);
        // Every row needs this answer: the confirmation also opens for the two faulty files, whose
        // errors are reported only after it.
        DialogHooks::instance().answerNext([confirmed](AppDialog& dialog) {
            QCOMPARE(dialog.objectName(), QStringLiteral("CsvConfirmation"));
            clickButton(dialog, confirmed ? QStringLiteral("Importieren") : QStringLiteral("Abbrechen"));
        });
        f.page->importButton()->click();
        QCOMPARE(f.notice(), notice);
        QCOMPARE(names(f.store.store()), persons);
        QVERIFY(f.actionsEnabled());
    }

    // A row the journal refuses while its batch is open stops the import: the persons before it
    // stay, and the notice says how many were imported and why it stopped.
    void aFailingRowStopsTheImportAndSaysHowFar()
    {
        PageFixture f;
        // RAISE(ROLLBACK) undoes the whole open transaction and not just the one insert, so the
        // import must take care not to lose clara with it.
        execSql(f.store.store(), QStringLiteral("CREATE TRIGGER full_disk BEFORE INSERT ON persons WHEN NEW.name = 'Boom' "
                                                "BEGIN SELECT RAISE(ROLLBACK, 'Datenträger voll'); END"));
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("alt.csv"));
        // Here clara is imported, BERTA is skipped as a duplicate, Boom hits the trigger and dora
        // is never reached. That gives 1 imported and 1 skipped.
        writeFile(file, "Name\nclara\nBERTA\nBoom\ndora\n");
        BackupFileHooks::instance().answerNext(file);
        DialogHooks::instance().answerNext([](AppDialog& dialog) { clickButton(dialog, QStringLiteral("Importieren")); });
        f.page->importButton()->click();
        const QString expected = QStringLiteral("1 Profile importiert, 1 übersprungen, dann abgebrochen: Datenbankfehler: Datenträger voll");
        QVERIFY2(f.notice().startsWith(expected), qPrintable(f.notice()));
        QCOMPARE(names(f.store.store()), (QStringList{QStringLiteral("Anna"), QStringLiteral("Berta"), QStringLiteral("clara")}));
        QVERIFY(f.actionsEnabled());
    }

    // A null string means that the setting is not stored at all. Only the exact text true switches
    // the backup on, so TRUE counts as off.
    void theStartTaskWritesAnAutomaticBackupOnlyWhenSwitchedOn_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("written");
        QTest::newRow("on") << "true" << 1;
        QTest::newRow("off") << "false" << 0;
        QTest::newRow("not exactly true") << "TRUE" << 0;
        QTest::newRow("missing") << QString() << 0;
    }

    void theStartTaskWritesAnAutomaticBackupOnlyWhenSwitchedOn()
    {
        QFETCH(QString, setting);
        QFETCH(int, written);
        TestStore store;
        store->setSetting(QStringLiteral("onboarding_complete"), QStringLiteral("true"));
        store->setSetting(QStringLiteral("update_popups_disabled"), QStringLiteral("true"));
        if (!setting.isNull())
            store->setSetting(QStringLiteral("automatic_backups"), setting);
        store->savePerson({{QStringLiteral("name"), QStringLiteral("Anna")}});
        // Declared after the store and so destroyed before it, as the shell works on that store.
        AppShell shell(store.store(), {});
        shell.show();
        // Both spies have to be connected before postStart(), or early signals would be missed.
        QSignalSpy started(&shell, &AppShell::startTaskStarted);
        QSignalSpy finished(&shell, &AppShell::startTasksFinished);
        shell.postStart();
        // Keeps the event loop running until the signal arrives, since the tasks need not be done
        // when postStart() returns.
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toBool(), true);
        // The task is started in all four rows and decides for itself whether to write. A backup
        // that is switched off is no failure, so the tasks still finish with true.
        QVERIFY(std::any_of(started.cbegin(), started.cend(),
                            [](const QList<QVariant>& call) { return call.first().toString() == QStringLiteral("automatic backup"); }));

        const QStringList backups = backupsIn(store.storagePath(QStringLiteral("backups")));
        QCOMPARE(backups.size(), written);
        if (written) {
            QVERIFY(backups.first().startsWith(QStringLiteral("auto_")));
            QVERIFY(store->inspectBackup(QDir(store.storagePath(QStringLiteral("backups"))).filePath(backups.first())).recordCount > 0);
        }
        // Silent either way.
        QCOMPARE(NoticeOverlay::of(&shell)->text(), QString());
        // The journal's folder goes with the store: the dashboard's load ends first.
        QTRY_VERIFY(!shell.isLoading());
    }

    void aFailingAutomaticBackupIsShownAndEndsTheStartTasks()
    {
        TestStore store;
        store->setSetting(QStringLiteral("onboarding_complete"), QStringLiteral("true"));
        store->setSetting(QStringLiteral("automatic_backups"), QStringLiteral("true"));
        // A file where the backups folder belongs.
        writeFile(store.storagePath(QStringLiteral("backups")), "x");
        AppShell shell(store.store(), {});
        shell.show();
        bool laterRan = false;
        // The assignment records the run and, as an expression, also returns true. The task stands
        // behind the automatic backup, whose failure has to keep it from running.
        shell.addStartTask(QStringLiteral("later"), [&laterRan] { return laterRan = true; });
        QSignalSpy finished(&shell, &AppShell::startTasksFinished);
        shell.postStart();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toBool(), false);
        QVERIFY(!laterRan);
        const QString notice = NoticeOverlay::of(&shell)->text();
        QVERIFY2(notice.startsWith(QStringLiteral("Automatisches Backup fehlgeschlagen: ")), qPrintable(notice));
        QTRY_VERIFY(!shell.isLoading());
    }
};

// The page and the shell are widgets, so the test needs the full application object that
// QTEST_MAIN creates. The moc file is included below because the Q_OBJECT class is defined in this
// source file.
QTEST_MAIN(BackupPageTest)
#include "backup_page_test.moc"
