#pragma once

#include "data/row.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace lorvane::sql {

// Thin helpers over Qt SQL that turn every failure into a DatabaseError. Values are always
// bound parameters; the SQL text itself only ever comes from this program.

QSqlQuery prepare(const QSqlDatabase& db, const QString& statement);
void run(QSqlQuery& query);
QSqlQuery exec(const QSqlDatabase& db, const QString& statement, const QVariantList& params = {});

// First column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QSqlDatabase& db, const QString& statement, const QVariantList& params = {});
qint64 count(const QSqlDatabase& db, const QString& statement, const QVariantList& params = {});

// Every character QString::trimmed() removes, as the second argument of SQLite's trim(), so that
// a query decides "blank" the same way the typed rows do.
const QString& blankCharacters();

// All rows with every column, in the order the statement returns them.
Rows rows(const QSqlDatabase& db, const QString& statement, const QVariantList& params = {});
Row currentRow(const QSqlQuery& query);

// One transaction: rolled back on destruction unless committed.
class Transaction {
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    QSqlDatabase m_db;
    bool m_open = false;
};

// A named savepoint: nests inside the caller's transaction and is a transaction of its own
// outside one. Rolled back on destruction unless released.
class Savepoint {
public:
    Savepoint(QSqlDatabase db, QString name);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void release();

private:
    QSqlDatabase m_db;
    QString m_name;
    bool m_open = false;
};

} // namespace lorvane::sql
