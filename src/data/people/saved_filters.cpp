// Saved People-page filters.
#include "data/app_database.h"

#include "data/errors.h"
#include "data/sql.h"
#include "data/values/typed_values.h"

namespace lorvane {

// Keeps named filters as rows whose configuration is JSON text. Saving inserts a new row under a
// fresh id and does not look for an earlier filter of that name; listing hands the JSON back
// unparsed, newest first. Both writes notify only after their statement has succeeded.
QList<SavedFilter> AppDatabase::savedFilters()
{
    using values::text;
    // Within the same instant the later insert (higher rowid) is the newer one.
    QSqlQuery query = sql::exec(db(), QStringLiteral(
        "SELECT id, name, config_json, created_at FROM saved_filters ORDER BY created_at DESC, rowid DESC"));
    QList<SavedFilter> filters;
    while (query.next())
        filters.append({text(query.value(0)), text(query.value(1)), text(query.value(2)), text(query.value(3))});
    return filters;
}

QString AppDatabase::saveFilter(const QString& name, const PeopleFilterConfig& config)
{
    const QString trimmed = name.trimmed();
    // Checked on the trimmed name, which is also the form stored: " Berlin " is saved as "Berlin",
    // and spaces alone are refused.
    if (trimmed.isEmpty())
        throw ArgumentError(QStringLiteral("A saved filter needs a name."));
    const QString id = newId();
    sql::exec(db(), QStringLiteral("INSERT INTO saved_filters (id, name, config_json, created_at) VALUES (?, ?, ?, ?)"),
              {id, trimmed, config.toJson(), nowText()});
    notifyChanged();
    return id;
}

void AppDatabase::deleteSavedFilter(const QString& filterId)
{
    sql::exec(db(), QStringLiteral("DELETE FROM saved_filters WHERE id = ?"), {filterId});
    notifyChanged();
}

} // namespace lorvane
