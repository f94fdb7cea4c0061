// Persons: the list query with its computed columns, single rows, writes, trash, favourites
// and tag links.
#include "data/app_database.h"

#include "data/errors.h"
#include "data/evaluation/ranking_order.h"
#include "data/rewards/reward_actions.h"
#include "data/sql.h"
#include "data/values/typed_values.h"

namespace lorvane {

namespace {

// The contact flag as the person rows report it: stored while negative events are switched
// on, 0 for everyone while they are off.
QString contactEndedColumn(AppDatabase& store)
{
    // With the setting off, the literal 0 takes the column's place instead of dropping it, so
    // every row keeps the same shape and readPerson() finds the flag at index 12 either way.
    return store.settingIsOn(QStringLiteral("negative_events_enabled")) ? QStringLiteral("p.contact_ended")
                                                                        : QStringLiteral("0");
}

// The stored columns, the masked contact flag and the status name, in the order readPerson
// reads them. %1 is the contact flag expression.
const QString personColumns = QStringLiteral(
    "p.id, p.alias, p.name, p.profile_image, p.met_at, p.location, p.status_id, p.favorite, p.notes,"
    " p.created_at, p.updated_at, p.deleted_at, %1 AS contact_ended, s.name AS status_name");
// The fourteen columns of personColumns take indexes 0 to 13, so this is the first one a query
// appends. A column added there moves this number too.
constexpr int scoreColumn = 14;

// Tells readPerson() what the query appended after personColumns: nothing in trash(), the score in
// personById(), the score and three counts in persons(). It must agree with the SELECT, or columns
// are read that the query does not have.
enum class Computed { None, Score, ScoreAndCounts };

// Reads by position, so each SELECT must keep the order of personColumns, followed by score (14),
// rating count (15), event count (16) and completed count (17). The query must already stand on a
// row.
Person readPerson(const QSqlQuery& query, Computed computed)
{
    using namespace values;
    Person person;
    person.id = text(query.value(0));
    person.alias = text(query.value(1));
    person.name = optionalText(query.value(2));
    person.profileImage = optionalText(query.value(3));
    person.metAt = optionalText(query.value(4));
    person.location = optionalText(query.value(5));
    person.statusId = optionalText(query.value(6));
    person.favorite = flag(query.value(7));
    person.notes = optionalText(query.value(8));
    person.createdAt = text(query.value(9));
    person.updatedAt = text(query.value(10));
    person.deletedAt = optionalText(query.value(11));
    person.contactEnded = flag(query.value(12));
    person.statusName = optionalText(query.value(13));
    // What the query did not compute keeps the defaults of Person: no score, and 0 for the counts.
    if (computed != Computed::None)
        person.score = optionalReal(query.value(scoreColumn));
    if (computed == Computed::ScoreAndCounts) {
        person.ratingCount = static_cast<int>(integer(query.value(scoreColumn + 1)));
        person.eventCount = static_cast<int>(integer(query.value(scoreColumn + 2)));
        person.completedLorvaneCount = static_cast<int>(integer(query.value(scoreColumn + 3)));
    }
    return person;
}

// Expects a query that was executed but not yet stepped, and reads it to the end. The row order of
// the SQL is the order of the list.
QList<Person> readPersons(QSqlQuery& query, Computed computed)
{
    QList<Person> persons;
    while (query.next())
        persons.append(readPerson(query, computed));
    return persons;
}

// The LIKE pattern of a search text: "%" + trimmed text + "%".
QString likePattern(const QString& text)
{
    return QLatin1Char('%') + text.trimmed() + QLatin1Char('%');
}

// Values from callers may be booleans (contact_ended, favorite); the journal stores 1 and 0.
QVariant storedValue(const QVariant& value)
{
    // Only a true boolean variant is converted. Numbers, texts and nulls pass through unchanged,
    // so a null still clears a column.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    return value;
}

} // namespace

// Assembles one statement from fixed fragments and passes the search text only as a bound value.
// The left joins keep persons without ratings, events or goals in the list: their counts become 0
// through coalesce, while their score stays empty.
QList<Person> AppDatabase::persons(const QString& query, PersonOrder order)
{
    const QString contactEnded = contactEndedColumn(*this);
    // This one test decides both whether the two placeholders are added and whether they are
    // bound, so the two places must stay in step. Text of nothing but spaces counts as no search.
    const bool matchText = !query.trimmed().isEmpty();

    // Each aggregate is kept per person or one grouped pass over its table, joined to the
    // persons by id.
    QString statement = QStringLiteral("SELECT ") + personColumns.arg(contactEnded) + QStringLiteral(
        ", ra.score AS score, coalesce(ra.rating_count, 0) AS rating_count,"
        " coalesce(ev.events, 0) AS event_count, coalesce(lo.completed_count, 0) AS completed_lorvane_count"
        " FROM persons p"
        " LEFT JOIN statuses s ON s.id = p.status_id"
        " LEFT JOIN (%1) ra ON ra.person_id = p.id"
        " LEFT JOIN person_event_counts ev ON ev.person_id = p.id"
        " LEFT JOIN (SELECT person_id, count(*) AS completed_count FROM lorvane_entries"
        "   WHERE status = 'erreicht' AND person_id IS NOT NULL GROUP BY person_id) lo ON lo.person_id = p.id"
        " WHERE p.deleted_at IS NULL").arg(rankingSql::allScores());
    if (matchText)
        statement += QStringLiteral(" AND (coalesce(p.name, '') LIKE ? OR coalesce(p.notes, '') LIKE ?)");
    statement += QStringLiteral(" ORDER BY ");
    // Equal change times fall back to the id so the order never depends on the query plan.
    statement += order == PersonOrder::Ranking ? rankingSql::orderBy(QStringLiteral("p"), QStringLiteral("ra.score"))
                                               : QStringLiteral("p.updated_at DESC, p.id ASC");

    QVariantList params;
    if (matchText)
        params = {likePattern(query), likePattern(query)};
    QSqlQuery rows = sql::exec(db(), statement, params);
    return readPersons(rows, Computed::ScoreAndCounts);
}

// Gives none for an unknown id and also for a person in the trash, so callers cannot tell the two
// apart here.
std::optional<Person> AppDatabase::personById(const QString& personId)
{
    const QString contactEnded = contactEndedColumn(*this);
    // The final arg() applies to the last literal alone, so its %1 is the rating subquery, while
    // the %1 inside personColumns has already been replaced by the contact flag.
    const QString statement = QStringLiteral("SELECT ") + personColumns.arg(contactEnded) + QStringLiteral(
        ", ra.score AS score FROM persons p"
        " LEFT JOIN statuses s ON s.id = p.status_id"
        " LEFT JOIN (%1) ra ON ra.person_id = p.id"
        " WHERE p.id = ? AND p.deleted_at IS NULL LIMIT 1")
        .arg(rankingSql::ratingAggregates(QStringLiteral("WHERE r.person_id = ?")));
    // The id is bound twice because the rating subquery, which comes first in the text, has its
    // own placeholder. Restricting it there keeps the aggregate to this person's ratings.
    QSqlQuery query = sql::exec(db(), statement, {personId, personId});
    if (!query.next())
        return std::nullopt;
    return readPerson(query, Computed::Score);
}

// Inserts when the values carry no id or a null one, and otherwise updates only the columns given.
// The input is first gathered in `row`, where the fields managed here override the caller's, and
// the statement is then built from that list.
QString AppDatabase::savePerson(const ColumnValues& values)
{
    // Column names become part of the SQL text, where no placeholder can stand, so each must be
    // one of the table's own. An unknown name throws before anything is written.
    const QStringList known = columnNames(QStringLiteral("persons"));
    ColumnValues row;
    // Keeps each column in the row once: a later value replaces an earlier one. Without this, a
    // column the caller gave and this method sets again would appear twice in the statement.
    const auto put = [&row](const QString& column, const QVariant& value) {
        for (auto& [name, stored] : row) {
            if (name == column) {
                stored = value;
                return;
            }
        }
        row.append({column, value});
    };
    // Separates a column that was not given (none) from one given as null, which the alias rule
    // below depends on.
    const auto given = [&row](const QString& column) -> std::optional<QVariant> {
        for (const auto& [name, stored] : row) {
            if (name == column)
                return stored;
        }
        return std::nullopt;
    };
    for (const auto& [column, value] : values) {
        if (!known.contains(column))
            throw ArgumentError(QStringLiteral("Unknown column: persons.") + column);
        put(column, storedValue(value));
    }

    const QString now = nowText();
    const std::optional<QVariant> givenId = given(QStringLiteral("id"));
    const bool creating = !givenId || givenId->isNull();
    const QString id = creating ? newId() : givenId->toString();
    put(QStringLiteral("id"), id);
    // Set after the caller's values were copied, so an updated_at passed in is overwritten.
    put(QStringLiteral("updated_at"), now);
    // Creating always writes an alias; updating touches it only when the caller passed one, so
    // other edits leave the stored alias alone. A blank one is replaced using the id: for id "42"
    // it becomes "_anonymous_42".
    if (const std::optional<QVariant> alias = given(QStringLiteral("alias")); creating || alias) {
        QString text = !alias || alias->isNull() ? QString() : alias->toString().trimmed();
        if (text.isEmpty())
            text = QStringLiteral("_anonymous_") + id;
        put(QStringLiteral("alias"), text);
    }

    QStringList columns;
    QVariantList params;
    if (creating) {
        // A new person is always stamped with the present time, even if the caller passed
        // created_at. The update branch skips that column, so an edit cannot move the creation
        // time.
        put(QStringLiteral("created_at"), now);
        for (const auto& [column, value] : row) {
            columns.append(QStringLiteral("\"%1\"").arg(column));
            params.append(value);
        }
        // One mark per column: three columns give "?, ?, ?". Columns and params were filled in the
        // same loop, so their order matches.
        const QString placeholders = QStringList(columns.size(), QStringLiteral("?")).join(u", ");
        // Column names were checked against the table's own above.
        sql::exec(db(), QStringLiteral("INSERT INTO persons (%1) VALUES (%2)").arg(columns.join(u", "), placeholders), params);
    } else {
        for (const auto& [column, value] : row) {
            if (column == QStringLiteral("created_at"))
                continue;
            columns.append(QStringLiteral("\"%1\" = ?").arg(column));
            params.append(value);
        }
        // The id comes last because the WHERE placeholder follows those of the SET list. It is
        // also in that list, where it merely assigns the row its own id.
        params.append(id);
        sql::exec(db(), QStringLiteral("UPDATE persons SET %1 WHERE id = ?").arg(columns.join(u", ")), params);
    }
    _reward(db(), creating ? rewardAction::personAdded : rewardAction::personEdited);
    notifyChanged();
    return id;
}

// Name, location, notes and status are written on every call, so the caller must pass the complete
// profile and not just what changed. Only the contact flag can be left out.
void AppDatabase::updatePersonProfile(const QString& personId, const PersonProfile& profile)
{
    using values::bindable;
    // An empty variant binds as NULL, which makes coalesce keep the stored flag. A given false
    // binds as 0, which is not NULL and therefore does clear it.
    const QVariant contactEnded = profile.contactEnded ? QVariant(*profile.contactEnded ? 1 : 0) : QVariant();
    QSqlQuery query = sql::exec(db(), QStringLiteral(
        "UPDATE persons SET name = ?, location = ?, notes = ?, status_id = ?,"
        " contact_ended = coalesce(?, contact_ended), updated_at = ?"
        " WHERE id = ? AND deleted_at IS NULL"),
        {bindable(profile.name), bindable(profile.location), bindable(profile.notes), bindable(profile.statusId),
         contactEnded, nowText(), personId});
    // SQLite counts matched rows even if their values stay the same, so 0 means that the id is
    // unknown or the person is in the trash. Throwing here comes before the reward and the
    // notification.
    if (query.numRowsAffected() != 1)
        throw StateError(QStringLiteral("Dieses Profil wurde nicht gefunden oder ist gelöscht."));
    _reward(db(), rewardAction::personEdited);
    notifyChanged();
}

// ---- Trash ----

void AppDatabase::softDeletePerson(const QString& personId)
{
    // Only the mark is set; the row and what refers to it stay. That alone moves the person from
    // persons() and personById() to trash(). updated_at is left alone, so a restored person
    // returns to the former place in the recently changed order.
    sql::exec(db(), QStringLiteral("UPDATE persons SET deleted_at = ? WHERE id = ?"), {nowText(), personId});
    notifyChanged();
}

void AppDatabase::restorePerson(const QString& personId)
{
    sql::exec(db(), QStringLiteral("UPDATE persons SET deleted_at = NULL WHERE id = ?"), {personId});
    notifyChanged();
}

// Lists the latest deletion first, with the id deciding between equal times. The SELECT ends after
// personColumns, hence Computed::None.
QList<Person> AppDatabase::trash()
{
    const QString contactEnded = contactEndedColumn(*this);
    QSqlQuery query = sql::exec(db(), QStringLiteral("SELECT ") + personColumns.arg(contactEnded) + QStringLiteral(
        " FROM persons p LEFT JOIN statuses s ON s.id = p.status_id"
        " WHERE p.deleted_at IS NOT NULL ORDER BY p.deleted_at DESC, p.id ASC"));
    return readPersons(query, Computed::None);
}

void AppDatabase::purgePerson(const QString& personId)
{
    // The schema's foreign keys remove or unlink everything that refers to the person.
    sql::exec(db(), QStringLiteral("DELETE FROM persons WHERE id = ?"), {personId});
    notifyChanged();
}

// ---- Favourites and tags ----

void AppDatabase::toggleFavorite(const QString& personId, bool favorite)
{
    // Unlike deleting and restoring, this moves updated_at, so marking or unmarking a favourite
    // brings the person to the front of the recently changed order.
    sql::exec(db(), QStringLiteral("UPDATE persons SET favorite = ?, updated_at = ? WHERE id = ?"),
              {favorite ? 1 : 0, nowText(), personId});
    notifyChanged();
}

void AppDatabase::togglePersonTag(const QString& personId, const QString& tagId, bool linked)
{
    // Either direction may be repeated: OR IGNORE leaves an existing link as it is, and deleting a
    // link that is not there removes no row. Listeners are notified in each case.
    if (linked)
        sql::exec(db(), QStringLiteral("INSERT OR IGNORE INTO person_tags (person_id, tag_id) VALUES (?, ?)"), {personId, tagId});
    else
        sql::exec(db(), QStringLiteral("DELETE FROM person_tags WHERE person_id = ? AND tag_id = ?"), {personId, tagId});
    notifyChanged();
}

QList<Tag> AppDatabase::tagsForPerson(const QString& personId)
{
    using namespace values;
    QSqlQuery query = sql::exec(db(), QStringLiteral(
        "SELECT t.id, t.name, t.color, t.description FROM tags t"
        " JOIN person_tags pt ON pt.tag_id = t.id WHERE pt.person_id = ? ORDER BY t.name, t.id"), {personId});
    QList<Tag> tags;
    while (query.next())
        tags.append({text(query.value(0)), text(query.value(1)), optionalText(query.value(2)), optionalText(query.value(3))});
    return tags;
}

} // namespace lorvane
