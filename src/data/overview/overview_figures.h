#pragma once

#include "data/goals/goal_row.h"
#include "data/people/person_row.h"
#include "data/overview/timeline_digest.h"

#include <QList>
#include <QString>
#include <optional>

namespace lorvane {

// The dashboard's derived figures, from the persons in ranking order (overviewPersons), the
// goals newest first (lorvane) and the timeline digest.
struct DashboardFigures {
    int persons = 0;
    int ratedPersons = 0;
    int withoutPlace = 0;      // location missing or blank
    int contactEnded = 0;
    int withoutStatus = 0;     // status name missing or blank
    int withoutTimeline = 0;   // no event at all
    int eventsThisMonth = 0;
    std::optional<double> averageEventRating;
    int openGoals = 0;         // status, lower-cased, other than "erreicht"
    std::optional<Person> newestPerson;  // greatest created_at as text; the first of equal ones
    QList<Person> topRated;              // the first three persons with a score
    QList<LorvaneGoal> newestGoals;      // the first three goals
    QList<Event> latestEvents;           // the first three events
};

DashboardFigures dashboardFigures(const QList<Person>& persons, const QList<LorvaneGoal>& goals, const TimelineDigest& timeline);

// A status of the statistics' overview with its number of persons.
struct StatusCount {
    QString name;  // trimmed German status name, "Ohne Status" when missing or blank
    int count = 0;
};

// The statistics page's figures, from the persons in ranking order and the timeline digest.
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
    // Persons per status, most first; equal counts in the order the statuses first occur.
    QList<StatusCount> statusOverview;

    // Nothing to evaluate: no person and no event.
    bool isEmpty() const { return persons == 0 && events == 0; }
};

StatisticsFigures statisticsFigures(const QList<Person>& persons, const TimelineDigest& timeline);

inline constexpr int distributionRows = 12;

// Figure texts: one decimal or "–" (U+2013); years joined with ", " or "–"; "{name} ({count})" or "–".
QString oneDecimalOrDash(const std::optional<double>& value);
QString activeYearsText(const QList<int>& years);
QString mostEncountersText(const std::optional<NameCount>& mostEncounters);

} // namespace lorvane
