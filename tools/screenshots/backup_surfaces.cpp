/*
 * Lists the pictures to take of the backup screens, each as a name, a flag and a function that
 * brings the running app into the wanted state and captures it through Shooter. Dialogs are opened
 * by a callable handed to captureDialog, and notices go through pageWithNotice. Where a page would
 * ask for a file, BackupFileHooks supplies the answer; that object is shared, so it is set before
 * the page acts and cleared afterwards.
 */
#include "shooter.h"

#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/notices.h"
#include "data/app_database.h"
#include "data/backup/recovery_code.h"
#include "screens/backup/backup_file_dialogs.h"
#include "screens/backup/backup_page.h"
#include "screens/backup/recovery_code_dialogs.h"
#include "screens/backup/work_progress_dialog.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>

namespace lorvane {

namespace {

// Shows the page and returns it. The cast is unchecked and relies on backupIndex belonging to a
// BackupPage.
BackupPage& backupPage(Shooter& s)
{
    s.shell().showDestination(AppShell::backupIndex);
    return *static_cast<BackupPage*>(s.shell().destinationPage(AppShell::backupIndex));
}

// The backup page with a notice at the bottom.
void pageWithNotice(Shooter& s, const QString& german)
{
    backupPage(s);
    showNotice(&s.shell(), german);
    // Waits until the overlay holds a text, so that the picture is not taken without the notice.
    s.waitFor([&s] { return !NoticeOverlay::of(&s.shell())->text().isEmpty(); });
    s.capture(s.shell().window());
}

// The key behind the recovery codes of the pictures.
const QByteArray pictureKey = QByteArray::fromHex("5a1d8e03c47b92f6e0a3d5b8c1f47e29a06b3d8f52c9e71b4a8d06f3e2b5c791");

} // namespace

QList<Surface> backupSurfaces()
{
    // Each function starts by showing the backup page, directly or through pageWithNotice, so none
    // depends on the page the one before left open.
    return {
        {QStringLiteral("backup_page"), true, [](Shooter& s) {
             backupPage(s);
             s.capture(s.shell().window());
         }},
        {QStringLiteral("backup_restore_confirmation"), false, [](Shooter& s) {
             BackupPage& page = backupPage(s);
             // Deleted together with its contents when the function ends, so it has to outlive
             // captureDialog, during which restore works with the archive.
             QTemporaryDir folder;
             const QString archive = folder.filePath(QStringLiteral("lorvane_backup.lorvanebackup"));
             s.store().exportBackup(false, archive);
             // Must be in place before restore runs. The clear afterwards keeps an unused answer
             // from reaching a later picture.
             BackupFileHooks::instance().answerNext(archive);
             s.captureDialog([&page] { page.restore(); });
             BackupFileHooks::instance().clear();
         }},
        {QStringLiteral("backup_recovery_code"), true, [](Shooter& s) {
             backupPage(s);
             // The key is a constant, so the picture does not depend on a newly drawn one.
             s.captureDialog([&s] { confirmRecoveryCode(&s.shell(), recovery::codeOf(pictureKey)); });
         }},
        {QStringLiteral("backup_recovery_code_entry"), true, [](Shooter& s) {
             backupPage(s);
             QTemporaryDir folder;
             BackupExport job = s.store().backupExport(false, folder.filePath(QStringLiteral("verschluesselt.lorvanebackup")));
             // Set between preparing the export and writing it, so that the archive is encrypted
             // with the same key the code below is made from.
             job.encryptionKey = pictureKey;
             const QString archive = AppDatabase::writeBackup(job);
             s.captureDialog([&s, &archive] { askRecoveryCode(&s.shell(), archive); }, [](AppDialog& dialog) {
                 QString typo = recovery::codeOf(pictureKey);
                 // Changes exactly one character and makes sure it differs: a Q at index 6 becomes
                 // R, anything else becomes Q. The code typed in is therefore always wrong by one
                 // place.
                 typo[6] = typo.at(6) == QLatin1Char('Q') ? QLatin1Char('R') : QLatin1Char('Q');
                 dialog.findChild<QLineEdit*>()->setText(typo);
                 dialog.confirmButton()->click();
             });
         }},
        {QStringLiteral("backup_csv_confirmation"), false, [](Shooter& s) {
             BackupPage& page = backupPage(s);
             BackupFileHooks::instance().answerNext(QStringLiteral("personen.csv"));
             s.captureDialog([&page] { page.importCsv(); });
             BackupFileHooks::instance().clear();
         }},
        {QStringLiteral("backup_progress"), true, [](Shooter& s) {
             backupPage(s);
             QWidget* window = s.shell().window();
             // Handling events can queue new ones, such as layout followed by painting, so one
             // round may not be enough before the window is grabbed.
             for (int round = 0; round < 3; ++round)
                 QApplication::processEvents();
             QPixmap picture = window->grab();
             {
                 // Gone before the window it belongs to is replaced below.
                 WorkProgressDialog progress(window, QStringLiteral("Backup wiederherstellen"));
                 progress.showStep(QStringLiteral("Sicherheitsbackup der aktuellen Daten wird erstellt …"));
                 progress.setProgress(420, 1000);
                 QApplication::processEvents();
                 // Renders the dialog into a picture of its own, without opening it on the screen.
                 const QPixmap dialog = progress.grab();
                 QPainter painter(&picture);
                 // Black at 140 of 255, about 55 percent, darkens the page like the background
                 // behind an open dialog.
                 painter.fillRect(picture.rect(), QColor(0, 0, 0, 140));
                 // Centres the dialog: 400 wide on a picture of 1200, it starts at (1200 - 400) /
                 // 2 = 400.
                 painter.drawPixmap((picture.width() - dialog.width()) / 2, (picture.height() - dialog.height()) / 2, dialog);
             }
             auto* shown = new QLabel;
             shown->setPixmap(picture);
             // capture takes a widget, so the composed picture is put into a label, in a window of
             // exactly its size.
             s.window(shown, picture.width(), picture.height());
             s.capture(shown);
         }},
        {QStringLiteral("backup_notice_saved"), false, [](Shooter& s) {
             // The notices from here on are fixed texts; no backup or import runs for them. The
             // path gets backslashes on Windows and stays unchanged elsewhere.
             pageWithNotice(s, QStringLiteral("Backup erstellt: ") +
                                   QDir::toNativeSeparators(QStringLiteral("C:/Users/Mara/Documents/lorvane_backup_1772918104123.lorvanebackup")));
         }},
        {QStringLiteral("backup_notice_restored"), false, [](Shooter& s) {
             pageWithNotice(s, QStringLiteral("Backup wurde erfolgreich wiederhergestellt."));
         }},
        {QStringLiteral("backup_notice_invalid"), false, [](Shooter& s) {
             pageWithNotice(s, QStringLiteral("Diese Backup-Datei ist nicht gültig: Die Backup-Prüfsumme stimmt nicht."));
         }},
        {QStringLiteral("backup_notice_csv"), false, [](Shooter& s) {
             pageWithNotice(s, QStringLiteral("12 Profile importiert, 3 übersprungen."));
         }},
        {QStringLiteral("backup_notice_csv_stopped"), false, [](Shooter& s) {
             pageWithNotice(s, QStringLiteral("12 Profile importiert, 3 übersprungen, dann abgebrochen: Datenbankfehler: database or "
                                              "disk is full [COMMIT]"));
         }},
        {QStringLiteral("backup_notice_newer"), false, [](Shooter& s) {
             pageWithNotice(s, QStringLiteral("Diese Backup-Datei ist nicht gültig: Dieses Backup stammt aus einer neueren Version von "
                                              "Lorvane. Aktualisiere Lorvane, um es wiederherzustellen."));
         }},
    };
}

} // namespace lorvane
