// The compatibility analysis: every person's numeric evidence turned into a score and a data
// basis. Each table is read once for all persons and grouped in memory; the profiles are the
// same as when each person's ratings, events, goals, answers, tags and negative events were
// read one person at a time.
#include "data/app_database.h"

#include "data/values/number_text.h"
#include "data/sql.h"
#include "data/values/typed_values.h"

#include <QChar>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace lorvane {

namespace {

// A person's evidence reduced to counts and sums. Sums of fractions are added in the order
// the per-person reads return the rows (categories by position, goals newest first), so the
// result matches them to the last bit.
struct Evidence {
    // Divisor for ratingShareSum: active categories in which this person has a usable rating.
    int ratedCategories = 0;
    double ratingShareSum = 0;   // Σ (value − min) / (max − min), 0.5 where min = max
    // Only whole-number ratings from 1 to 5 on active questions are counted, so the divisor and
    // the sum cover the same answers.
    int ratedAnswers = 0;
    qint64 answerStarSum = 0;
    // Chooses only the wording of the missing-data line; text alone never changes the score.
    bool hasAnswerText = false;
    // Can be smaller than the person's event count, since events without usable stars are left
    // out.
    int ratedEvents = 0;
    qint64 eventStarSum = 0;
    int goals = 0;
    double goalShareSum = 0;     // Σ 1.0 for a reached goal, else progress / 100
    // One of the six facts in the completeness factor.
    bool hasTag = false;
    // Stays 0 while the negative events setting is off, because the table is then not read.
    int negativeEvents = 0;
};

// Every character QString::trimmed() removes, so that SQLite's trim() decides "blank" the
// same way the answer rows would.
QString whiteSpaceCharacters()
{
    // Built once, on first use. The loop includes 0xFFFF, so the counter must be wider than 16
    // bits; a char16_t would wrap to 0 and never end.
    static const QString characters = [] {
        QString set;
        for (char32_t code = 0; code <= 0xFFFF; ++code) {
            if (QChar::isSpace(code))
                set.append(QChar(static_cast<char16_t>(code)));
        }
        return set;
    }();
    return characters;
}

// No value, an empty text and one of spaces alone all count as blank.
bool isBlank(const std::optional<QString>& text)
{
    return !text || text->trimmed().isEmpty();
}

// An active category's limits and its slot in each person's list; slots follow the category order,
// so walking the list adds the shares in that order.
struct ActiveCategory {
    qsizetype index;
    double minValue;
    double maxValue;
};

// Ratings in active categories: per person the normalised value of each rated category,
// summed in category order.
void readRatings(const QSqlDatabase& db, QHash<QString, Evidence>& evidence)
{
    using namespace values;
    QHash<QString, ActiveCategory> categories;
    QSqlQuery categoryQuery = sql::exec(db, QStringLiteral(
        "SELECT id, min_value, max_value FROM rating_categories WHERE active = 1 ORDER BY position, rowid"));
    while (categoryQuery.next()) {
        // The size before inserting is the next free slot: 0 for the first category by position,
        // then 1, 2 and so on.
        const qsizetype index = categories.size();
        categories.insert(text(categoryQuery.value(0)),
                          {index, real(categoryQuery.value(1), 0), real(categoryQuery.value(2), 10)});
    }
    // Without active categories no person gets rating evidence, and each profile reports the
    // ratings as missing.
    if (categories.isEmpty())
        return;

    // Per person one slot per active category; a person has at most one rating per category.
    QHash<QString, QList<std::optional<double>>> shares;
    // Read without a join or an order: the hash lookup below drops ratings of inactive categories,
    // and the slots restore the order for the sum.
    QSqlQuery ratings = sql::exec(db, QStringLiteral("SELECT person_id, category_id, value FROM ratings"));
    while (ratings.next()) {
        const auto category = categories.constFind(text(ratings.value(1)));
        const std::optional<double> value = optionalReal(ratings.value(2));
        if (category == categories.constEnd() || !value)
            continue;
        QList<std::optional<double>>& byCategory = shares[text(ratings.value(0))];
        // The first usable rating of a person creates all the slots, empty. With three categories
        // and one rating, two stay empty and are not counted later.
        if (byCategory.isEmpty())
            byCategory.resize(categories.size());
        // With limits 1 to 5, a value of 4 gives (4 − 1) / 4 = 0.75. Equal limits would divide by
        // zero, so they give the neutral 0.5. Values outside the limits are not cut here; the mean
        // is clamped when the factor is added.
        const double span = category->maxValue - category->minValue;
        byCategory[category->index] = span == 0 ? 0.5 : (*value - category->minValue) / span;
    }
    // Summed in a second pass because floating-point addition depends on order and the rating rows
    // arrive in no fixed one. The order of persons in the hash does not matter, as each has a
    // separate sum.
    for (auto person = shares.cbegin(); person != shares.cend(); ++person) {
        Evidence& target = evidence[person.key()];
        for (const std::optional<double>& share : person.value()) {
            if (share) {
                ++target.ratedCategories;
                target.ratingShareSum += *share;
            }
        }
    }
}

// Answers to active questions: stars counted and summed, and whether any text is not blank.
void readInterview(const QSqlDatabase& db, QHash<QString, Evidence>& evidence)
{
    using namespace values;
    // One row per person. count() skips the NULL that CASE gives for an unusable rating, and
    // coalesce() turns an empty sum into 0: ratings 4, NULL and 7 give count 1 and sum 4. max()
    // over the 0/1 comparison is 1 as soon as one answer has text. The characters to trim are
    // bound as the parameter.
    QSqlQuery query = sql::exec(db, QStringLiteral(
        "SELECT a.person_id,"
        " count(CASE WHEN typeof(a.rating) = 'integer' AND a.rating BETWEEN 1 AND 5 THEN 1 END),"
        " coalesce(sum(CASE WHEN typeof(a.rating) = 'integer' AND a.rating BETWEEN 1 AND 5 THEN a.rating END), 0),"
        " max(length(trim(coalesce(a.answer, ''), ?)) > 0)"
        " FROM interview_answers a JOIN interview_questions q ON q.id = a.question_id"
        " WHERE q.active = 1 GROUP BY a.person_id"), {whiteSpaceCharacters()});
    while (query.next()) {
        Evidence& target = evidence[text(query.value(0))];
        target.ratedAnswers = static_cast<int>(integer(query.value(1)));
        target.answerStarSum = integer(query.value(2));
        target.hasAnswerText = flag(query.value(3));
    }
}

// Event stars read as the event rows read them; the event count comes with the person row.
void readEventStars(const QSqlDatabase& db, QHash<QString, Evidence>& evidence)
{
    using namespace values;
    QSqlQuery query = sql::exec(db, QStringLiteral("SELECT person_id, rating FROM events WHERE rating IS NOT NULL"));
    while (query.next()) {
        // A rating that starRating() does not accept is skipped entirely, so it raises neither the
        // sum nor the divisor.
        if (const std::optional<int> stars = starRating(query.value(1))) {
            Evidence& target = evidence[text(query.value(0))];
            ++target.ratedEvents;
            target.eventStarSum += *stars;
        }
    }
}

// A reached goal counts in full whatever its progress says, and the status is compared without
// regard to case. One reached goal and one at 50 give 1.0 + 0.5 = 1.5 over two goals, a mean of
// 0.75.
void readGoals(const QSqlDatabase& db, QHash<QString, Evidence>& evidence)
{
    using namespace values;
    QSqlQuery query = sql::exec(db, QStringLiteral(
        "SELECT person_id, status, progress FROM lorvane_entries WHERE person_id IS NOT NULL"
        " ORDER BY created_at DESC, rowid DESC"));
    while (query.next()) {
        Evidence& target = evidence[text(query.value(0))];
        ++target.goals;
        const bool reached = text(query.value(1)).toLower() == QStringLiteral("erreicht");
        target.goalShareSum += reached ? 1.0 : static_cast<double>(integer(query.value(2))) / 100.0;
    }
}

void readTags(const QSqlDatabase& db, QHash<QString, Evidence>& evidence)
{
    // The join ignores assignments whose tag no longer exists; DISTINCT yields one row per person,
    // as only the presence of a tag matters.
    QSqlQuery query = sql::exec(db, QStringLiteral(
        "SELECT DISTINCT pt.person_id FROM person_tags pt JOIN tags t ON t.id = pt.tag_id"));
    while (query.next())
        evidence[values::text(query.value(0))].hasTag = true;
}

// Called only when the setting is on. Persons without rows get no entry here and keep the default
// 0.
void readNegativeEvents(const QSqlDatabase& db, QHash<QString, Evidence>& evidence)
{
    QSqlQuery query = sql::exec(db, QStringLiteral("SELECT person_id, count(*) FROM negative_events GROUP BY person_id"));
    while (query.next())
        evidence[values::text(query.value(0))].negativeEvents = static_cast<int>(values::integer(query.value(1)));
}

QString factorLine(const CompatibilityFactor& factor)
{
    return factor.label + QStringLiteral(": ") + factor.detail;
}

// Builds the factors in a fixed order, then the weighted score. Evidence that is absent leaves its
// factor out instead of counting it as 0, so the score judges only what is known, while the data
// basis shows how much that is. The weights 35, 25, 6, 9, 10, 12 and 3 add up to 100, so the basis
// runs from 12 to 100.
CompatibilityProfile profileOf(const Person& person, const Evidence& evidence)
{
    CompatibilityProfile profile;
    profile.personId = person.id;
    profile.name = isBlank(person.name) ? QStringLiteral("Ohne Namen") : *person.name;
    profile.contactEnded = person.contactEnded;
    // The clamp keeps every factor between 0 and 1, whatever the caller's division gives; the
    // score formula relies on that range.
    const auto addFactor = [&profile](const QString& label, const QString& detail, double weight, double value) {
        profile.factors.append({label, detail, weight, std::clamp(value, 0.0, 1.0)});
    };

    // The average in the text is taken from person.score, while the factor's value is the mean of
    // the shares from readRatings().
    if (evidence.ratedCategories > 0) {
        addFactor(QStringLiteral("Profilbewertungen"),
                  QStringLiteral("Ø %1 / 10 aus %2 Kategorien")
                      .arg(oneDecimalText(person.score.value_or(0)), QString::number(evidence.ratedCategories)),
                  35, evidence.ratingShareSum / evidence.ratedCategories);
    } else {
        profile.missing.append(QStringLiteral("Keine Profilbewertungen"));
    }

    if (evidence.ratedAnswers > 0) {
        // Dividing the mean by 5 maps 4 stars to 0.8; the lowest mean, 1 star, still gives 0.2.
        const double mean = static_cast<double>(evidence.answerStarSum) / evidence.ratedAnswers;
        addFactor(QStringLiteral("Interview-Sterne"),
                  QStringLiteral("Ø %1 / 5 aus %2 Antworten").arg(oneDecimalText(mean), QString::number(evidence.ratedAnswers)),
                  25, mean / 5.0);
    } else {
        profile.missing.append(evidence.hasAnswerText
                                   ? QStringLiteral("Interview-Sterne fehlen (Text wird nicht automatisch bewertet)")
                                   : QStringLiteral("Keine Interview-Bewertungen"));
    }

    // Activity is full from five events on: 2 events give 0.4, while 8 give 1.6, which is clamped
    // to 1. Stars form a separate factor, so unrated events add weight 6 but not the further 9.
    if (person.eventCount > 0) {
        addFactor(QStringLiteral("Gemeinsame Aktivität"), QStringLiteral("%1 Timeline-Einträge").arg(person.eventCount), 6,
                  person.eventCount / 5.0);
        if (evidence.ratedEvents > 0) {
            const double mean = static_cast<double>(evidence.eventStarSum) / evidence.ratedEvents;
            addFactor(QStringLiteral("Timeline-Bewertungen"),
                      QStringLiteral("Ø %1 / 5 aus %2 Einträgen").arg(oneDecimalText(mean), QString::number(evidence.ratedEvents)),
                      9, mean / 5.0);
        } else {
            profile.missing.append(QStringLiteral("Timeline-Einträge ohne Sterne"));
        }
    } else {
        profile.missing.append(QStringLiteral("Keine Timeline-Einträge"));
    }

    if (evidence.goals > 0) {
        const double mean = evidence.goalShareSum / evidence.goals;
        addFactor(QStringLiteral("Lorvane-Fortschritt"),
                  QStringLiteral("%1 verknüpfte Ziele · %2% Fortschritt")
                      .arg(QString::number(evidence.goals), QString::number(roundedHalfAwayFromZero(mean * 100))),
                  10, mean);
    } else {
        profile.missing.append(QStringLiteral("Keine verknüpften Lorvane-Ziele"));
    }

    // Must equal the number of terms added up in present. Otherwise the share and the count of
    // missing facts no longer fit.
    constexpr int profileFacts = 6;
    const int present = int(!isBlank(person.name)) + int(person.statusId && !person.statusId->isEmpty())
        + int(!isBlank(person.location)) + int(!isBlank(person.notes)) + int(!isBlank(person.profileImage))
        + int(evidence.hasTag);
    addFactor(QStringLiteral("Profilvollständigkeit"),
              QStringLiteral("%1 von %2 hilfreichen Profilangaben vorhanden").arg(present).arg(profileFacts), 12,
              static_cast<double>(present) / profileFacts);
    if (present < profileFacts)
        profile.missing.append(QStringLiteral("%1 Profilangaben fehlen").arg(profileFacts - present));

    // Can only add: a person who is not a favourite gets neither a factor nor a missing-data line.
    if (person.favorite)
        addFactor(QStringLiteral("Favoriten-Signal"), QStringLiteral("Als Favorit markiert"), 3, 1.0);

    // Example: ratings at 0.7 and 3 of 6 profile facts give 35 × 0.7 + 12 × 0.5 = 30.5 over a data
    // basis of 47, so the base score is about 64.9. One negative event takes off 15 and leaves
    // about 49.9.
    double weightedSum = 0;
    for (const CompatibilityFactor& factor : profile.factors) {
        profile.dataBasis += factor.weight;
        weightedSum += factor.weight * factor.value;
        // The weight limit keeps the favourite factor, with weight 3, out of both lists. Values
        // from 0.45 up to but not including 0.75 are listed in neither.
        if (factor.weight >= 6 && factor.value >= 0.75)
            profile.strengths.append(factorLine(factor));
        if (factor.weight >= 6 && factor.value < 0.45)
            profile.frictions.append(factorLine(factor));
    }
    // The completeness factor is always there, so the data basis is never 0.
    const double baseScore = weightedSum / profile.dataBasis * 100;
    // 15 points per event, at most 80: five events cost 75, six would cost 90 and are cut to 80.
    const int deduction = std::clamp(evidence.negativeEvents * 15, 0, 80);
    // An ended contact scores 0 whatever the evidence says, but keeps its factors and data basis,
    // which then decide its place among other zero scores.
    profile.score = person.contactEnded ? 0.0 : std::clamp(baseScore - deduction, 0.0, 100.0);

    if (evidence.negativeEvents > 0) {
        profile.frictions.append(QStringLiteral("%1 negative %2 dokumentiert: Score um %3 Punkte reduziert")
                                     .arg(QString::number(evidence.negativeEvents),
                                          evidence.negativeEvents == 1 ? QStringLiteral("Ereignis") : QStringLiteral("Ereignisse"),
                                          QString::number(deduction)));
    }
    if (person.contactEnded)
        profile.frictions.append(QStringLiteral("Kontakt wurde als beendet markiert – Profil ist aus dem Rennen."));
    return profile;
}

} // namespace

int AppDatabase::negativeEventCount(const QString& personId)
{
    // Uses the same switch as compatibilityAnalysis(), so a count shown elsewhere and the
    // deduction are turned off together.
    if (!settingIsOn(QStringLiteral("negative_events_enabled")))
        return 0;
    return static_cast<int>(sql::count(db(), QStringLiteral("SELECT count(*) FROM negative_events WHERE person_id = ?"), {personId}));
}

QList<CompatibilityProfile> AppDatabase::compatibilityAnalysis()
{
    const QSqlDatabase database = db();
    // Every active person, scored or not, in ranking order, with its event count.
    const QList<Person> everyone = persons(QString(), PersonOrder::Ranking);
    // Keyed by person id. The readers may also add entries for persons not in the list above;
    // these are never looked up.
    QHash<QString, Evidence> evidence;
    evidence.reserve(everyone.size());
    readRatings(database, evidence);
    readInterview(database, evidence);
    readEventStars(database, evidence);
    readGoals(database, evidence);
    readTags(database, evidence);
    if (settingIsOn(QStringLiteral("negative_events_enabled")))
        readNegativeEvents(database, evidence);

    // Stands in for persons without a single evidence row, who still get a profile from their own
    // fields.
    const Evidence none;
    QList<CompatibilityProfile> profiles;
    profiles.reserve(everyone.size());
    for (const Person& person : everyone)
        profiles.append(profileOf(person, evidence.value(person.id, none)));
    // Stable: equal score and data basis keep the ranking order.
    std::stable_sort(profiles.begin(), profiles.end(), [](const CompatibilityProfile& a, const CompatibilityProfile& b) {
        // Compared exactly: treating nearly equal scores as equal would not be transitive, and the
        // sort needs a consistent order.
        if (a.score != b.score)
            return a.score > b.score;
        return a.dataBasis > b.dataBasis;
    });
    return profiles;
}

} // namespace lorvane
