// The reference lists as typed rows in stored order, for drop-downs and chips.
#include "data/app_database.h"

#include "data/sql.h"
#include "data/values/typed_values.h"

namespace lorvane {

// Loads each list whole, ordered by rowid and not by the position column, which statuses and event
// types merely carry along. The values go into the row structs by brace initialisation, so each
// SELECT must name its columns in the order of the struct's fields.
QList<Status> AppDatabase::statuses()
{
    using namespace values;
    QSqlQuery query = sql::exec(db(), QStringLiteral("SELECT id, name, color, position FROM statuses ORDER BY rowid"));
    QList<Status> rows;
    while (query.next())
        rows.append({text(query.value(0)), text(query.value(1)), optionalText(query.value(2)),
                     static_cast<int>(integer(query.value(3)))});
    return rows;
}

// The order differs from tagsForPerson(), which sorts by name: here a tag keeps the place its
// rowid gives it.
QList<Tag> AppDatabase::tags()
{
    using namespace values;
    QSqlQuery query = sql::exec(db(), QStringLiteral("SELECT id, name, color, description FROM tags ORDER BY rowid"));
    QList<Tag> rows;
    while (query.next())
        rows.append({text(query.value(0)), text(query.value(1)), optionalText(query.value(2)), optionalText(query.value(3))});
    return rows;
}

QList<EventType> AppDatabase::eventTypes()
{
    using namespace values;
    QSqlQuery query = sql::exec(db(), QStringLiteral("SELECT id, name, position FROM event_types ORDER BY rowid"));
    QList<EventType> rows;
    while (query.next())
        rows.append({text(query.value(0)), text(query.value(1)), static_cast<int>(integer(query.value(2)))});
    return rows;
}

} // namespace lorvane
