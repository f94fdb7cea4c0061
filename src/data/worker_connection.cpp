/*
 * Opens a SQLite connection under a unique name, so several can exist side by side, and
 * unregisters it on destruction.
 */
#include "data/worker_connection.h"

#include "data/errors.h"

#include <QDir>
#include <QSqlError>
#include <QUuid>

namespace lorvane {

WorkerConnection::WorkerConnection(const QString& file, Mode mode)
    : m_name(QStringLiteral("lorvane-worker-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_database.setDatabaseName(file);
    if (mode == Mode::ReadOnly)
        m_database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!m_database.open()) {
        const QString reason = m_database.lastError().text();
        // A throwing constructor runs no destructor, so the name is unregistered here. The member
        // must let go of the connection first, as Qt expects no handle in use at removeDatabase.
        m_database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw DatabaseError(QStringLiteral("Opening the database failed: %1 (%2)").arg(QDir::toNativeSeparators(file), reason));
    }
}

WorkerConnection::~WorkerConnection()
{
    m_database.close();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

} // namespace lorvane
