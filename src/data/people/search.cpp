// The global search over persons, timeline events and goals.
#include "data/app_database.h"

#include "data/sql.h"
#include "data/values/typed_values.h"

namespace lorvane {

// Runs one LIKE pattern over a title and a free-text column in each of three tables and merges the
// hits into one list. The numeric kind_rank fixes the order of the groups; within a group, title
// and then id decide. Each branch has two placeholders, so the pattern is bound six times, and a
// further branch needs its own bindings.
QList<SearchHit> AppDatabase::searchAll(const QString& text)
{
    // Blank text gives "%%", which matches any text: all persons outside the trash, all goals and
    // all events joined to a person come back.
    const QString pattern = QLatin1Char('%') + text.trimmed() + QLatin1Char('%');
    // One scan per table; the kinds are ranked persons, goals, timeline.
    QSqlQuery query = sql::exec(db(), QStringLiteral(
        "SELECT kind, id, title, detail FROM ("
        "  SELECT 0 AS kind_rank, 'Person' AS kind, p.id AS id,"
        "    coalesce(nullif(p.name, ''), 'Ohne Namen') AS title, coalesce(p.notes, '') AS detail"
        "  FROM persons p"
        "  WHERE p.deleted_at IS NULL AND (coalesce(p.name, '') LIKE ? OR coalesce(p.notes, '') LIKE ?)"
        "  UNION ALL"
        "  SELECT 1, 'Lorvane', l.id, l.title, coalesce(l.description, '')"
        "  FROM lorvane_entries l"
        "  WHERE coalesce(l.title, '') LIKE ? OR coalesce(l.description, '') LIKE ?"
        "  UNION ALL"
        "  SELECT 2, 'Timeline', e.id, e.title,"
        "    coalesce(p.name, 'Ohne Namen') || ' · ' || coalesce(e.description, '')"
        "  FROM events e JOIN persons p ON p.id = e.person_id"
        "  WHERE coalesce(e.title, '') LIKE ? OR coalesce(e.description, '') LIKE ?"
        ") ORDER BY kind_rank, title, id"), {pattern, pattern, pattern, pattern, pattern, pattern});
    QList<SearchHit> hits;
    while (query.next()) {
        using values::text;
        hits.append({text(query.value(0)), text(query.value(1)), text(query.value(2)), text(query.value(3))});
    }
    return hits;
}

} // namespace lorvane
