// The goal list "Lorvane": goals with their tags, the person selector's persons, and the
// one-time conversion of goals that older builds tracked with a percentage.
#include "data/app_database.h"
#include "data/people/person_row.h"

#include "data/values/column_value.h"
#include "data/errors.h"
#include "data/sql.h"

#include <QHash>

namespace lorvane {

namespace {

// Settings key that migrateLegacyLorvaneProgress() sets to 'true' and
// lorvaneProgressMigrationDone() reads back. Changing the text would make a database that is
// already converted look unconverted.
const QString migrationMarkerKey = QStringLiteral("lorvane_progress_migration_084_done");

} // namespace

// ---- Free helpers ----

LorvaneSections lorvaneSections(const QList<LorvaneGoal>& goals)
{
    LorvaneSections sections;
    // One pass puts each goal into exactly one of the two lists and keeps the incoming order, so
    // goals that arrive newest first stay newest first in both.
    for (const LorvaneGoal& goal : goals)
        (goal.isReached() ? sections.reached : sections.open).append(goal);
    return sections;
}

// Decides with the same isReached() as lorvaneSections(), so the text shown for a goal always
// agrees with the section it is listed in.
QString lorvaneStatusText(const LorvaneGoal& goal)
{
    return goal.isReached() ? QStringLiteral("✓ Dieses Lorvane-Ziel wurde erfolgreich erreicht")
                            : QStringLiteral("◷ Dieses Lorvane-Ziel ist noch in Arbeit");
}

QList<LorvanePersonChoice> searchLorvanePersons(const QList<LorvanePersonChoice>& persons, const QString& typed)
{
    // Both sides are lowercased, so case does not matter and a hit may start anywhere in the
    // label: " AnN " becomes "ann" and finds "Hanna".
    const QString needle = typed.trimmed().toLower();
    if (needle.isEmpty())
        return persons;
    QList<LorvanePersonChoice> matches;
    for (const LorvanePersonChoice& person : persons) {
        if (person.label.toLower().contains(needle))
            matches.append(person);
    }
    return matches;
}

// ---- Reading ----

QList<LorvaneGoal> AppDatabase::lorvane()
{
    // The condition is true for each row, so this lists goals of all persons and of none; the
    // person's name is joined in because the goals can belong to different people.
    return _goals(QStringLiteral("1 = 1"), {}, true);
}

QList<LorvaneGoal> AppDatabase::lorvaneForPerson(const QString& personId)
{
    // The caller already knows the person, so the join on persons is left out and the query
    // selects NULL in place of the name.
    return _goals(QStringLiteral("g.person_id = ?"), {personId}, false);
}

// The goals matching condition (over lorvane_entries g), then the tags of those goals in one
// more statement: two reads however many goals there are.
QList<LorvaneGoal> AppDatabase::_goals(const QString& condition, const QVariantList& params, bool withPersonName, int limit)
{
    const QSqlDatabase database = db();
    QList<LorvaneGoal> goals;
    // Maps a goal's id to its position in goals, so that the tag rows, which arrive sorted by tag
    // and not by goal, can find their goal.
    QHash<QString, qsizetype> indexById;
    // condition becomes part of the SQL text, so callers pass fixed SQL and hand values over in
    // params. The left joins keep goals that have no category or person. rowid settles the order
    // of goals with the same created_at, which also decides which of them fall inside the limit;
    // SQLite reads a negative limit as no limit.
    QSqlQuery query = sql::exec(database, QStringLiteral(
        "SELECT g.id, g.title, g.description, g.category_id, g.status, g.priority, g.progress, g.person_id,"
        "       g.created_at, g.completed_at, g.notes, c.name, %1"
        " FROM lorvane_entries g"
        " LEFT JOIN lorvane_categories c ON c.id = g.category_id"
        " %2"
        " WHERE %3"
        " ORDER BY g.created_at DESC, g.rowid DESC LIMIT ?")
        .arg(withPersonName ? QStringLiteral("p.name") : QStringLiteral("NULL"),
             withPersonName ? QStringLiteral("LEFT JOIN persons p ON p.id = g.person_id") : QString(),
             condition),
        params + QVariantList{limit});
    while (query.next()) {
        LorvaneGoal goal;
        goal.id = query.value(0).toString();
        goal.title = query.value(1).toString();
        goal.description = optionalText(query.value(2));
        goal.categoryId = optionalText(query.value(3));
        goal.status = query.value(4).toString();
        // A goal stored without a priority is given the default here, so callers always see a
        // number.
        goal.priority = optionalInt(query.value(5)).value_or(defaultLorvanePriority);
        goal.progress = query.value(6).toInt();
        goal.personId = optionalText(query.value(7));
        goal.createdAt = query.value(8).toString();
        goal.completedAt = optionalText(query.value(9));
        goal.notes = optionalText(query.value(10));
        goal.categoryName = optionalText(query.value(11));
        goal.personName = optionalText(query.value(12));
        // Must come before the append: size() is still the position this goal is about to take (0
        // for the first), and goal.id may no longer be used once goal has been moved from.
        indexById.insert(goal.id, goals.size());
        goals.append(std::move(goal));
    }
    if (goals.isEmpty())
        return goals;

    // The subquery picks the goals again with the same condition, order, limit and parameters, so
    // a change to one statement's selection has to be made in the other too. Only g is available
    // in it, so condition cannot refer to the category or person tables.
    QSqlQuery tags = sql::exec(database, QStringLiteral(
        "SELECT lt.lorvane_id, t.id, t.name FROM lorvane_tags lt JOIN tags t ON t.id = lt.tag_id"
        " WHERE lt.lorvane_id IN (SELECT g.id FROM lorvane_entries g WHERE %1 ORDER BY g.created_at DESC, g.rowid DESC LIMIT ?)"
        " ORDER BY t.name, t.id").arg(condition),
        params + QVariantList{limit});
    while (tags.next()) {
        // The two reads are separate statements; a tag row whose goal is not in the list is passed
        // over.
        const auto index = indexById.constFind(tags.value(0).toString());
        if (index == indexById.constEnd())
            continue;
        LorvaneGoal& goal = goals[*index];
        // tagIds is tested before this tag is added, so the separator appears from the second tag
        // on: "Reise" and "Sport" give "Reise, Sport".
        if (!goal.tagIds.isEmpty())
            goal.tagNames += QStringLiteral(", ");
        goal.tagIds.append(tags.value(1).toString());
        goal.tagNames += tags.value(2).toString();
    }
    return goals;
}

QList<LorvanePersonChoice> AppDatabase::lorvanePersonChoices()
{
    // With the setting off the query selects a constant 0, so nobody is marked as ended, whatever
    // their row says. Only these two fixed texts can reach the SQL.
    const QString contactEnded = settingIsOn(QStringLiteral("negative_events_enabled"))
        ? QStringLiteral("p.contact_ended") : QStringLiteral("0");
    QSqlQuery query = sql::exec(db(), QStringLiteral(
        "SELECT p.id, p.name, s.name, %1 FROM persons p LEFT JOIN statuses s ON s.id = p.status_id"
        " WHERE p.deleted_at IS NULL ORDER BY p.updated_at DESC").arg(contactEnded));
    QList<LorvanePersonChoice> persons;
    while (query.next()) {
        persons.append({query.value(0).toString(), personLabel(optionalText(query.value(1))), optionalText(query.value(2)),
                        query.value(3).toInt() == 1});
    }
    return persons;
}

// ---- Writing ----

void AppDatabase::_replaceLorvaneTags(const QSqlDatabase& db, const QString& goalId, const QStringList& tagIds)
{
    // The stored set is replaced as a whole, so an empty tagIds leaves the goal without tags. The
    // caller must have a transaction open, as addLorvane() and editLorvane() do; otherwise a
    // failure during the inserts could leave the goal with its old tags gone.
    sql::exec(db, QStringLiteral("DELETE FROM lorvane_tags WHERE lorvane_id = ?"), {goalId});
    // OR IGNORE skips a row that would break a uniqueness constraint instead of failing the whole
    // save.
    QSqlQuery insert = sql::prepare(db, QStringLiteral("INSERT OR IGNORE INTO lorvane_tags (lorvane_id, tag_id) VALUES (?, ?)"));
    for (const QString& tagId : tagIds) {
        insert.bindValue(0, goalId);
        insert.bindValue(1, tagId);
        sql::run(insert);
    }
}

// Returns the new goal's id, or nullopt when the title is blank after trimming; in that case
// nothing is written, rewarded or notified.
std::optional<QString> AppDatabase::addLorvane(const LorvaneGoalDraft& draft)
{
    const QString title = draft.title.trimmed();
    if (title.isEmpty())
        return std::nullopt;

    const QSqlDatabase database = db();
    const QString id = newId();
    {
        sql::Transaction transaction(database);
        // progress and completed_at are not listed, so a new goal gets the table's defaults for
        // them. The row has to exist before its tags are inserted, because lorvane_tags refers to
        // it by foreign key.
        sql::exec(database, QStringLiteral(
            "INSERT INTO lorvane_entries (id, title, description, category_id, status, priority, person_id, created_at)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {id, title, trimmedText(draft.description), nullableText(draft.categoryId), lorvaneStatusIdea,
             draft.priority, nullableText(draft.personId), nowText()});
        _replaceLorvaneTags(database, id, draft.tagIds);
        _reward(database, QStringLiteral("lorvane_added"));
        transaction.commit();
    }
    // Comes after the commit, so whatever reads the goals again in response finds the saved state.
    notifyChanged();
    return id;
}

void AppDatabase::editLorvane(const QString& goalId, const LorvaneGoalDraft& draft, bool reached)
{
    const QString title = draft.title.trimmed();
    if (title.isEmpty())
        return;

    const QSqlDatabase database = db();
    {
        sql::Transaction transaction(database);
        // reached drives status, progress and completed_at together, which keeps the three
        // consistent. Since progress becomes 100 or 0, an edited goal also leaves the 1 to 99
        // range that legacyLorvaneProgress() reports as undecided.
        const ColumnValues values = {
            {QStringLiteral("title"), title},
            {QStringLiteral("description"), trimmedText(draft.description)},
            {QStringLiteral("category_id"), nullableText(draft.categoryId)},
            {QStringLiteral("person_id"), nullableText(draft.personId)},
            {QStringLiteral("priority"), draft.priority},
            {QStringLiteral("status"), reached ? lorvaneStatusReached : lorvaneStatusActive},
            {QStringLiteral("progress"), reached ? 100 : 0},
            {QStringLiteral("completed_at"), reached ? QVariant(nowText()) : QVariant()},
        };
        // No updated row means the id does not exist. The throw comes before the tags are touched
        // and before the commit.
        if (_updateRow(database, QStringLiteral("lorvane_entries"), goalId, values) == 0)
            throw StateError(QStringLiteral("Dieses Lorvane-Ziel wurde nicht gefunden."));
        _replaceLorvaneTags(database, goalId, draft.tagIds);
        transaction.commit();
    }
    notifyChanged();
}

void AppDatabase::deleteLorvane(const QString& goalId)
{
    const QSqlDatabase database = db();
    {
        sql::Transaction transaction(database);
        // The goal's lorvane_tags rows go with it (foreign key cascade).
        const int deleted = sql::exec(database, QStringLiteral("DELETE FROM lorvane_entries WHERE id = ?"), {goalId})
                                .numRowsAffected();
        // Unlike editLorvane(), an unknown id is no error here: the method leaves without reward
        // or notification, so deleting the same goal twice earns points once.
        if (deleted == 0)
            return;
        _reward(database, QStringLiteral("lorvane_changed"));
        transaction.commit();
    }
    notifyChanged();
}

// ---- Conversion of percentages from older builds ----

bool AppDatabase::lorvaneProgressMigrationDone()
{
    return settingIsOn(migrationMarkerKey);
}

QList<LegacyLorvaneGoal> AppDatabase::legacyLorvaneProgress()
{
    const QSqlDatabase database = db();
    QList<LegacyLorvaneGoal> undecided;
    int changed = 0;
    {
        sql::Transaction transaction(database);
        // The status test leaves goals already marked as reached alone, which preserves their
        // completed_at and keeps them out of the changed count.
        changed += sql::exec(database, QStringLiteral(
            "UPDATE lorvane_entries SET status = ?, completed_at = ? WHERE progress >= 100 AND status <> ?"),
            {lorvaneStatusReached, nowText(), lorvaneStatusReached}).numRowsAffected();
        // Only rows below 0 actually change; the ones at 0 already are what the rule asks for.
        changed += sql::exec(database, QStringLiteral("UPDATE lorvane_entries SET progress = 0 WHERE progress < 0"))
                       .numRowsAffected();
        // What remains is for the user to decide. Of goals at 100, -5 and 40, the first is now
        // reached, the second stands at 0 and only the third is listed.
        QSqlQuery query = sql::exec(database, QStringLiteral(
            "SELECT id, title, progress FROM lorvane_entries WHERE progress > 0 AND progress < 100"
            " ORDER BY created_at DESC, rowid DESC"));
        while (query.next())
            undecided.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toInt()});
        transaction.commit();
    }
    // A repeated call finds nothing left to settle and so stays silent.
    if (changed > 0)
        notifyChanged();
    return undecided;
}

void AppDatabase::migrateLegacyLorvaneProgress(const QSet<QString>& tickedGoalIds)
{
    const QSqlDatabase database = db();
    {
        sql::Transaction transaction(database);
        const QString now = nowText();
        // Ticked goals must be handled first. Setting them to 100 takes them out of the 1 to 99
        // range, so the sweep below misses them: with 40 ticked and 70 not, the first ends reached
        // at 100, the second active at 0. The range test also makes a ticked id outside 1 to 99
        // change nothing.
        QSqlQuery reach = sql::prepare(database, QStringLiteral(
            "UPDATE lorvane_entries SET status = ?, progress = 100, completed_at = ?"
            " WHERE id = ? AND progress > 0 AND progress < 100"));
        for (const QString& id : tickedGoalIds) {
            reach.bindValue(0, lorvaneStatusReached);
            reach.bindValue(1, now);
            reach.bindValue(2, id);
            sql::run(reach);
        }
        sql::exec(database, QStringLiteral(
            "UPDATE lorvane_entries SET status = ?, progress = 0, completed_at = NULL WHERE progress > 0 AND progress < 100"),
            {lorvaneStatusActive});
        // Written in the same transaction as the goals, so the marker is saved together with the
        // conversion it stands for, even when no goal was ticked.
        sql::exec(database, QStringLiteral("INSERT OR REPLACE INTO settings (key, value) VALUES (?, 'true')"),
                  {migrationMarkerKey});
        transaction.commit();
    }
    notifyChanged();
}

} // namespace lorvane
