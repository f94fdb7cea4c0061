/*
 * Prepares and runs SQL statements and turns driver errors into exceptions. The one-shot helpers
 * are layered: scalar and rows go through exec, and exec goes through prepare and run, where a
 * failure ends in fail. The two guards hold their own handle to the connection and undo their work
 * unless it was completed.
 */
#include "data/sql.h"

#include "data/errors.h"

#include <QSqlError>
#include <QSqlRecord>

namespace lorvane::sql {

namespace {

// Adds at most 200 characters of the statement with whitespace collapsed, so a multi-line CREATE
// TABLE stays readable in the message.
[[noreturn]] void fail(const QSqlError& error, const QString& statement)
{
    QString text = error.text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("unknown database error");
    throw DatabaseError(text + QStringLiteral(" [") + statement.simplified().left(200) + QStringLiteral("]"));
}

} // namespace

const QString& blankCharacters()
{
    static const QString characters = [] {
        QString set;
        for (char32_t code = 0; code <= 0xFFFF; ++code) {
            if (QChar::isSpace(code))
                set.append(QChar(static_cast<char16_t>(code)));
        }
        return set;
    }();
    return characters;
}

QSqlQuery prepare(const QSqlDatabase& db, const QString& statement)
{
    QSqlQuery query(db);
    // Results can then be walked only once, front to back, which spares Qt from caching rows.
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        fail(query.lastError(), statement);
    return query;
}

void run(QSqlQuery& query)
{
    if (!query.exec())
        fail(query.lastError(), query.lastQuery());
}

QSqlQuery exec(const QSqlDatabase& db, const QString& statement, const QVariantList& params)
{
    QSqlQuery query = prepare(db, statement);
    for (const QVariant& value : params)
        query.addBindValue(value);
    run(query);
    return query;
}

QVariant scalar(const QSqlDatabase& db, const QString& statement, const QVariantList& params)
{
    QSqlQuery query = exec(db, statement, params);
    return query.next() ? query.value(0) : QVariant();
}

qint64 count(const QSqlDatabase& db, const QString& statement, const QVariantList& params)
{
    // No row and a NULL value both come out as 0.
    return scalar(db, statement, params).toLongLong();
}

Row currentRow(const QSqlQuery& query)
{
    const QSqlRecord record = query.record();
    Row row;
    for (int i = 0; i < record.count(); ++i)
        row.append(record.fieldName(i), query.value(i));
    return row;
}

Rows rows(const QSqlDatabase& db, const QString& statement, const QVariantList& params)
{
    QSqlQuery query = exec(db, statement, params);
    Rows result;
    while (query.next())
        result.append(currentRow(query));
    return result;
}

Transaction::Transaction(QSqlDatabase db) : m_db(std::move(db))
{
    // SQLite refuses BEGIN inside an open transaction, so nested work needs a Savepoint instead.
    if (!m_db.transaction())
        fail(m_db.lastError(), QStringLiteral("BEGIN"));
    m_open = true;
}

Transaction::~Transaction()
{
    if (m_open)
        m_db.rollback();
}

void Transaction::commit()
{
    // If this throws, m_open is still true and the destructor rolls back.
    if (!m_db.commit())
        fail(m_db.lastError(), QStringLiteral("COMMIT"));
    m_open = false;
}

Savepoint::Savepoint(QSqlDatabase db, QString name) : m_db(std::move(db)), m_name(std::move(name))
{
    exec(m_db, QStringLiteral("SAVEPOINT ") + m_name);
    m_open = true;
}

Savepoint::~Savepoint()
{
    if (m_open) {
        // ROLLBACK TO undoes the changes but leaves the savepoint on the stack, so RELEASE has to
        // follow. Results are ignored because a destructor must not throw.
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK TO ") + m_name);
        QSqlQuery(m_db).exec(QStringLiteral("RELEASE ") + m_name);
    }
}

void Savepoint::release()
{
    exec(m_db, QStringLiteral("RELEASE ") + m_name);
    m_open = false;
}

} // namespace lorvane::sql
