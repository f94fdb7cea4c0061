// The dashboard's counts and the figures of the dashboard and the statistics.
#include "data/app_database.h"

#include "data/overview/person_figures.h"
#include "data/overview/timeline_figures.h"
#include "data/sql.h"
#include "data/values/typed_values.h"

namespace lorvane {

// Counts straight from the tables under the keys persons, favorites, events and goals. Persons in
// the trash are left out; the events are counted whether or not their person row exists.
QHash<QString, int> AppDatabase::dashboard()
{
    const QSqlDatabase database = db();
    QHash<QString, int> counts;
    // Without GROUP BY the query gives exactly one row, even for an empty table. sum() over no
    // rows is NULL, hence the coalesce to 0.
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

DashboardFigures AppDatabase::dashboardFigures()
{
    const QSqlDatabase database = db();
    // While the setting is off, personFigures and latestEvents put a constant 0 in place of the
    // stored flag, so contactEnded stays 0.
    const bool contactFlagShown = settingIsOn(QStringLiteral("negative_events_enabled"));
    const PersonFigures persons = personFigures(database, contactFlagShown, dashboardRows);
    // Passing false skips the grouping by name and the tie lookup, since the dashboard has no
    // most-encounters figure.
    const EventTotals events = eventTotals(database, false);

    DashboardFigures figures;
    figures.persons = persons.persons;
    figures.ratedPersons = persons.ratedPersons;
    figures.withoutPlace = persons.withoutPlace;
    figures.contactEnded = persons.contactEnded;
    figures.withoutStatus = persons.withoutStatus;
    // Both counts leave out trashed persons, so the difference is those without an event: 10
    // persons, 7 of them with events, give 3.
    figures.withoutTimeline = persons.persons - events.activePersonsWithEvents;
    figures.newestPerson = persons.newestPerson;
    figures.topRated = persons.topRated;
    figures.eventsThisMonth = eventsInMonth(database, localDateTime(now()).date());
    figures.averageEventRating = events.averageRating;
    figures.latestEvents = latestEvents(database, contactFlagShown, dashboardRows);

    // Statuses compare lower-cased as the screens do (not only ASCII), so the few distinct
    // ones are counted here.
    QSqlQuery statuses = sql::exec(database, QStringLiteral("SELECT status, count(*) FROM lorvane_entries GROUP BY status"));
    // GROUP BY may return several spellings of one status: with "offen" 4, "Erreicht" 2 and
    // "erreicht" 1, both reached rows are skipped and openGoals is 4.
    while (statuses.next()) {
        if (values::text(statuses.value(0)).toLower() != lorvaneStatusReached)
            figures.openGoals += int(values::integer(statuses.value(1)));
    }
    figures.newestGoals = _goals(QStringLiteral("1 = 1"), {}, true, dashboardRows);
    return figures;
}

StatisticsFigures AppDatabase::statisticsFigures()
{
    const QSqlDatabase database = db();
    const PersonFigures persons = personFigures(database, settingIsOn(QStringLiteral("negative_events_enabled")), distributionRows);
    // Passing true also fills mostEncounters, at the cost of grouping by name.
    const EventTotals events = eventTotals(database, true);

    StatisticsFigures figures;
    figures.persons = persons.persons;
    figures.ratedPersons = persons.ratedPersons;
    figures.favorites = persons.favorites;
    figures.contactEnded = persons.contactEnded;
    figures.averageScore = persons.averageScore;
    figures.bestScore = persons.bestScore;
    // The ranked list asked for above with distributionRows, so at most 12 persons.
    figures.distribution = persons.topRated;
    figures.statusOverview = persons.statusOverview;
    // Includes events of trashed persons, but not those whose person row is gone.
    figures.events = events.events;
    figures.averageEventRating = events.averageRating;
    figures.activeYears = activeYears(database);
    figures.mostEncounters = events.mostEncounters;
    return figures;
}

} // namespace lorvane
