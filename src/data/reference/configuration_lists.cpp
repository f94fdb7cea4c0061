// The reference lists and person custom fields as the settings edit them.
#include "data/app_database.h"

#include "data/errors.h"
#include "data/sql.h"

namespace lorvane {

namespace {

// Adds and removes entries of the reference lists and adds person custom fields. Input is checked
// before the first statement, and a table name must be on a fixed list because it becomes part of
// the SQL text. Inserts that depend on what is already stored read and write within one
// transaction, and listeners are notified only after it was committed. Bad input raises
// ArgumentError; a taken tag name or an entry still in use raises StateError.
const QString entryInUse = QStringLiteral("Dieser Eintrag wird noch verwendet.");
const QString duplicateName = QStringLiteral("Diesen Namen gibt es schon.");

// Callers must store the returned text, not their argument, so that names are kept without outer
// spaces.
QString requireName(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        throw ArgumentError(QStringLiteral("A name is required."));
    return trimmed;
}

// The caller passes the list because adding and deleting accept different tables.
void requireTable(const QString& tableName, const QStringList& allowed)
{
    if (!allowed.contains(tableName))
        throw ArgumentError(QStringLiteral("Not a configuration list: ") + tableName);
}

} // namespace

// Appends an entry to one of the lists that have a position. The position is the number of rows
// already there: with four entries the new one gets 4, as the first one got 0.
QString AppDatabase::insertCategory(const QString& tableName, const QString& name)
{
    // Tags are left out because addTag() handles them, with its own kind of id and a check for
    // duplicate names.
    static const QStringList positioned = {QStringLiteral("statuses"), QStringLiteral("event_types"),
                                           QStringLiteral("rating_categories"), QStringLiteral("lorvane_categories")};
    requireTable(tableName, positioned);
    const QString trimmed = requireName(name);
    const QSqlDatabase connection = db();
    const QString id = newId();
    {
        sql::Transaction transaction(connection);
        // The table name was checked against the fixed list above.
        const qint64 count = sql::count(connection, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(tableName));
        // Weight and active are written explicitly here: ratingsFor() lists only categories with
        // active = 1, so the new one shows up at once, and with a weight of 1.
        if (tableName == QStringLiteral("rating_categories")) {
            sql::exec(connection, QStringLiteral("INSERT INTO rating_categories (id, name, position, weight, active)"
                                                 " VALUES (?, ?, ?, 1, 1)"),
                      {id, trimmed, count});
        } else {
            sql::exec(connection, QStringLiteral("INSERT INTO \"%1\" (id, name, position) VALUES (?, ?, ?)").arg(tableName),
                      {id, trimmed, count});
        }
        transaction.commit();
    }
    notifyChanged();
    return id;
}

QString AppDatabase::addTag(const QString& name)
{
    const QString trimmed = requireName(name);
    const QSqlDatabase connection = db();
    QString id;
    {
        sql::Transaction transaction(connection);
        // The check shares the transaction with the insert below. Throwing leaves the block before
        // commit().
        if (sql::scalar(connection, QStringLiteral("SELECT 1 FROM tags WHERE name = ?"), {trimmed}).isValid())
            throw StateError(duplicateName);
        // Ids are the time of creation in microseconds; a clock that stands still or went back
        // must not make a new tag collide with an older one.
        qint64 micros = now().time_since_epoch().count();
        // Counts upward to the first free id: if 1000 and 1001 are taken, the new tag gets 1002.
        while (sql::scalar(connection, QStringLiteral("SELECT 1 FROM tags WHERE id = ?"), {QString::number(micros)}).isValid())
            ++micros;
        id = QString::number(micros);
        sql::exec(connection, QStringLiteral("INSERT INTO tags (id, name) VALUES (?, ?)"), {id, trimmed});
        transaction.commit();
    }
    notifyChanged();
    return id;
}

void AppDatabase::deleteCategory(const QString& tableName, const QString& id)
{
    static const QStringList deletable = {QStringLiteral("tags"), QStringLiteral("statuses"), QStringLiteral("event_types"),
                                          QStringLiteral("rating_categories"), QStringLiteral("lorvane_categories")};
    requireTable(tableName, deletable);
    try {
        // The table name was checked against the fixed list above.
        sql::exec(db(), QStringLiteral("DELETE FROM \"%1\" WHERE id = ?").arg(tableName), {id});
    } catch (const DatabaseError& error) {
        // A refused foreign key is recognised by SQLite's message text and turned into a message
        // for the user. Any other database error is passed on unchanged.
        if (error.message().contains(QStringLiteral("FOREIGN KEY constraint failed"), Qt::CaseInsensitive))
            throw StateError(entryInUse);
        throw;
    }
    notifyChanged();
}

// These texts are stored as field_type exactly as written here, and addCustomField() accepts no
// others, so changing one would no longer match the fields already saved.
const QStringList& AppDatabase::customFieldTypes()
{
    static const QStringList types = {QStringLiteral("Text"), QStringLiteral("Zahl"), QStringLiteral("Datum"),
                                      QStringLiteral("Ja/Nein")};
    return types;
}

QString AppDatabase::addCustomField(const QString& name, const QString& fieldType)
{
    const QString trimmed = requireName(name);
    if (!customFieldTypes().contains(fieldType))
        throw ArgumentError(QStringLiteral("Unknown field type: ") + fieldType);
    const QSqlDatabase connection = db();
    const QString id = newId();
    {
        sql::Transaction transaction(connection);
        // Only fields of the person scope are counted, so their positions run independently of any
        // other scope.
        const qint64 count = sql::count(connection, QStringLiteral("SELECT COUNT(*) FROM custom_fields WHERE scope = 'person'"));
        sql::exec(connection, QStringLiteral("INSERT INTO custom_fields (id, scope, name, field_type, position)"
                                             " VALUES (?, 'person', ?, ?, ?)"),
                  {id, trimmed, fieldType, count});
        transaction.commit();
    }
    notifyChanged();
    return id;
}

} // namespace lorvane
