// The timeline page's light read over every event.
//
// Reading 100,000 events in the order of events() with one sorted query costs most of its time
// in SQLite's sorter and in turning text into QStrings. Here the order comes from the index on
// happened_at (a walk over the index, no sort), the rest from one plain pass over the table in
// storage order, and the two meet by rowid. Only events that share their happened_at need the
// tie-breakers of events() (created_at descending, then id), read for them alone.
#include "data/app_database.h"

#include "data/sql.h"
#include "data/values/typed_values.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <vector>

namespace lorvane {

namespace {

// Bound parameters per statement when tied events are read back.
constexpr qsizetype tieBatch = 5000;

// What the plain pass over the table gives for one event.
struct EventFacts {
    qint64 rowId = 0;
    int person = -1;
    int rating = 0;
    int descriptionLength = 0;
    bool tagged = false;
};

// The tie-breakers of one event as bytes, which compare as SQLite's BINARY collation does.
struct OrderKey {
    qint64 rowId = 0;
    QByteArray createdAt;
    QByteArray id;
};

// Puts runs of events with the same happened_at into the order of events(): created_at
// descending, then id ascending.
void orderTies(const QSqlDatabase& database, QList<qint64>& order, const QList<QByteArray>& happenedAt)
{
    QList<qsizetype> runStarts;
    QList<qint64> tied;
    for (qsizetype at = 0; at < order.size();) {
        qsizetype end = at + 1;
        while (end < order.size() && happenedAt.at(end) == happenedAt.at(at))
            ++end;
        if (end - at > 1) {
            runStarts.append(at);
            for (qsizetype member = at; member < end; ++member)
                tied.append(order.at(member));
        }
        at = end;
    }
    if (tied.isEmpty())
        return;

    QHash<qint64, OrderKey> keys;
    keys.reserve(tied.size());
    for (qsizetype first = 0; first < tied.size(); first += tieBatch) {
        const QList<qint64> batch = tied.mid(first, tieBatch);
        QVariantList params;
        params.reserve(batch.size());
        for (const qint64 rowId : batch)
            params.append(rowId);
        QSqlQuery query = sql::exec(database, QStringLiteral(
            "SELECT rowid, CAST(created_at AS BLOB), CAST(id AS BLOB) FROM events WHERE rowid IN (%1)")
            .arg(QStringList(batch.size(), QStringLiteral("?")).join(QLatin1Char(','))), params);
        while (query.next()) {
            const qint64 rowId = query.value(0).toLongLong();
            keys.insert(rowId, {rowId, query.value(1).toByteArray(), query.value(2).toByteArray()});
        }
    }
    const OrderKey missing;
    const auto key = [&keys, &missing](qint64 rowId) -> const OrderKey& {
        const auto found = keys.constFind(rowId);
        return found == keys.constEnd() ? missing : *found;
    };
    const auto before = [&key](qint64 a, qint64 b) {
        const OrderKey& left = key(a);
        const OrderKey& right = key(b);
        if (const int created = left.createdAt.compare(right.createdAt); created != 0)
            return created > 0;
        return left.id < right.id;
    };
    for (const qsizetype start : std::as_const(runStarts)) {
        qsizetype end = start + 1;
        while (end < order.size() && happenedAt.at(end) == happenedAt.at(start))
            ++end;
        std::sort(order.begin() + start, order.begin() + end, before);
    }
}

} // namespace

TimelineIndex AppDatabase::timelineIndex()
{
    const QSqlDatabase database = db();
    const bool negativeEventsOn = settingIsOn(QStringLiteral("negative_events_enabled"));
    TimelineIndex index;

    // Ids are compared as their UTF-8 bytes: no conversion of 36 characters per event.
    QHash<QByteArray, int> personPositions;
    {
        QSqlQuery persons = sql::exec(database, QStringLiteral(
            "SELECT CAST(id AS BLOB), coalesce(name, 'Ohne Namen'), contact_ended FROM persons"));
        while (persons.next()) {
            const QByteArray id = persons.value(0).toByteArray();
            personPositions.insert(id, static_cast<int>(index.persons.size()));
            index.persons.append({QString::fromUtf8(id), values::text(persons.value(1)),
                                  negativeEventsOn && values::flag(persons.value(2))});
        }
    }
    QSet<QByteArray> tagged;
    {
        QSqlQuery links = sql::exec(database, QStringLiteral(
            "SELECT CAST(event_id AS BLOB) FROM (SELECT DISTINCT event_id FROM event_tags)"));
        while (links.next())
            tagged.insert(links.value(0).toByteArray());
    }

    // In rowid order, which the table is stored in, so the events are found by binary search.
    std::vector<EventFacts> facts;
    {
        // The description's size in bytes only estimates the card's height; counting its
        // characters would read every description once more.
        QSqlQuery events = sql::exec(database, QStringLiteral(
            "SELECT rowid, CAST(person_id AS BLOB), rating, length(CAST(description AS BLOB)), CAST(id AS BLOB) FROM events"
            " ORDER BY rowid"));
        while (events.next()) {
            const auto person = personPositions.constFind(events.value(1).toByteArray());
            if (person == personPositions.constEnd())
                continue;  // as the inner join of events(): an event without its person is not shown
            const std::optional<qint64> rating = values::optionalInteger(events.value(2));
            facts.push_back({events.value(0).toLongLong(), *person,
                             rating && *rating >= 1 && *rating <= 5 ? static_cast<int>(*rating) : 0,
                             static_cast<int>(values::integer(events.value(3))), tagged.contains(events.value(4).toByteArray())});
        }
    }

    QList<qint64> order;
    QList<QByteArray> happenedAt;
    {
        QSqlQuery events = sql::exec(database, QStringLiteral(
            "SELECT rowid, CAST(happened_at AS BLOB) FROM events ORDER BY happened_at DESC"));
        while (events.next()) {
            order.append(events.value(0).toLongLong());
            happenedAt.append(events.value(1).toByteArray());
        }
    }
    orderTies(database, order, happenedAt);

    index.entries.reserve(static_cast<qsizetype>(facts.size()));
    for (qsizetype position = 0; position < order.size(); ++position) {
        const qint64 rowId = order.at(position);
        const auto found = std::lower_bound(facts.cbegin(), facts.cend(), rowId,
                                            [](const EventFacts& event, qint64 wanted) { return event.rowId < wanted; });
        if (found == facts.cend() || found->rowId != rowId)
            continue;
        index.entries.append({order.at(position), found->person, QString::fromUtf8(happenedAt.at(position)), found->rating,
                              found->descriptionLength, found->tagged});
    }
    return index;
}

} // namespace lorvane
