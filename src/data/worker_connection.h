#pragma once

#include <QSqlDatabase>
#include <QString>

namespace lorvane {

// A SQLite connection of its own, for work on a thread other than the UI thread (the store's
// connection never leaves the UI thread). Opened and closed on the thread that uses it.
class WorkerConnection {
public:
    enum class Mode { ReadOnly, ReadWrite };

    // Throws DatabaseError when the file cannot be opened.
    WorkerConnection(const QString& file, Mode mode);
    ~WorkerConnection();
    WorkerConnection(const WorkerConnection&) = delete;
    WorkerConnection& operator=(const WorkerConnection&) = delete;

    const QSqlDatabase& db() const { return m_database; }

private:
    QString m_name;
    QSqlDatabase m_database;
};

} // namespace lorvane
