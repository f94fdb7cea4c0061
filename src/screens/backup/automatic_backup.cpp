/*
 * Runs the automatic backup on a pool thread and reports to next on the shell's thread. Without a
 * job, next(true) is called at once; otherwise the watcher's finished handler passes true on
 * success, or shows a notice and passes false on a standard exception.
 */
#include "screens/backup/automatic_backup.h"

#include "app/app_shell.h"
#include "app/notices.h"
#include "data/app_database.h"
#include "data/errors.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

namespace lorvane {

void runAutomaticBackup(AppShell& shell, std::function<void(bool)> next)
{
    // Reading the switch and fixing the job use the store's connection: here, on the UI thread.
    const std::optional<BackupExport> job = shell.store().automaticBackupExport();
    if (!job) {
        next(true);
        return;
    }
    QPointer<AppShell> guard(&shell);
    auto* watcher = new QFutureWatcher<std::exception_ptr>(&shell);
    // Connected before setFuture so that a quick job's signal is not missed. With the shell as
    // context, the handler no longer runs once the shell is destroyed.
    QObject::connect(watcher, &QFutureWatcherBase::finished, &shell, [watcher, guard, next = std::move(next)] {
        watcher->deleteLater();
        const std::exception_ptr failure = watcher->result();
        if (!failure) {
            next(true);
            return;
        }
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            if (guard)
                showNotice(guard, QStringLiteral("Automatisches Backup fehlgeschlagen: ") + failureDescription(error));
        }
        next(false);
    });
    // The job is copied into the task, which outlives this call.
    watcher->setFuture(QtConcurrent::run([job = *job]() -> std::exception_ptr {
        try {
            AppDatabase::writeBackup(job);
            return {};
        } catch (...) {
            // The exception travels as the result, and the handler rethrows it to read its
            // message.
            return std::current_exception();
        }
    }));
}

} // namespace lorvane
