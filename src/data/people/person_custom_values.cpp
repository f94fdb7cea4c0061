// Person custom fields and their values.
#include "data/app_database.h"

#include "data/sql.h"
#include "data/values/typed_values.h"

namespace lorvane {

// Inactive fields and other scopes are left out. Fields sharing a position are ordered by rowid,
// so their order does not vary between calls.
QList<CustomField> AppDatabase::customFields()
{
    using namespace values;
    QSqlQuery query = sql::exec(db(), QStringLiteral(
        "SELECT id, scope, name, field_type, options_json, position, active FROM custom_fields"
        " WHERE scope = 'person' AND active = 1 ORDER BY position, rowid"));
    QList<CustomField> fields;
    while (query.next()) {
        // The values fill CustomField by position, so the column list and the struct's members
        // must keep the same order.
        fields.append({text(query.value(0)), text(query.value(1)), text(query.value(2)), text(query.value(3)),
                       optionalText(query.value(4)), static_cast<int>(integer(query.value(5))), flag(query.value(6))});
    }
    return fields;
}

// Keyed by field id. The query does not look at custom_fields, so values of inactive fields are
// included.
QHash<QString, QString> AppDatabase::customValues(const QString& personId)
{
    QSqlQuery query = sql::exec(db(), QStringLiteral("SELECT field_id, value FROM custom_field_values WHERE entity_id = ?"),
                                {personId});
    QHash<QString, QString> result;
    while (query.next())
        result.insert(values::text(query.value(0)), values::text(query.value(1)));
    return result;
}

void AppDatabase::saveCustomValue(const QString& fieldId, const QString& personId, const std::optional<QString>& value)
{
    // The id is new on each call, so an older row is replaced only through a uniqueness rule on
    // other columns, and its id is not kept. A missing value still writes a row.
    sql::exec(db(), QStringLiteral(
        "INSERT OR REPLACE INTO custom_field_values (id, field_id, entity_id, value) VALUES (?, ?, ?, ?)"),
        {newId(), fieldId, personId, values::bindable(value)});
    notifyChanged();
}

} // namespace lorvane
