#pragma once

#include "data/goals/goal_row.h"
#include "data/people/person_row.h"
#include "data/overview/timeline_digest.h"

#include <QList>
#include <QString>
#include <optional>

namespace lorvane {

// A status of the statistics' overview with its number of persons.
struct StatusCount {
    QString name;  // trimmed German status name, "Ohne Status" when missing or blank
    int count = 0;
};

// What the dashboard and the statistics read of the persons outside the trash (P, in ranking
// order), computed by the store in SQL.
struct PersonFigures {
    int persons = 0;
    int ratedPersons = 0;
    int favorites = 0;
    int contactEnded = 0;
    int withoutPlace = 0;       // location missing or blank
    int withoutStatus = 0;      // status name missing or blank
    std::optional<double> averageScore;
    std::optional<double> bestScore;
    // The first persons with a score, in ranking order (as many as asked for), with id, name,
    // favourite mark, contact flag and score.
    QList<Person> topRated;
    // Greatest created_at as text; of equal ones the first in ranking order. Id, name and
    // creation time.
    std::optional<Person> newestPerson;
    // Persons per status, most first; equal counts in the order the statuses first occur.
    QList<StatusCount> statusOverview;
};

// The dashboard's derived figures (AppDatabase::dashboardFigures).
struct DashboardFigures {
    int persons = 0;
    int ratedPersons = 0;
    int withoutPlace = 0;
    int contactEnded = 0;
    int withoutStatus = 0;
    int withoutTimeline = 0;   // no event at all
    int eventsThisMonth = 0;
    std::optional<double> averageEventRating;
    int openGoals = 0;         // status, lower-cased, other than "erreicht"
    std::optional<Person> newestPerson;
    QList<Person> topRated;              // the first three persons with a score
    QList<LorvaneGoal> newestGoals;      // the first three goals
    QList<Event> latestEvents;           // the first three events
};

// The statistics page's figures (AppDatabase::statisticsFigures).
struct StatisticsFigures {
    int persons = 0;
    int ratedPersons = 0;
    int favorites = 0;
    int contactEnded = 0;
    int events = 0;
    std::optional<double> averageScore;
    std::optional<double> averageEventRating;
    std::optional<double> bestScore;
    QList<Person> distribution;           // the first 12 persons with a score
    QList<int> activeYears;
    std::optional<NameCount> mostEncounters;
    QList<StatusCount> statusOverview;

    // Nothing to evaluate: no person and no event.
    bool isEmpty() const { return persons == 0 && events == 0; }
};

inline constexpr int dashboardRows = 3;
inline constexpr int distributionRows = 12;

// Figure texts: one decimal or "–" (U+2013); years joined with ", " or "–"; "{name} ({count})" or "–".
QString oneDecimalOrDash(const std::optional<double>& value);
QString activeYearsText(const QList<int>& years);
QString mostEncountersText(const std::optional<NameCount>& mostEncounters);

} // namespace lorvane
