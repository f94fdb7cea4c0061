/*
 * Runs a real AppDatabase on a folder, with a clock the test sets. Both constructors end in
 * restart, which opens the store and hands it a function reading the shared time value, so
 * setLocalTime takes effect on an open store at once. The SQL helpers use the store's own
 * connection, while damageTable works on the database file itself.
 */
#include "support/test_store.h"

#include "data/sql.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTest>

namespace lorvane::test {

QDateTime defaultTestTime()
{
    return QDateTime(QDate(2026, 3, 7), QTime(21, 15, 4, 123), Qt::LocalTime);
}

TestStore::TestStore() : m_dir(std::make_unique<QTemporaryDir>())
{
    m_folder = m_dir->path();
    restart();
}

TestStore::TestStore(const QString& programFolder) : m_folder(programFolder)
{
    restart();
}

QString TestStore::storagePath(const QString& relative) const
{
    const QString root = QDir(m_folder).filePath(QStringLiteral("portable_data"));
    return relative.isEmpty() ? root : QDir(root).filePath(relative);
}

void TestStore::setLocalTime(const QDateTime& local, int extraMicroseconds)
{
    m_now->store(timePointFromLocal(local, extraMicroseconds));
}

void TestStore::restart()
{
    // Only the first opening sets the default time; a later restart keeps the time the test has
    // set.
    if (m_store == nullptr)
        setLocalTime(defaultTestTime());
    m_store = std::make_unique<AppDatabase>(m_folder);
    m_store->setClock([now = m_now] { return now->load(); });
}

void execSql(AppDatabase& store, const QString& statement, const QVariantList& params)
{
    sql::exec(store.db(), statement, params);
}

QVariant scalarSql(AppDatabase& store, const QString& statement, const QVariantList& params)
{
    return sql::scalar(store.db(), statement, params);
}

void damageTable(const QString& databaseFile, const QString& table)
{
    qint64 offset = 0;
    qint64 pageSize = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
        db.setDatabaseName(databaseFile);
        QVERIFY(db.open());
        pageSize = sql::scalar(db, QStringLiteral("PRAGMA page_size")).toLongLong();
        // The root page is where SQLite starts reading a table. Page 1 holds the file header and
        // the schema, so it must not be the one overwritten.
        const qint64 root = sql::scalar(db, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {table}).toLongLong();
        QVERIFY(root > 1);
        // Pages count from 1: root page 5 with pages of 4096 bytes starts at 16384.
        offset = (root - 1) * pageSize;
        db.close();
    }
    // The connection may be removed only once db is gone, which is why it lives in its own block.
    QSqlDatabase::removeDatabase(QStringLiteral("damage"));
    QFile file(databaseFile);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.size() >= offset + pageSize);
    QVERIFY(file.seek(offset));
    QByteArray garbage(pageSize, Qt::Uninitialized);
    // The first byte becomes 0xA5, which is not a valid b-tree page type, so SQLite reports the
    // page as corrupt.
    for (qsizetype index = 0; index < garbage.size(); ++index)
        garbage[index] = char(0xA5 ^ (index * 31));
    QCOMPARE(file.write(garbage), pageSize);
}

} // namespace lorvane::test
