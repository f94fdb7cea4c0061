// The goal categories as typed rows for the goal dialogs.
#include "data/app_database.h"

#include "data/sql.h"
#include "data/values/typed_values.h"

namespace lorvane {

QList<LorvaneCategory> AppDatabase::lorvaneCategories()
{
    using namespace values;
    QSqlQuery query = sql::exec(db(), QStringLiteral("SELECT id, name, position FROM lorvane_categories ORDER BY rowid"));
    QList<LorvaneCategory> rows;
    while (query.next())
        rows.append({text(query.value(0)), text(query.value(1)), static_cast<int>(integer(query.value(2)))});
    return rows;
}

} // namespace lorvane
