#include "data/overview/person_figures.h"

#include "data/evaluation/ranking_order.h"
#include "data/sql.h"
#include "data/values/typed_values.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace lorvane {

namespace {

// The persons outside the trash with their status name and score, as one FROM clause.
const QString scoredPersons = QStringLiteral(
    " FROM persons p"
    " LEFT JOIN statuses s ON s.id = p.status_id"
    " LEFT JOIN (%1) ra ON ra.person_id = p.id"
    " WHERE p.deleted_at IS NULL");

// A person's status as the overview names it: trimmed, "Ohne Status" when missing or blank.
const QString statusKey = QStringLiteral("coalesce(nullif(trim(coalesce(s.name, ''), ?), ''), 'Ohne Status')");

QString contactColumn(bool contactFlagShown)
{
    return contactFlagShown ? QStringLiteral("CAST(p.contact_ended AS INTEGER) <> 0") : QStringLiteral("0");
}

// One pass over the persons, grouped by status: the counts that need no score, the persons per
// status, and the newest creation time. The persons are grouped by their status id first, so
// the names are looked up and trimmed once per status rather than once per person.
QString readPersonCounts(const QSqlDatabase& db, const QString& contact, PersonFigures& figures)
{
    QSqlQuery query = sql::exec(db, QStringLiteral(
        "SELECT %1 AS status, sum(g.persons), sum(g.favorites), sum(g.ended), sum(g.without_place),"
        " sum(CASE WHEN trim(coalesce(s.name, ''), ?) = '' THEN g.persons ELSE 0 END), max(g.newest)"
        " FROM (SELECT p.status_id, count(*) AS persons, sum(CAST(p.favorite AS INTEGER) <> 0) AS favorites, sum(%2) AS ended,"
        "       sum(%3) AS without_place, max(p.created_at) AS newest"
        "       FROM persons p WHERE p.deleted_at IS NULL GROUP BY p.status_id) g"
        " LEFT JOIN statuses s ON s.id = g.status_id GROUP BY status")
        .arg(statusKey, contact, QStringLiteral(
            // trim() with the blank characters costs more than the rest of the row, so a place is
            // trimmed only when it starts with something other than a printable ASCII character.
            "CASE WHEN p.location IS NULL OR p.location = '' THEN 1 WHEN unicode(p.location) BETWEEN 33 AND 126 THEN 0"
            " ELSE trim(p.location, ?) = '' END")),
        {sql::blankCharacters(), sql::blankCharacters(), sql::blankCharacters()});
    QString newest;
    while (query.next()) {
        const int persons = int(values::integer(query.value(1)));
        figures.statusOverview.append({values::text(query.value(0)), persons});
        figures.persons += persons;
        figures.favorites += int(values::integer(query.value(2)));
        figures.contactEnded += int(values::integer(query.value(3)));
        figures.withoutPlace += int(values::integer(query.value(4)));
        figures.withoutStatus += int(values::integer(query.value(5)));
        newest = std::max(newest, values::text(query.value(6)));
    }
    return newest;
}

// One pass over the persons, each looking up its kept score: how many are rated, their mean and
// best score (the first row), then the first `listed` of them in ranking order.
void readRated(const QSqlDatabase& db, const QString& contact, int listed, PersonFigures& figures)
{
    QSqlQuery query = sql::exec(db, QStringLiteral(
        "WITH rated AS MATERIALIZED ("
        "  SELECT p.id, p.name, p.favorite, %1 AS ended, ra.score FROM persons p CROSS JOIN (%2) ra ON ra.person_id = p.id"
        "  WHERE p.deleted_at IS NULL AND ra.score IS NOT NULL)"
        " SELECT 0, NULL, NULL, NULL, count(*), avg(score), max(score) FROM rated"
        " UNION ALL"
        " SELECT * FROM (SELECT 1, id, name, CAST(favorite AS INTEGER) <> 0, ended, score, NULL FROM rated ORDER BY %3 LIMIT ?)")
        .arg(contact, rankingSql::allScores(), rankingSql::orderBy(QStringLiteral("rated"), QStringLiteral("rated.score"))),
        {listed});
    while (query.next()) {
        if (values::integer(query.value(0)) == 0) {
            figures.ratedPersons = int(values::integer(query.value(4)));
            figures.averageScore = values::optionalReal(query.value(5));
            figures.bestScore = values::optionalReal(query.value(6));
            continue;
        }
        Person person;
        person.id = values::text(query.value(1));
        person.name = values::optionalText(query.value(2));
        person.favorite = values::flag(query.value(3));
        person.contactEnded = values::flag(query.value(4));
        person.score = values::optionalReal(query.value(5));
        figures.topRated.append(person);
    }
}

// The person created last; only when several share that time does the ranking order, and with
// it the ratings of just those persons, decide.
std::optional<Person> readNewest(const QSqlDatabase& db, const QString& createdAt)
{
    const QString narrowed = QStringLiteral(
        "WHERE r.person_id IN (SELECT id FROM persons WHERE deleted_at IS NULL AND created_at = ?)");
    QSqlQuery query = sql::exec(db, QStringLiteral(
        "SELECT p.id, p.name, p.created_at FROM persons p LEFT JOIN (%1) ra ON ra.person_id = p.id"
        " WHERE p.deleted_at IS NULL AND p.created_at = ? ORDER BY %2 LIMIT 1")
        .arg(rankingSql::ratingAggregates(narrowed), rankingSql::orderBy(QStringLiteral("p"), QStringLiteral("ra.score"))),
        {createdAt, createdAt});
    if (!query.next())
        return std::nullopt;
    Person person;
    person.id = values::text(query.value(0));
    person.name = values::optionalText(query.value(1));
    person.createdAt = values::text(query.value(2));
    return person;
}

// Most persons first. Equal counts keep the order in which the statuses first occur in the
// ranking order; that order is read only when counts are equal, and only as far as needed.
void orderStatuses(const QSqlDatabase& db, QList<StatusCount>& statuses)
{
    QHash<int, int> countsSeen;
    for (const StatusCount& status : std::as_const(statuses))
        ++countsSeen[status.count];
    QSet<QString> tied;
    for (const StatusCount& status : std::as_const(statuses)) {
        if (countsSeen.value(status.count) > 1)
            tied.insert(status.name);
    }
    QHash<QString, int> firstOccurrence;
    if (!tied.isEmpty()) {
        QSqlQuery order = sql::exec(db, QStringLiteral("SELECT ") + statusKey + scoredPersons.arg(rankingSql::allScores())
                                            + QStringLiteral(" ORDER BY ") + rankingSql::orderBy(QStringLiteral("p"), QStringLiteral("ra.score")),
                                    {sql::blankCharacters()});
        while (firstOccurrence.size() < tied.size() && order.next()) {
            const QString name = values::text(order.value(0));
            if (tied.contains(name) && !firstOccurrence.contains(name))
                firstOccurrence.insert(name, int(firstOccurrence.size()));
        }
    }
    std::ranges::sort(statuses, [&](const StatusCount& a, const StatusCount& b) {
        if (a.count != b.count)
            return a.count > b.count;
        return firstOccurrence.value(a.name) < firstOccurrence.value(b.name);
    });
}

} // namespace

PersonFigures personFigures(const QSqlDatabase& db, bool contactFlagShown, int listed)
{
    const QString contact = contactColumn(contactFlagShown);
    PersonFigures figures;
    const QString newest = readPersonCounts(db, contact, figures);
    if (figures.persons == 0)
        return figures;
    readRated(db, contact, listed, figures);
    figures.newestPerson = readNewest(db, newest);
    orderStatuses(db, figures.statusOverview);
    return figures;
}

} // namespace lorvane
