#pragma once

#include "data/people/person_row.h"

#include <QList>
#include <QString>
#include <optional>

namespace lorvane {

// The People page's filter and sort, kept by the page and stored in saved filters as a JSON
// object with the members' names as keys, in this order.
struct PeopleFilterConfig {
    std::optional<QString> statusId;  // none = every status
    bool favoritesOnly = false;
    bool onlyWithLocation = false;
    bool onlyWithoutRatings = false;
    bool onlyWithoutTimeline = false;
    QString contactFilter = QStringLiteral("all");  // "all", "active", "ended"
    double minScore = 0;                            // 0 to 10 in steps of 0.5
    QString sortMode = QStringLiteral("ranking");   // "ranking", "favorites", "newest", "name"

    // True when anything but the sort narrows the list.
    bool isActive() const;
    // The same filter back at its start values; the sort stays.
    PeopleFilterConfig reset() const;

    // JSON text with the eight keys in their fixed order; minScore always as a real (2.0).
    QString toJson() const;
    // Reads a stored config. Missing keys, values of the wrong type, unknown contact filters or
    // sort modes and text that is no JSON object all take the start values.
    static PeopleFilterConfig fromJson(const QString& text);

    bool operator==(const PeopleFilterConfig&) const = default;
};

// A row of `saved_filters`.
struct SavedFilter {
    QString id;
    QString name;
    QString configJson;
    QString createdAt;

    PeopleFilterConfig config() const { return PeopleFilterConfig::fromJson(configJson); }
};

// True when the person passes every filter member of config (the sort is not looked at).
bool passesPeopleFilter(const Person& person, const PeopleFilterConfig& config);

// The rows that pass, sorted by config.sortMode. The sort is stable: rows with equal keys keep
// the order they came in (persons() gives the most recently changed first).
QList<Person> filterAndSortPeople(const QList<Person>& rows, const PeopleFilterConfig& config);

} // namespace lorvane
