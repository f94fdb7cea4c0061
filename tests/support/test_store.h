#pragma once

#include "data/app_database.h"

#include <QTemporaryDir>
#include <atomic>
#include <memory>

namespace lorvane::test {

// A store in its own temporary program folder, with a clock fixed at a known instant.
class TestStore {
public:
    TestStore();
    explicit TestStore(const QString& programFolder);

    AppDatabase& store() { return *m_store; }
    AppDatabase* operator->() { return m_store.get(); }
    QString programFolder() const { return m_folder; }
    QString storagePath(const QString& relative = {}) const;

    // Sets the clock to the given local time (microseconds may be added).
    void setLocalTime(const QDateTime& local, int extraMicroseconds = 0);

    // Closes and reopens the store on the same folder, as a restart of the program would.
    void restart();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    std::unique_ptr<AppDatabase> m_store;
    // Shared with the clock: reads on store workers may still ask for the time after the test
    // let go of this store.
    std::shared_ptr<std::atomic<TimePoint>> m_now = std::make_shared<std::atomic<TimePoint>>();
};

// The fixed instant every TestStore starts with: 2026-03-07T21:15:04.123 local time.
QDateTime defaultTestTime();

// Runs one statement on a store's connection (test set-up only); fails the test on error.
void execSql(AppDatabase& store, const QString& statement, const QVariantList& params = {});
QVariant scalarSql(AppDatabase& store, const QString& statement, const QVariantList& params = {});

// Overwrites the first page of a table in a closed journal file with garbage: the file still
// opens as SQLite, but reading that table fails.
void damageTable(const QString& databaseFile, const QString& table);

} // namespace lorvane::test
