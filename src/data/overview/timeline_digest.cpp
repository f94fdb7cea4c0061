// The timeline figures of the dashboard and the statistics, read without loading every event.
#include "data/overview/timeline_figures.h"

#include "data/app_database.h"

#include "data/sql.h"
#include "data/values/timestamp.h"
#include "data/values/typed_values.h"

#include <QSet>
#include <algorithm>

namespace lorvane {

namespace {

bool isAsciiDigits(QStringView text)
{
    return std::ranges::all_of(text, [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; });
}

int number(QStringView digits)
{
    int value = 0;
    for (const QChar c : digits)
        value = value * 10 + (c.unicode() - u'0');
    return value;
}

// The date of a timestamp written without a zone ("2025-03-07", "2025-03-07 21:15",
// "2025-03-07T21:15:04.123456"), read by hand; none when the text has another form. Such a
// timestamp names its local day directly, so no time-zone conversion is needed.
std::optional<std::optional<QDate>> plainTimestampDate(QStringView text)
{
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-' || !isAsciiDigits(text.first(4)) || !isAsciiDigits(text.sliced(5, 2))
        || !isAsciiDigits(text.sliced(8, 2)))
        return std::nullopt;
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (text.size() > 10) {
        if ((text[10] != u'T' && text[10] != u' ') || text.size() < 16 || text[13] != u':' || !isAsciiDigits(text.sliced(11, 2))
            || !isAsciiDigits(text.sliced(14, 2)))
            return std::nullopt;
        hour = number(text.sliced(11, 2));
        minute = number(text.sliced(14, 2));
        if (text.size() > 16) {
            if (text.size() < 19 || text[16] != u':' || !isAsciiDigits(text.sliced(17, 2)))
                return std::nullopt;
            second = number(text.sliced(17, 2));
            if (text.size() > 19
                && ((text[19] != u'.' && text[19] != u',') || text.size() == 20 || !isAsciiDigits(text.sliced(20))))
                return std::nullopt;
        }
    }
    const QDate date(number(text.first(4)), number(text.sliced(5, 2)), number(text.sliced(8, 2)));
    if (!date.isValid() || !QTime(hour, minute, second).isValid())
        return std::optional<QDate>();
    return std::optional<QDate>(date);
}

// The local date of a stored timestamp, or none when it is not a valid date and time. A time
// of day that the clock skips when summer time begins still names its day.
std::optional<QDate> validLocalDate(const QString& happenedAt)
{
    const QString text = happenedAt.trimmed();
    if (const std::optional<std::optional<QDate>> plain = plainTimestampDate(text))
        return *plain;
    // Other forms, with a zone among them: the full reading and a conversion to local time.
    const std::optional<QDateTime> parsed = parseLocalTimestamp(text);
    if (!parsed || !parsed->isValid())
        return std::nullopt;
    return parsed->date();
}

// The events that exist for events() (their person row exists).
const QString listedEvents = QStringLiteral("EXISTS (SELECT 1 FROM persons p WHERE p.id = e.person_id)");

// Timestamps of the listed events with lower <= happened_at < upper, in text order, read
// through the happened_at index; a null bound is open. With zonedOnly, only those that may end
// in a zone ("Z", "+02:00", "-0500").
QSqlQuery happenedAtRange(const QSqlDatabase& db, const QString& lower, const QString& upper, bool zonedOnly = false)
{
    QString statement = QStringLiteral("SELECT e.happened_at FROM events e WHERE ") + listedEvents;
    if (zonedOnly)
        statement += QStringLiteral(" AND (instr(e.happened_at, 'Z') > 0 OR instr(e.happened_at, '+') > 0"
                                    " OR instr(substr(e.happened_at, 11), '-') > 0)");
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

} // namespace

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
// prefix and stops in each at its first valid timestamp. In the days around each new year the
// timestamps with a zone are read too, since a zone can move a timestamp into the neighbouring
// year; one without a zone names its own year, found already.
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
                QSqlQuery edge = happenedAtRange(db, lower, upper, true);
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


EventTotals eventTotals(const QSqlDatabase& db, bool withMostEncounters)
{
    // Every person (trashed ones included) with the event counts the journal keeps for it: the
    // persons are read in table order, each looking up its counts. Events without their person
    // are not in the timeline and count nowhere.
    const QString perPerson = QStringLiteral(
        "WITH per_person AS ("
        " SELECT coalesce(p.name, 'Ohne Namen') AS name, p.deleted_at IS NULL AS active, ev.events, ev.rated, ev.rating_sum"
        " FROM persons p CROSS JOIN person_event_counts ev ON ev.person_id = p.id)");
    // With the names asked for, the persons are summed up per name in the same pass (a journal
    // has far fewer names than persons) and only the names with the most events come back, each
    // with the totals.
    QSqlQuery query = sql::exec(db, perPerson + (withMostEncounters
        ? QStringLiteral(
              " SELECT total_events, total_rated, total_rating, total_active, name, events FROM ("
              "  SELECT name, events, max(events) OVER () AS most, sum(events) OVER () AS total_events,"
              "         sum(rated) OVER () AS total_rated, sum(rating_sum) OVER () AS total_rating, sum(active) OVER () AS total_active"
              "  FROM (SELECT name, sum(events) AS events, sum(rated) AS rated, sum(rating_sum) AS rating_sum, sum(active) AS active"
              "        FROM per_person GROUP BY name))"
              " WHERE events = most")
        : QStringLiteral(" SELECT sum(events), sum(rated), sum(rating_sum), sum(active) FROM per_person")));

    EventTotals result;
    QStringList names;
    int most = 0;
    while (query.next()) {
        result.events = int(values::integer(query.value(0)));
        const qint64 rated = values::integer(query.value(1));
        if (rated > 0)
            result.averageRating = double(values::integer(query.value(2))) / double(rated);
        result.activePersonsWithEvents = int(values::integer(query.value(3)));
        if (withMostEncounters) {
            names.append(values::text(query.value(4)));
            most = int(values::integer(query.value(5)));
        }
    }
    // Between equal counts the name whose encounter comes first in the timeline, looked up only
    // when there is such a tie.
    if (names.size() == 1) {
        result.mostEncounters = NameCount{names.first(), most};
    } else if (!names.isEmpty()) {
        QVariantList params;
        for (const QString& name : std::as_const(names))
            params.append(name);
        const QString first = values::text(sql::scalar(db, QStringLiteral(
            "SELECT coalesce(p.name, 'Ohne Namen') FROM events e JOIN persons p ON p.id = e.person_id"
            " WHERE coalesce(p.name, 'Ohne Namen') IN (%1) ORDER BY e.happened_at DESC, e.created_at DESC, e.id ASC LIMIT 1")
            .arg(QStringList(names.size(), QStringLiteral("?")).join(u',')), params));
        result.mostEncounters = NameCount{names.contains(first) ? first : names.first(), most};
    }
    return result;
}

TimelineDigest AppDatabase::timelineDigest(int latestCount)
{
    const QSqlDatabase database = db();
    const EventTotals totals = eventTotals(database, true);
    TimelineDigest digest;
    digest.eventCount = totals.events;
    digest.averageRating = totals.averageRating;
    digest.mostEncounters = totals.mostEncounters;
    digest.activePersonsWithEvents = totals.activePersonsWithEvents;
    digest.eventsThisMonth = eventsInMonth(database, localDateTime(now()).date());
    digest.activeYears = activeYears(database);
    digest.latest = latestEvents(database, settingIsOn(QStringLiteral("negative_events_enabled")), latestCount);
    return digest;
}

} // namespace lorvane
