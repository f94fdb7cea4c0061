#include "data/overview/overview_figures.h"

#include "data/values/number_text.h"

#include <QStringList>
#include <algorithm>

namespace lorvane {

namespace {

bool isBlank(const std::optional<QString>& text)
{
    return !text || text->trimmed().isEmpty();
}

} // namespace

DashboardFigures dashboardFigures(const QList<Person>& persons, const QList<LorvaneGoal>& goals, const TimelineDigest& timeline)
{
    DashboardFigures figures;
    figures.persons = int(persons.size());
    for (const Person& person : persons) {
        if (person.score) {
            ++figures.ratedPersons;
            if (figures.topRated.size() < 3)
                figures.topRated.append(person);
        }
        figures.withoutPlace += isBlank(person.location);
        figures.contactEnded += person.contactEnded;
        figures.withoutStatus += isBlank(person.statusName);
        figures.withoutTimeline += !timeline.personsWithEvents.contains(person.id);
        if (!figures.newestPerson || person.createdAt > figures.newestPerson->createdAt)
            figures.newestPerson = person;
    }
    figures.eventsThisMonth = timeline.eventsThisMonth;
    figures.averageEventRating = timeline.averageRating;
    figures.openGoals = int(std::ranges::count_if(goals, [](const LorvaneGoal& goal) {
        return goal.status.toLower() != lorvaneStatusReached;
    }));
    figures.newestGoals = goals.mid(0, 3);
    figures.latestEvents = timeline.latest.mid(0, 3);
    return figures;
}

StatisticsFigures statisticsFigures(const QList<Person>& persons, const TimelineDigest& timeline)
{
    StatisticsFigures figures;
    figures.persons = int(persons.size());
    figures.events = timeline.eventCount;
    figures.averageEventRating = timeline.averageRating;
    figures.activeYears = timeline.activeYears;
    figures.mostEncounters = timeline.mostEncounters;

    double scoreSum = 0;
    for (const Person& person : persons) {
        if (person.score) {
            if (!figures.bestScore)
                figures.bestScore = person.score;
            scoreSum += *person.score;
            ++figures.ratedPersons;
            if (figures.distribution.size() < distributionRows)
                figures.distribution.append(person);
        }
        figures.favorites += person.favorite;
        figures.contactEnded += person.contactEnded;

        const QString status = isBlank(person.statusName) ? QStringLiteral("Ohne Status") : person.statusName->trimmed();
        const auto known = std::ranges::find(figures.statusOverview, status, &StatusCount::name);
        if (known == figures.statusOverview.end())
            figures.statusOverview.append({status, 1});
        else
            ++known->count;
    }
    if (figures.ratedPersons > 0)
        figures.averageScore = scoreSum / figures.ratedPersons;
    std::ranges::stable_sort(figures.statusOverview, std::greater<>(), &StatusCount::count);
    return figures;
}

QString oneDecimalOrDash(const std::optional<double>& value)
{
    return value ? oneDecimalText(*value) : QStringLiteral("\u2013");
}

QString activeYearsText(const QList<int>& years)
{
    if (years.isEmpty())
        return QStringLiteral("\u2013");
    QStringList texts;
    for (const int year : years)
        texts.append(QString::number(year));
    return texts.join(QStringLiteral(", "));
}

QString mostEncountersText(const std::optional<NameCount>& mostEncounters)
{
    if (!mostEncounters)
        return QStringLiteral("\u2013");
    return QStringLiteral("%1 (%2)").arg(mostEncounters->name, QString::number(mostEncounters->count));
}

} // namespace lorvane
