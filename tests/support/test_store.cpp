#include "support/test_store.h"

#include "data/sql.h"

#include <QDir>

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
    m_now = timePointFromLocal(local, extraMicroseconds);
}

void TestStore::restart()
{
    if (m_store == nullptr)
        setLocalTime(defaultTestTime());
    m_store = std::make_unique<AppDatabase>(m_folder);
    m_store->setClock([this] { return m_now; });
}

void execSql(AppDatabase& store, const QString& statement, const QVariantList& params)
{
    sql::exec(store.db(), statement, params);
}

QVariant scalarSql(AppDatabase& store, const QString& statement, const QVariantList& params)
{
    return sql::scalar(store.db(), statement, params);
}

} // namespace lorvane::test
