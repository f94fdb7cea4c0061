// The dashboard's counts and the timeline figures of the dashboard and the statistics.
#include "data/app_database.h"

#include "data/ranking_order.h"
#include "data/sql.h"
#include "data/timestamp.h"
#include "data/typed_values.h"

#include <QSet>
#include <algorithm>

namespace lorvane {

namespace {

// The local date of a stored timestamp, or none when it is not a valid date and time.
std::optional<QDate> validLocalDate(const QString& happenedAt)
{
    const std::optional<QDateTime> parsed = parseLocalTimestamp(happenedAt);
    if (!parsed || !parsed->isValid())
        return std::nullopt;
    return parsed->date();
}

// The events that exist for events() (their person row exists).
const QString listedEvents = QStringLiteral("EXISTS (SELECT 1 FROM persons p WHERE p.id = e.person_id)");

// Timestamps of the listed events with lower <= happened_at < upper, in text order, read
// through the happened_at index; a null bound is open.
QSqlQuery happenedAtRange(const QSqlDatabase& db, const QString& lower, const QString& upper)
{
    QString statement = QStringLiteral("SELECT e.happened_at FROM events e WHERE ") + listedEvents;
    QVariantList params;
    if (!lower.isNull()) {
        statement += QStringLiteral(" AND e.happened_at >= ?");
        params.append(lower);
    }
    if (!upper.isNull()) {
        statement += QStringLiteral(" AND e.happened_at < ?");
        params.append(upper);
    }
    statement += QStringLiteral(" ORDER BY e.happened_at");
    return sql::exec(db, statement, params);
}

// Texts that do not start with a digit: a timestamp with leading white space, or no
// timestamp at all. Both ranges are empty in a journal this program wrote.
template <typename Visit>
void visitOddTimestamps(const QSqlDatabase& db, Visit visit)
{
    for (const auto& [lower, upper] : {std::pair(QString(), QStringLiteral("0")), std::pair(QStringLiteral(":"), QString())}) {
        QSqlQuery query = happenedAtRange(db, lower, upper);
        while (query.next())
            visit(values::text(query.value(0)));
    }
}

QString dayText(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

// The smallest text above every text that starts with prefix (which starts with a digit).
QString afterPrefix(QString prefix)
{
    while (prefix.size() > 1 && prefix.back().unicode() == 0xFFFF)
        prefix.chop(1);
    prefix.back() = QChar(prefix.back().unicode() + 1);
    return prefix;
}

// Valid events in the clock's month. A zone suffix can move a timestamp into a neighbouring
// day, so the texts a few days around the month are read too.
int eventsInMonth(const QSqlDatabase& db, const QDate& today)
{
    const QDate first(today.year(), today.month(), 1);
    int count = 0;
    const auto visit = [&](const QString& text) {
        const std::optional<QDate> date = validLocalDate(text);
        if (date && date->year() == today.year() && date->month() == today.month())
            ++count;
    };
    QSqlQuery query = happenedAtRange(db, dayText(first.addDays(-5)), dayText(first.addMonths(1).addDays(5)));
    while (query.next())
        visit(values::text(query.value(0)));
    visitOddTimestamps(db, visit);
    return count;
}

// The distinct years of the valid events. Walks the happened_at index year prefix by year
// prefix and stops in each at its first valid timestamp; the days around each new year are
// read whole, since a zone suffix can move a timestamp into the neighbouring year.
QList<int> activeYears(const QSqlDatabase& db)
{
    QSet<int> years;
    const auto visit = [&](const QString& text) {
        if (const std::optional<QDate> date = validLocalDate(text))
            years.insert(date->year());
    };
    visitOddTimestamps(db, visit);

    QString from = QStringLiteral("0");
    const QString digitsEnd = QStringLiteral(":");
    while (true) {
        const QVariant first = sql::scalar(db, QStringLiteral("SELECT e.happened_at FROM events e WHERE e.happened_at >= ?"
                                                              " AND e.happened_at < ? AND ") + listedEvents
                                                   + QStringLiteral(" ORDER BY e.happened_at LIMIT 1"),
                                           {from, digitsEnd});
        if (first.isNull())
            break;
        const QString prefix = values::text(first).left(4);
        bool isYear = prefix.size() == 4;
        const int year = isYear ? prefix.toInt(&isYear) : 0;
        QSqlQuery query = happenedAtRange(db, prefix, afterPrefix(prefix));
        while (query.next()) {
            const std::optional<QDate> date = validLocalDate(values::text(query.value(0)));
            if (!date)
                continue;
            years.insert(date->year());
            if (isYear && date->year() == year)
                break;
        }
        if (isYear) {
            const QString yearText = QString::number(year).rightJustified(4, QLatin1Char('0'));
            for (const auto& [lower, upper] : {std::pair(yearText + QStringLiteral("-01-01"), yearText + QStringLiteral("-01-06")),
                                               std::pair(yearText + QStringLiteral("-12-26"), yearText + QStringLiteral("-13"))}) {
                QSqlQuery edge = happenedAtRange(db, lower, upper);
                while (edge.next())
                    visit(values::text(edge.value(0)));
            }
        }
        from = afterPrefix(prefix);
    }
    QList<int> sorted(years.begin(), years.end());
    std::ranges::sort(sorted);
    return sorted;
}

// The first count events in timeline order. Only the timestamps from the count-th newest on
// are read; the full query runs when that finds too few (fewer events, or events without
// their person).
QList<Event> latestEvents(const QSqlDatabase& db, bool contactFlagShown, int count)
{
    if (count <= 0)
        return {};
    const QString statement = QStringLiteral(
        "SELECT e.id, e.person_id, e.happened_at, e.title, e.rating, coalesce(p.name, 'Ohne Namen'), %1"
        " FROM events e JOIN persons p ON p.id = e.person_id%2"
        " ORDER BY e.happened_at DESC, e.created_at DESC, e.id ASC LIMIT ?")
        .arg(contactFlagShown ? QStringLiteral("p.contact_ended") : QStringLiteral("0"));
    const auto read = [&](QSqlQuery query) {
        QList<Event> events;
        while (query.next()) {
            Event event;
            event.id = values::text(query.value(0));
            event.personId = values::text(query.value(1));
            event.happenedAt = values::text(query.value(2));
            event.title = values::text(query.value(3));
            const std::optional<qint64> rating = values::optionalInteger(query.value(4));
            if (rating && *rating >= 1 && *rating <= 5)
                event.rating = int(*rating);
            event.personName = values::text(query.value(5));
            event.contactEnded = values::flag(query.value(6));
            events.append(event);
        }
        return events;
    };
    QList<Event> events = read(sql::exec(db, statement.arg(QStringLiteral(
        " WHERE e.happened_at >= (SELECT happened_at FROM events ORDER BY happened_at DESC LIMIT 1 OFFSET ?)")),
        {count - 1, count}));
    if (events.size() < count)
        events = read(sql::exec(db, statement.arg(QString()), {count}));
    return events;
}

Person readOverviewPerson(const QSqlQuery& query)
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
    person.contactEnded = flag(query.value(11));
    person.statusName = optionalText(query.value(12));
    person.score = optionalReal(query.value(13));
    person.ratingCount = int(integer(query.value(14)));
    return person;
}

struct PersonTimeline {
    int events = 0;
    int ratedEvents = 0;
    qint64 ratingSum = 0;
    QString newest;
};

} // namespace

QHash<QString, int> AppDatabase::dashboard()
{
    const QSqlDatabase database = db();
    QHash<QString, int> counts;
    QSqlQuery persons = sql::exec(database, QStringLiteral(
        "SELECT count(*), coalesce(sum(favorite = 1), 0) FROM persons WHERE deleted_at IS NULL"));
    persons.next();
    counts.insert(QStringLiteral("persons"), int(values::integer(persons.value(0))));
    counts.insert(QStringLiteral("favorites"), int(values::integer(persons.value(1))));
    counts.insert(QStringLiteral("events"), int(sql::count(database, QStringLiteral("SELECT count(*) FROM events"))));
    counts.insert(QStringLiteral("goals"),
                  int(sql::count(database, QStringLiteral("SELECT count(*) FROM lorvane_entries WHERE status = 'erreicht'"))));
    return counts;
}

QList<Person> AppDatabase::overviewPersons()
{
    const QString contactEnded = settingIsOn(QStringLiteral("negative_events_enabled")) ? QStringLiteral("p.contact_ended")
                                                                                        : QStringLiteral("0");
    QSqlQuery query = sql::exec(db(), QStringLiteral(
        "SELECT p.id, p.alias, p.name, p.profile_image, p.met_at, p.location, p.status_id, p.favorite, p.notes,"
        " p.created_at, p.updated_at, %1, s.name, ra.score, coalesce(ra.rating_count, 0)"
        " FROM persons p"
        " LEFT JOIN statuses s ON s.id = p.status_id"
        " LEFT JOIN (%2) ra ON ra.person_id = p.id"
        " WHERE p.deleted_at IS NULL ORDER BY %3")
        .arg(contactEnded, rankingSql::ratingAggregates(), rankingSql::orderBy(QStringLiteral("p"), QStringLiteral("ra.score"))));
    QList<Person> persons;
    while (query.next())
        persons.append(readOverviewPerson(query));
    return persons;
}

TimelineDigest AppDatabase::timelineDigest(int latestCount)
{
    const QSqlDatabase database = db();
    TimelineDigest digest;

    // One grouped pass over the events; the names come from the persons, trashed ones included.
    QHash<QString, QString> names;
    QSqlQuery personNames = sql::exec(database, QStringLiteral("SELECT id, coalesce(name, 'Ohne Namen') FROM persons"));
    while (personNames.next())
        names.insert(values::text(personNames.value(0)), values::text(personNames.value(1)));

    QHash<QString, PersonTimeline> byName;
    QStringList nameOrder;
    qint64 ratingSum = 0;
    int ratedEvents = 0;
    QSqlQuery perPerson = sql::exec(database, QStringLiteral(
        "SELECT person_id, count(*), count(CASE WHEN rating BETWEEN 1 AND 5 THEN 1 END),"
        " coalesce(sum(CASE WHEN rating BETWEEN 1 AND 5 THEN rating END), 0), max(happened_at)"
        " FROM events GROUP BY person_id"));
    while (perPerson.next()) {
        const auto name = names.constFind(values::text(perPerson.value(0)));
        if (name == names.cend())
            continue;
        const int events = int(values::integer(perPerson.value(1)));
        const int rated = int(values::integer(perPerson.value(2)));
        const qint64 sum = values::integer(perPerson.value(3));
        digest.personsWithEvents.insert(values::text(perPerson.value(0)));
        digest.eventCount += events;
        ratedEvents += rated;
        ratingSum += sum;
        auto entry = byName.find(*name);
        if (entry == byName.end()) {
            entry = byName.insert(*name, {});
            nameOrder.append(*name);
        }
        entry->events += events;
        entry->newest = std::max(entry->newest, values::text(perPerson.value(4)));
    }
    if (ratedEvents > 0)
        digest.averageRating = double(ratingSum) / ratedEvents;
    for (const QString& name : std::as_const(nameOrder)) {
        const PersonTimeline& entry = byName[name];
        const auto better = [&](const NameCount& best) {
            if (entry.events != best.count)
                return entry.events > best.count;
            const QString& bestNewest = byName[best.name].newest;
            return entry.newest != bestNewest ? entry.newest > bestNewest : name < best.name;
        };
        if (!digest.mostEncounters || better(*digest.mostEncounters))
            digest.mostEncounters = NameCount{name, entry.events};
    }

    digest.eventsThisMonth = eventsInMonth(database, localDateTime(now()).date());
    digest.activeYears = activeYears(database);

    digest.latest = latestEvents(database, settingIsOn(QStringLiteral("negative_events_enabled")), latestCount);
    return digest;
}

} // namespace lorvane
