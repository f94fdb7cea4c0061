// Timeline events and their tag links.
#include "data/app_database.h"

#include "data/errors.h"
#include "data/rewards/reward_actions.h"
#include "data/sql.h"
#include "data/values/typed_values.h"

namespace lorvane {

namespace {

Event readEvent(const QSqlQuery& query)
{
    using namespace values;
    Event event;
    event.id = text(query.value(0));
    event.personId = text(query.value(1));
    event.typeId = optionalText(query.value(2));
    event.happenedAt = text(query.value(3));
    event.title = text(query.value(4));
    event.description = optionalText(query.value(5));
    event.rating = starRating(query.value(6));
    event.createdAt = text(query.value(7));
    event.personName = text(query.value(8));
    event.contactEnded = flag(query.value(9));
    event.typeName = optionalText(query.value(10));
    event.tagNames = optionalText(query.value(11));
    return event;
}

// The values the event columns get from a dialog's input; refuses what the table must not hold.
struct CheckedInput {
    QString title;
    QString description;
    QVariant typeId;
    QString happenedAt;
    QVariant rating;
};

CheckedInput checked(const EventInput& input)
{
    CheckedInput values;
    values.title = input.title.trimmed();
    if (values.title.isEmpty())
        throw ArgumentError(QStringLiteral("An event needs a title."));
    if (input.rating && (*input.rating < 1 || *input.rating > 5))
        throw ArgumentError(QStringLiteral("An event rating lies between 1 and 5."));
    values.description = input.description.trimmed();
    if (values.description.isNull())
        values.description = QStringLiteral("");
    values.typeId = values::bindable(input.typeId);
    values.happenedAt = localTimestamp(input.happenedAt);
    values.rating = input.rating ? QVariant(*input.rating) : QVariant();
    return values;
}

// One event's tag names through the links' primary key.
const QString tagNamesLookup = QStringLiteral(
    "(SELECT group_concat(tg.name, ', ') FROM event_tags et JOIN tags tg ON tg.id = et.tag_id WHERE et.event_id = e.id)");

// The columns readEvent() reads, from events e joined to persons p and left-joined to
// event_types t, with the given expression for the tag names.
QString eventColumns(bool negativeEventsOn, const QString& tagNames)
{
    return QStringLiteral(
        "e.id, e.person_id, e.type_id, e.happened_at, e.title, e.description, e.rating, e.created_at,"
        " coalesce(p.name, 'Ohne Namen') AS person_name, %1 AS contact_ended, t.name AS type_name, %2 AS tag_names")
        .arg(negativeEventsOn ? QStringLiteral("p.contact_ended") : QStringLiteral("0"), tagNames);
}

const QString eventJoins = QStringLiteral(
    " FROM events e JOIN persons p ON p.id = e.person_id LEFT JOIN event_types t ON t.id = e.type_id");

} // namespace

QList<Event> AppDatabase::events(const std::optional<QString>& personId)
{
    // Tag names: for the whole timeline one grouped pass over the links joined to the events;
    // for one person's few events a look-up in the links' primary key per event is cheaper
    // than that pass.
    const QString tagJoin = personId
        ? QString()
        : QStringLiteral(" LEFT JOIN (SELECT et.event_id AS event_id, group_concat(tg.name, ', ') AS tag_names"
                         " FROM event_tags et JOIN tags tg ON tg.id = et.tag_id GROUP BY et.event_id) tn ON tn.event_id = e.id");
    const bool negativeEventsOn = settingIsOn(QStringLiteral("negative_events_enabled"));
    QString statement = QStringLiteral("SELECT ") +
                        eventColumns(negativeEventsOn, personId ? tagNamesLookup : QStringLiteral("tn.tag_names")) + eventJoins +
                        tagJoin;
    QVariantList params;
    if (personId) {
        statement += QStringLiteral(" WHERE e.person_id = ?");
        params = {*personId};
    }
    // "+" keeps SQLite from walking events_happened_idx: fetching every row in index order is
    // random access over the whole table and slower than one scan and a sort.
    statement += QStringLiteral(" ORDER BY +e.happened_at DESC, e.created_at DESC, e.id ASC");

    QSqlQuery query = sql::exec(db(), statement, params);
    QList<Event> rows;
    while (query.next())
        rows.append(readEvent(query));
    return rows;
}

QHash<qint64, Event> AppDatabase::eventsWithRowIds(const QList<qint64>& rowIds)
{
    QHash<qint64, Event> rows;
    if (rowIds.isEmpty())
        return rows;
    const bool negativeEventsOn = settingIsOn(QStringLiteral("negative_events_enabled"));
    QStringList placeholders(rowIds.size(), QStringLiteral("?"));
    QVariantList params;
    params.reserve(rowIds.size());
    for (const qint64 rowId : rowIds)
        params.append(rowId);
    QSqlQuery query = sql::exec(db(),
                                QStringLiteral("SELECT ") + eventColumns(negativeEventsOn, tagNamesLookup) + QStringLiteral(", e.rowid") +
                                    eventJoins + QStringLiteral(" WHERE e.rowid IN (") + placeholders.join(QLatin1Char(',')) +
                                    QLatin1Char(')'),
                                params);
    while (query.next())
        rows.insert(query.value(12).toLongLong(), readEvent(query));
    return rows;
}

QString AppDatabase::addEvent(const QString& personId, const EventInput& input, const QStringList& tagIds)
{
    const CheckedInput values = checked(input);
    const QString id = newId();
    const QSqlDatabase database = db();
    {
        // The event and its links land together or not at all.
        sql::Transaction transaction(database);
        sql::exec(database, QStringLiteral(
            "INSERT INTO events (id, person_id, type_id, happened_at, title, description, rating, created_at)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {id, personId, values.typeId, values.happenedAt, values.title, values.description, values.rating, nowText()});
        QSqlQuery link = sql::prepare(database, QStringLiteral("INSERT OR IGNORE INTO event_tags (event_id, tag_id) VALUES (?, ?)"));
        for (const QString& tagId : tagIds) {
            link.bindValue(0, id);
            link.bindValue(1, tagId);
            sql::run(link);
        }
        transaction.commit();
    }
    _reward(database, rewardAction::timelineAdded);
    notifyChanged();
    return id;
}

void AppDatabase::updateEvent(const QString& eventId, const EventInput& input)
{
    const CheckedInput values = checked(input);
    sql::exec(db(), QStringLiteral(
        "UPDATE events SET title = ?, description = ?, type_id = ?, rating = ?, happened_at = ? WHERE id = ?"),
        {values.title, values.description, values.typeId, values.rating, values.happenedAt, eventId});
    _reward(db(), rewardAction::timelineChanged);
    notifyChanged();
}

void AppDatabase::deleteEvent(const QString& eventId)
{
    // The tag links go with the event (cascade).
    sql::exec(db(), QStringLiteral("DELETE FROM events WHERE id = ?"), {eventId});
    _reward(db(), rewardAction::timelineChanged);
    notifyChanged();
}

} // namespace lorvane
