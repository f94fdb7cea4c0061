#include "screens/backup/backup_file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace lorvane {

namespace {

const QString backupFilter = QStringLiteral("*.lorvanebackup");

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

std::optional<QString> chosen(const QString& file)
{
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

} // namespace

BackupFileHooks& BackupFileHooks::instance()
{
    static BackupFileHooks hooks;
    return hooks;
}

std::optional<std::optional<QString>> BackupFileHooks::takeAnswer()
{
    if (m_pending.isEmpty())
        return std::nullopt;
    return m_pending.takeFirst();
}

std::optional<QString> chooseBackupSaveFile(QWidget* parent, const QString& fileName)
{
    BackupFileHooks& hooks = BackupFileHooks::instance();
    hooks.m_proposedName = fileName;
    if (auto answer = hooks.takeAnswer())
        return *answer;
    // The title goes to the platform's dialog as it is.
    return chosen(QFileDialog::getSaveFileName(parent, QStringLiteral("Vollständiges Backup speichern"),
                                               QDir(documentsFolder()).filePath(fileName), backupFilter));
}

std::optional<QString> chooseBackupFile(QWidget* parent)
{
    if (auto answer = BackupFileHooks::instance().takeAnswer())
        return *answer;
    return chosen(QFileDialog::getOpenFileName(parent, QString(), documentsFolder(), backupFilter));
}

std::optional<QString> chooseCsvFile(QWidget* parent)
{
    if (auto answer = BackupFileHooks::instance().takeAnswer())
        return *answer;
    return chosen(QFileDialog::getOpenFileName(parent, QString(), documentsFolder(), QStringLiteral("*.csv")));
}

} // namespace lorvane
