#include "screens/backup/backup_page.h"

#include "app/app_text.h"
#include "app/dialogs.h"
#include "app/icons.h"
#include "app/localization.h"
#include "app/notices.h"
#include "app/store_action.h"
#include "data/app_database.h"
#include "screens/backup/backup_file_dialogs.h"
#include "screens/backup/work_progress_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace lorvane {

namespace {

const QString backupExtension = QStringLiteral(".lorvanebackup");

const QString saveLabel = QStringLiteral("Backup-Datei speichern");
const QString restoreLabel = QStringLiteral(".lorvanebackup auswählen und wiederherstellen");
const QString importLabel = QStringLiteral("Alte Personenliste aus CSV importieren");

QString message(const std::exception& error)
{
    // A store error's what() is its message.
    return QString::fromUtf8(error.what());
}

QString nativeFullPath(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

AppText* paragraph(const QString& german, QWidget* parent)
{
    auto* text = new AppText(german, parent);
    text->setProperty("muted", true);
    text->setWordWrap(true);
    return text;
}

AppText* heading(const QString& german, QWidget* parent)
{
    auto* text = new AppText(german, parent);
    text->setProperty("textStyle", QStringLiteral("title"));
    text->setWordWrap(true);
    return text;
}

// A heading with an optional icon before it.
QHBoxLayout* headingRow(const QString& icon, const QString& german, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    if (!icon.isEmpty()) {
        QLabel* glyph = iconLabel(icon, 28, parent);
        glyph->setProperty("iconTone", QStringLiteral("primary"));
        row->addWidget(glyph, 0, Qt::AlignVCenter);
    }
    row->addWidget(heading(german, parent), 1);
    return row;
}

// The button sits at the start of its line, as wide as its label.
void addButtonLine(QVBoxLayout* layout, QPushButton* button)
{
    layout->addSpacing(4);
    layout->addWidget(button, 0, Qt::AlignLeft);
}

QFrame* card(QVBoxLayout*& layout, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setProperty("card", true);
    layout = new QVBoxLayout(frame);
    layout->setContentsMargins(24, 20, 24, 22);
    layout->setSpacing(10);
    return frame;
}

std::optional<QVariant> confirm(QWidget* parent, const QString& objectName, const QString& title, const QString& text,
                                const QString& confirmLabel)
{
    return showDialog(parent, [&](AppDialog& dialog) {
        dialog.setObjectName(objectName);
        dialog.setHeading(title);
        dialog.addText(text);
        dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.reject(); });
        dialog.addConfirmButton(confirmLabel, [&dialog] { dialog.finish(true); });
    });
}

} // namespace

QString backupFileName(const QString& chosen)
{
    if (chosen.toLower().endsWith(backupExtension))
        return chosen;
    return chosen + backupExtension;
}

QString restoreConfirmationText(const BackupInfo& info)
{
    const QString date = info.createdAt ? info.createdAt->toString(Qt::ISODate).left(10) : QStringLiteral("unbekannten Datum");
    return QStringLiteral("Geprüftes Backup vom %1\n\n%2 gespeicherte Datensätze · %3 Mediendateien\nSchema-Version %4\n\n"
                          "Vorher wird automatisch ein vollständiges Sicherheitsbackup erstellt. "
                          "Danach wird der aktuelle Speicherstand ersetzt.")
        .arg(date)
        .arg(info.recordCount)
        .arg(info.mediaCount)
        .arg(info.schemaVersion);
}

class BackupPage::Busy {
public:
    explicit Busy(BackupPage& page) : m_page(&page)
    {
        page.m_busy = true;
        page.setActionsEnabled(false);
    }
    ~Busy()
    {
        if (!m_page)
            return;
        m_page->m_busy = false;
        m_page->setActionsEnabled(true);
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    QPointer<BackupPage> m_page;
};

BackupPage::BackupPage(AppDatabase& store, QWidget* parent)
    : Page(QStringLiteral("Backup & Daten"), QStringLiteral("Eine Datei für deinen vollständigen Umzug und Notfall-Backup."),
           Body::Scrolling, parent),
      m_store(store)
{
    setObjectName(QStringLiteral("BackupPage"));

    QVBoxLayout* layout = nullptr;
    QFrame* backupCard = card(layout, body());
    layout->addLayout(headingRow(QStringLiteral("shield"), QStringLiteral("Vollständiges Backup"), backupCard));
    layout->addWidget(paragraph(QStringLiteral("Eine .lorvanebackup-Datei enthält alle Personen, Bilder, Tags, Bewertungen, "
                                               "Timeline, Lorvane, Achievements, Einstellungen und weitere gespeicherte Daten."),
                                backupCard));
    m_save = new IconTextButton(QStringLiteral("save"), saveLabel, backupCard);
    m_save->setProperty("primary", true);
    addButtonLine(layout, m_save);
    bodyLayout()->addWidget(backupCard);

    QFrame* restoreCard = card(layout, body());
    layout->addLayout(headingRow(QStringLiteral("settings_backup_restore"), QStringLiteral("Backup wiederherstellen"), restoreCard));
    layout->addWidget(paragraph(QStringLiteral("Die Datei wird vor dem Einspielen vollständig auf Prüfsumme und Inhalt geprüft. "
                                               "Vorhandene Daten werden vorher automatisch gesichert."),
                                restoreCard));
    m_restore = new IconTextButton(QStringLiteral("restore"), restoreLabel, restoreCard);
    m_restore->setProperty("outlined", true);
    addButtonLine(layout, m_restore);
    bodyLayout()->addWidget(restoreCard);

    // The CSV import is no backup: plain text below the cards, not a card of its own.
    auto* import = new QWidget(body());
    layout = new QVBoxLayout(import);
    layout->setContentsMargins(4, 12, 4, 0);
    layout->setSpacing(8);
    layout->addLayout(headingRow(QString(), QStringLiteral("Datenübernahme"), import));
    layout->addWidget(paragraph(QStringLiteral("CSV dient nur für den einmaligen Import alter Personenlisten und ist kein Backupformat."),
                                import));
    m_import = new IconTextButton(QStringLiteral("upload"), importLabel, import);
    layout->addWidget(m_import, 0, Qt::AlignLeft);
    bodyLayout()->addWidget(import);
    bodyLayout()->addStretch(1);

    connect(m_save, &QPushButton::clicked, this, guarded(this, [this] { backup(); }));
    connect(m_restore, &QPushButton::clicked, this, guarded(this, [this] { restore(); }));
    connect(m_import, &QPushButton::clicked, this, guarded(this, [this] { importCsv(); }));
}

QPushButton* BackupPage::saveButton() const
{
    return m_save;
}

QPushButton* BackupPage::restoreButton() const
{
    return m_restore;
}

QPushButton* BackupPage::importButton() const
{
    return m_import;
}

void BackupPage::load()
{
    // The page shows no stored data; only the button labels follow the language.
    m_save->setText(localizedText(saveLabel));
    m_restore->setText(localizedText(restoreLabel));
    m_import->setText(localizedText(importLabel));
}

void BackupPage::setActionsEnabled(bool enabled)
{
    for (QPushButton* button : {static_cast<QPushButton*>(m_save), static_cast<QPushButton*>(m_restore),
                                static_cast<QPushButton*>(m_import)})
        button->setEnabled(enabled);
}

// ---- Actions ----
// Each action may outlive the page (its dialogs and the work run their own event loops), so
// after every step it checks the guard and uses only locals.

void BackupPage::backup()
{
    if (m_busy)
        return;
    Busy busy(*this);
    QPointer<BackupPage> guard(this);
    AppDatabase& store = m_store;

    const qint64 millis = std::chrono::duration_cast<std::chrono::milliseconds>(store.now().time_since_epoch()).count();
    const std::optional<QString> chosen =
        chooseBackupSaveFile(this, QStringLiteral("lorvane_backup_") + QString::number(millis) + backupExtension);
    if (!chosen || chosen->isEmpty() || !guard)
        return;
    try {
        const BackupExport job = store.backupExport(false, backupFileName(*chosen));
        WorkProgressDialog progress(window(), saveLabel);
        const QString written = progress.run(QStringLiteral("Alle Daten und Bilder werden in die Backup-Datei geschrieben …"),
                                             [job](const WorkProgress& report) { return AppDatabase::writeBackup(job, report); });
        if (guard)
            showNotice(guard, QStringLiteral("Backup erstellt: ") + nativeFullPath(written));
    } catch (const std::exception& error) {
        // Nothing was replaced: the archive appears under its name only when it is complete.
        if (guard)
            showNotice(guard, QStringLiteral("Backup fehlgeschlagen: ") + message(error));
    }
}

void BackupPage::restore()
{
    if (m_busy)
        return;
    Busy busy(*this);
    QPointer<BackupPage> guard(this);
    AppDatabase& store = m_store;

    const std::optional<QString> file = chooseBackupFile(this);
    if (!file || file->isEmpty() || !guard)
        return;

    RestoreSource source;
    BackupInfo info;
    try {
        source = store.restoreSource(*file);
        WorkProgressDialog progress(window(), QStringLiteral("Backup wiederherstellen"));
        info = progress.run(QStringLiteral("Die Backup-Datei wird geprüft …"),
                            [source](const WorkProgress& report) { return AppDatabase::checkBackup(source, report); });
    } catch (const std::exception& error) {
        if (guard)
            showNotice(guard, QStringLiteral("Diese Backup-Datei ist nicht gültig: ") + message(error));
        return;
    }
    if (!guard)
        return;
    if (!confirm(this, QStringLiteral("RestoreConfirmation"), QStringLiteral("Backup wiederherstellen?"), restoreConfirmationText(info),
                 QStringLiteral("Wiederherstellen")) ||
        !guard)
        return;

    try {
        WorkProgressDialog progress(window(), QStringLiteral("Backup wiederherstellen"));
        PreparedRestore prepared = progress.run(QStringLiteral("Das Backup wird geprüft und vorbereitet …"),
                                                [source](const WorkProgress& report) { return AppDatabase::prepareRestore(source, report); });
        // Nothing has changed yet; a failure of the safety backup stops here.
        const BackupExport safety = store.backupExport();
        progress.run(QStringLiteral("Sicherheitsbackup der aktuellen Daten wird erstellt …"),
                     [safety](const WorkProgress& report) { return AppDatabase::writeBackup(safety, report); });
        progress.showStep(QStringLiteral("Die Daten werden ersetzt …"));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        store.applyRestore(prepared);
    } catch (const std::exception& error) {
        if (guard)
            showNotice(guard, QStringLiteral("Restore fehlgeschlagen: ") + message(error));
        return;
    }
    if (guard)
        showNotice(guard, QStringLiteral("Backup wurde erfolgreich wiederhergestellt."), {std::chrono::seconds(4), {}, {}});
}

void BackupPage::importCsv()
{
    if (m_busy)
        return;
    Busy busy(*this);
    QPointer<BackupPage> guard(this);
    AppDatabase& store = m_store;

    const std::optional<QString> file = chooseCsvFile(this);
    if (!file || file->isEmpty() || !guard)
        return;
    if (!confirm(this, QStringLiteral("CsvConfirmation"), QStringLiteral("CSV importieren?"),
                 QStringLiteral("CSV-Dateien sind nicht verschlüsselt. Prüfe bitte, dass die Datei aus einer vertrauenswürdigen "
                                "Quelle stammt. Bestehende Namen werden nicht überschrieben."),
                 QStringLiteral("Importieren")) ||
        !guard)
        return;

    CsvImportResult result;
    try {
        WorkProgressDialog progress(window(), QStringLiteral("Datenübernahme"));
        const PersonsCsv csv = progress.run(QStringLiteral("Die CSV-Datei wird gelesen …"),
                                            [path = *file](const WorkProgress&) { return AppDatabase::readPersonsCsv(path); });
        progress.showStep(QStringLiteral("Die Profile werden angelegt …"));
        result = store.importPersonsCsv(csv, progress.uiThreadProgress());
    } catch (const std::exception& error) {
        if (guard)
            showNotice(guard, QStringLiteral("Import fehlgeschlagen: ") + message(error));
        return;
    }
    if (guard)
        showNotice(guard, QStringLiteral("%1 Profile importiert, %2 übersprungen.").arg(result.imported).arg(result.skipped));
}

} // namespace lorvane
