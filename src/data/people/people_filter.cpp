/*
 * Turns the People page's filter settings into JSON text and back, and applies them to a list of
 * persons in memory. fromJson accepts stored text leniently: a part it cannot use falls back to
 * its start value, so a damaged config still yields a usable one. filterAndSortPeople first keeps
 * the rows that passesPeopleFilter accepts, then sorts just those by the chosen mode. The string
 * constants link both halves, being the stored values as well as the ones compared when filtering
 * and sorting.
 */
#include "data/people/people_filter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace lorvane {

namespace {

using json = nlohmann::ordered_json;

// These texts are stored in saved filters, so changing one makes fromJson replace it with the
// fallback in configs saved earlier. contactAll must also equal the header's start value "all", or
// a fresh config would report isActive().
const QString contactAll = QStringLiteral("all");
const QString contactActive = QStringLiteral("active");
const QString contactEnded = QStringLiteral("ended");
const QString sortRanking = QStringLiteral("ranking");
const QString sortFavorites = QStringLiteral("favorites");
const QString sortNewest = QStringLiteral("newest");
const QString sortName = QStringLiteral("name");

std::string utf8(const QString& text)
{
    return text.toStdString();
}

QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// Strict about the type: a missing key, the number 1 or the text "true" all read as false.
bool readBool(const json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_boolean() && found->get<bool>();
}

std::optional<QString> readText(const json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return std::nullopt;
    return fromUtf8(found->get<std::string>());
}

// The match is exact, case included: "Active" is not "active" and gives the fallback.
QString oneOf(const std::optional<QString>& value, std::initializer_list<QString> allowed, const QString& fallback)
{
    if (value && std::find(allowed.begin(), allowed.end(), *value) != allowed.end())
        return *value;
    return fallback;
}

// The score the filter and the sort see for a person without one.
double scoreOr(const Person& person, double missing)
{
    return person.score.value_or(missing);
}

} // namespace

bool PeopleFilterConfig::isActive() const
{
    return statusId.has_value() || favoritesOnly || onlyWithLocation || onlyWithoutRatings || onlyWithoutTimeline
        || contactFilter != contactAll || minScore > 0;
}

PeopleFilterConfig PeopleFilterConfig::reset() const
{
    // Starting from a fresh config means a member added later is reset too, without a change here.
    PeopleFilterConfig fresh;
    fresh.sortMode = sortMode;
    return fresh;
}

QString PeopleFilterConfig::toJson() const
{
    // The ordered json type writes keys in the order they are first assigned, so the order of
    // these lines is the order in the text.
    json object = json::object();
    object["statusId"] = statusId ? json(utf8(*statusId)) : json(nullptr);
    object["favoritesOnly"] = favoritesOnly;
    object["onlyWithLocation"] = onlyWithLocation;
    object["onlyWithoutRatings"] = onlyWithoutRatings;
    object["onlyWithoutTimeline"] = onlyWithoutTimeline;
    object["contactFilter"] = utf8(contactFilter);
    // A double is always written with a fraction ("0.0", "2.5").
    object["minScore"] = std::isfinite(minScore) ? minScore : 0.0;
    object["sortMode"] = utf8(sortMode);
    return fromUtf8(object.dump());
}

PeopleFilterConfig PeopleFilterConfig::fromJson(const QString& text)
{
    PeopleFilterConfig config;
    // With exceptions switched off, broken text gives a discarded value instead of a throw. That
    // value is no object, so the check below catches it together with valid JSON such as "[]".
    const json object = json::parse(utf8(text), nullptr, false);
    if (!object.is_object())
        return config;

    config.statusId = readText(object, "statusId");
    config.favoritesOnly = readBool(object, "favoritesOnly");
    config.onlyWithLocation = readBool(object, "onlyWithLocation");
    config.onlyWithoutRatings = readBool(object, "onlyWithoutRatings");
    config.onlyWithoutTimeline = readBool(object, "onlyWithoutTimeline");
    config.contactFilter = oneOf(readText(object, "contactFilter"), {contactAll, contactActive, contactEnded}, contactAll);
    // Whole numbers count as well: a stored 2 is read as 2.0.
    const auto minScore = object.find("minScore");
    if (minScore != object.end() && minScore->is_number() && std::isfinite(minScore->get<double>()))
        config.minScore = minScore->get<double>();
    config.sortMode = oneOf(readText(object, "sortMode"), {sortRanking, sortFavorites, sortNewest, sortName}, sortRanking);
    return config;
}

bool passesPeopleFilter(const Person& person, const PeopleFilterConfig& config)
{
    if (config.statusId && person.statusId != config.statusId)
        return false;
    if (config.favoritesOnly && !person.favorite)
        return false;
    if (config.onlyWithLocation && (!person.location || person.location->trimmed().isEmpty()))
        return false;
    if (config.onlyWithoutRatings && person.ratingCount != 0)
        return false;
    if (config.onlyWithoutTimeline && person.eventCount != 0)
        return false;
    if (config.contactFilter == contactEnded && !person.contactEnded)
        return false;
    if (config.contactFilter == contactActive && person.contactEnded)
        return false;
    // The bound is inclusive, and a missing score counts as 0: such a person passes at minScore 0
    // but drops out at 0.5.
    return scoreOr(person, 0) >= config.minScore;
}

QList<Person> filterAndSortPeople(const QList<Person>& rows, const PeopleFilterConfig& config)
{
    QList<Person> kept;
    for (const Person& person : rows) {
        if (passesPeopleFilter(person, config))
            kept.append(person);
    }

    if (config.sortMode == sortFavorites) {
        std::stable_sort(kept.begin(), kept.end(), [](const Person& a, const Person& b) {
            if (a.favorite != b.favorite)
                return a.favorite;
            // Here a missing score is -1, not 0 as in the filter, so that unscored persons come
            // after those scored 0.
            return scoreOr(a, -1) > scoreOr(b, -1);
        });
    } else if (config.sortMode == sortNewest) {
        std::stable_sort(kept.begin(), kept.end(), [](const Person& a, const Person& b) { return a.createdAt > b.createdAt; });
    } else if (config.sortMode == sortName) {
        // By character code, not by the locale's collation; each key is lowered once.
        QList<std::pair<QString, Person>> keyed;
        keyed.reserve(kept.size());
        // The label is read before the person is moved into the pair. Afterwards kept holds only
        // moved-from rows, which is why it is cleared before being refilled in sorted order.
        for (Person& person : kept)
            keyed.append({personLabel(person).toLower(), std::move(person)});
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        kept.clear();
        for (auto& [key, person] : keyed)
            kept.append(std::move(person));
    } else {
        // Also takes any sortMode not named above, since a config need not have come through
        // fromJson.
        std::stable_sort(kept.begin(), kept.end(), [](const Person& a, const Person& b) { return scoreOr(a, -1) > scoreOr(b, -1); });
    }
    return kept;
}

} // namespace lorvane
