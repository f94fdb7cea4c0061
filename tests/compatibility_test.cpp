/*
 * Checks the store's compatibility analysis in two ways: against figures worked out by hand for
 * small journals, and against a second implementation that computes each person separately. The
 * helpers fill a fresh TestStore, partly with direct SQL; referenceProfile() turns one person's
 * ratings, interview stars, events, goals and profile facts into weighted factors, and
 * referenceAnalysis() sorts the results. compareExactly() then demands equality down to the last
 * bit of each double and the order of each list. A change to a weight, a threshold, a text or the
 * order of summation in the analysis therefore needs the same change here.
 */
#include "data/values/number_text.h"
#include "data/sql.h"
#include "data/values/typed_values.h"
#include "support/people_fixture.h"

#include <QTest>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <random>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// Used both by the reference and by the expected lists of the tests.
const QString noGoals = QStringLiteral("Keine verknüpften Lorvane-Ziele");

QString newUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Pads the number to two digits, so 2 gives interview_02 and 10 gives interview_10. The result has
// to match the ids in interview_questions, because answers are joined to questions by it.
QString questionId(int number)
{
    return QStringLiteral("interview_%1").arg(number, 2, 10, QLatin1Char('0'));
}

// The id is new on each call, so a row is only replaced through another unique key of the table. A
// null text is stored as an empty string, while missing stars become SQL NULL and so stay distinct
// from a rating of 0.
void addAnswer(AppDatabase& store, const QString& personId, int question, const QString& text, std::optional<int> stars)
{
    execSql(store, QStringLiteral(
        "INSERT OR REPLACE INTO interview_answers (id, person_id, question_id, answer, rating, updated_at) VALUES (?, ?, ?, ?, ?, ?)"),
        {newUuid(), personId, questionId(question), text.isNull() ? QStringLiteral("") : text, stars ? QVariant(*stars) : QVariant(), store.nowText()});
}

// The caller sets the creation time because the reference reads goals newest first.
void addGoal(AppDatabase& store, const QString& personId, const QString& status, int progress, const QString& createdAt)
{
    execSql(store, QStringLiteral(
        "INSERT INTO lorvane_entries (id, title, status, progress, person_id, created_at) VALUES (?, 'Ziel', ?, ?, ?, ?)"),
        {newUuid(), status, progress, personId, createdAt});
}

// Adds one event per list element; std::nullopt makes an event without stars. The length of the
// list thus drives the activity factor and the stars inside it the timeline factor.
void addEvents(AppDatabase& store, const QString& personId, const QList<std::optional<int>>& stars)
{
    for (const std::optional<int>& rating : stars)
        store.addEvent(personId, {std::nullopt, QStringLiteral("Treffen"), QString(), store.now(), rating});
}

QString addTag(AppDatabase& store, const QString& name)
{
    const QString id = newUuid();
    execSql(store, QStringLiteral("INSERT INTO tags (id, name) VALUES (?, ?)"), {id, name});
    return id;
}

void addNegativeEvents(AppDatabase& store, const QString& personId, int count)
{
    for (int i = 0; i < count; ++i)
        store.saveNegativeEvent(std::nullopt, personId, QStringLiteral("Streit"), QStringLiteral("Laut geworden"));
}

// All six profile facts, top ratings in every active category, five five-star events, five
// five-star answers, a favourite; no goals.
QString fullMarksPerson(AppDatabase& store, const QString& name)
{
    // Name, location, notes, status and image are five of the six profile facts; the tag added at
    // the end is the sixth. Being a favourite is not a fact but a factor of its own.
    const QString id = addPerson(store, name, {{QStringLiteral("location"), QStringLiteral("Café")},
                                              {QStringLiteral("notes"), QStringLiteral("Lacht viel")},
                                              {QStringLiteral("status_id"), firstId(store, QStringLiteral("statuses"))},
                                              {QStringLiteral("profile_image"), QStringLiteral("/bilder/mia.jpg")},
                                              {QStringLiteral("favorite"), true}});
    // Each category's own maximum is used, so its normalised rating is 1 whatever the range.
    for (const CategoryRating& category : store.ratingsFor(id))
        store.saveRating(id, category.categoryId, category.maxValue);
    // Five events are just enough for full activity, since the factor divides their number by 5.
    addEvents(store, id, {5, 5, 5, 5, 5});
    for (int question = 1; question <= 5; ++question)
        addAnswer(store, id, question, QStringLiteral("Ja"), 5);
    store.togglePersonTag(id, addTag(store, name + QStringLiteral(" Tag")), true);
    return id;
}

QStringList labelsOf(const CompatibilityProfile& profile)
{
    QStringList labels;
    for (const CompatibilityFactor& factor : profile.factors)
        labels.append(factor.label);
    return labels;
}

// The pointer refers into the profile's own list, so it is valid only while that profile lives
// unchanged. nullptr means the person has no such factor.
const CompatibilityFactor* factorLabelled(const CompatibilityProfile& profile, const QString& label)
{
    for (const CompatibilityFactor& factor : profile.factors) {
        if (factor.label == label)
            return &factor;
    }
    return nullptr;
}

// ---- The analysis computed straight from its definition, one person at a time ----

bool blank(const std::optional<QString>& text)
{
    // trimmed() also removes Unicode spaces such as U+00A0 and U+3000, so a text made only of them
    // counts as missing.
    return !text || text->trimmed().isEmpty();
}

// Rounds half away from zero before formatting: 3.25 becomes 32.5, then 33, then "3.3".
QString decimal(double value)
{
    return QString::number(std::round(value * 10) / 10, 'f', 1);
}

// Adds a factor only where there is evidence and otherwise a note to missing, so absent data
// lowers the data basis instead of counting as zero. The sections must keep their order, because
// factors, frictions and missing are compared element by element and the order also decides how
// the weighted sum is rounded.
CompatibilityProfile referenceProfile(AppDatabase& store, const Person& person)
{
    CompatibilityProfile profile;
    // A name that is not blank is kept as stored, including spaces around it: " Lena " is not
    // trimmed.
    profile.name = blank(person.name) ? QStringLiteral("Ohne Namen") : *person.name;
    profile.contactEnded = person.contactEnded;
    // Limits each value to 0 to 1, so seven events (7 / 5 = 1.4) count as full activity and not
    // more. The weight is entered unchanged.
    const auto factor = [&](const QString& label, const QString& detail, double weight, double value) {
        profile.factors.append({label, detail, weight, std::clamp(value, 0.0, 1.0)});
    };

    double ratingSum = 0;
    int rated = 0;
    for (const CategoryRating& category : store.ratingsFor(person.id)) {
        // An unrated category is left out of both sum and count; it does not pull the mean down.
        if (!category.value)
            continue;
        // Maps the rating to 0 to 1 within the category's range: 5 in a range of 2 to 6 gives
        // 0.75. A range with equal ends would divide by zero and counts as the middle.
        ratingSum += category.minValue == category.maxValue
            ? 0.5 : (*category.value - category.minValue) / (category.maxValue - category.minValue);
        ++rated;
    }
    // The text shows the person's score, while the factor uses the mean of the normalised ratings;
    // the two are separate figures.
    if (rated > 0)
        factor("Profilbewertungen", QStringLiteral("Ø %1 / 10 aus %2 Kategorien").arg(decimal(person.score.value_or(0))).arg(rated),
               35, ratingSum / rated);
    else
        profile.missing.append("Keine Profilbewertungen");

    int stars = 0;
    int ratedAnswers = 0;
    // Decides only which note appears when there are no stars; the text never affects the score.
    bool anyText = false;
    // Starts from the active questions, so an answer to an inactive one contributes neither stars
    // nor text. Questions without an answer from this person still come back, with NULL in both
    // columns.
    const Rows answers = sql::rows(store.db(), QStringLiteral(
        "SELECT a.answer, a.rating FROM interview_questions q"
        " LEFT JOIN interview_answers a ON a.question_id = q.id AND a.person_id = ?"
        " WHERE q.active = 1 ORDER BY q.position, q.id"), {person.id});
    for (const Row& answer : answers) {
        if (const std::optional<int> rating = values::starRating(answer.value(u"rating"))) {
            stars += *rating;
            ++ratedAnswers;
        }
        anyText = anyText || !blank(values::optionalText(answer.value(u"answer")));
    }
    if (ratedAnswers > 0) {
        // The mean is divided by 5 and not shifted, so one star throughout gives 0.2 and not 0.
        const double mean = static_cast<double>(stars) / ratedAnswers;
        factor("Interview-Sterne", QStringLiteral("Ø %1 / 5 aus %2 Antworten").arg(decimal(mean)).arg(ratedAnswers), 25, mean / 5);
    } else {
        profile.missing.append(anyText ? "Interview-Sterne fehlen (Text wird nicht automatisch bewertet)" : "Keine Interview-Bewertungen");
    }

    const QList<Event> events = store.events(person.id);
    if (events.isEmpty()) {
        // Without events both timeline factors are absent, and this single note stands for the two
        // of them.
        profile.missing.append("Keine Timeline-Einträge");
    } else {
        // Counts events with and without stars: three give 3 / 5 = 0.6, five or more give 1.
        factor("Gemeinsame Aktivität", QStringLiteral("%1 Timeline-Einträge").arg(events.size()), 6, events.size() / 5.0);
        int eventStars = 0;
        int ratedEvents = 0;
        for (const Event& event : events) {
            if (event.rating) {
                eventStars += *event.rating;
                ++ratedEvents;
            }
        }
        if (ratedEvents > 0) {
            const double mean = static_cast<double>(eventStars) / ratedEvents;
            factor("Timeline-Bewertungen", QStringLiteral("Ø %1 / 5 aus %2 Einträgen").arg(decimal(mean)).arg(ratedEvents), 9, mean / 5);
        } else {
            profile.missing.append("Timeline-Einträge ohne Sterne");
        }
    }

    // The order matters although only a mean is needed: adding doubles in another order can change
    // the last bit, which compareExactly() would report. rowid settles equal creation times.
    const Rows goals = sql::rows(store.db(), QStringLiteral(
        "SELECT status, progress FROM lorvane_entries WHERE person_id = ? ORDER BY created_at DESC, rowid DESC"), {person.id});
    if (goals.isEmpty()) {
        profile.missing.append(noGoals);
    } else {
        double goalSum = 0;
        // A reached goal counts in full whatever its progress, in either spelling of the status.
        // "Erreicht" at 0 and "aktiv" at 25 give (1 + 0.25) / 2 = 0.625, shown as 63%.
        for (const Row& goal : goals)
            goalSum += goal.value(u"status").toString().toLower() == "erreicht" ? 1.0 : goal.value(u"progress").toInt() / 100.0;
        const double mean = goalSum / goals.size();
        factor("Lorvane-Fortschritt", QStringLiteral("%1 verknüpfte Ziele · %2% Fortschritt").arg(goals.size()).arg(std::lround(mean * 100)),
               10, mean);
    }

    // Each of the six facts counts once; several tags are worth no more than one.
    const int facts = int(!blank(person.name)) + int(person.statusId && !person.statusId->isEmpty()) + int(!blank(person.location))
        + int(!blank(person.notes)) + int(!blank(person.profileImage)) + int(!store.tagsForPerson(person.id).isEmpty());
    // Added for every person, even with no facts at all. This keeps the data basis at 12 or more,
    // so the division for the score never meets zero.
    factor("Profilvollständigkeit", QStringLiteral("%1 von 6 hilfreichen Profilangaben vorhanden").arg(facts), 12, facts / 6.0);
    if (facts < 6)
        profile.missing.append(QStringLiteral("%1 Profilangaben fehlen").arg(6 - facts));
    // Others get neither a factor nor a note. With only a name, the signal raises the score from 2
    // / 12 to (2 + 3) / 15, that is from about 17 to 33.
    if (person.favorite)
        factor("Favoriten-Signal", "Als Favorit markiert", 3, 1.0);

    double weighted = 0;
    for (const CompatibilityFactor& f : profile.factors) {
        // The data basis is the sum of the weights present; with every factor it reaches 35 + 25 +
        // 6 + 9 + 10 + 12 + 3 = 100.
        profile.dataBasis += f.weight;
        weighted += f.weight * f.value;
    }
    const int negatives = store.negativeEventCount(person.id);
    // Each event costs 15 points up to a limit of 80: five cost 75, six cost 80 and not 90.
    const int deduction = std::min(80, negatives * 15);
    // Dividing by the weights present makes persons with different amounts of evidence comparable.
    // Ratings 0.5, interview 0.65, activity 0.6, goals 0.625 and completeness 1/6 give 45.6 / 88,
    // a score of about 51.8 before any deduction. An ended contact gets 0 regardless of the
    // evidence, and a deduction cannot push a score below 0.
    profile.score = person.contactEnded ? 0.0 : std::clamp(weighted / profile.dataBasis * 100 - deduction, 0.0, 100.0);
    for (const CompatibilityFactor& f : profile.factors) {
        // The weight limit leaves out only the favourite signal, which weighs 3. Exactly 0.75 is a
        // strength, while values from 0.45 up to just below 0.75 are listed on neither side.
        if (f.value >= 0.75 && f.weight >= 6)
            profile.strengths.append(f.label + ": " + f.detail);
    }
    for (const CompatibilityFactor& f : profile.factors) {
        if (f.value < 0.45 && f.weight >= 6)
            profile.frictions.append(f.label + ": " + f.detail);
    }
    // Comes after the frictions from factors. It names the limited deduction, so six events read
    // as 80 points, even where the score had less to lose.
    if (negatives > 0)
        profile.frictions.append(QStringLiteral("%1 negative Ereignis%2 dokumentiert: Score um %3 Punkte reduziert")
                                     .arg(negatives).arg(negatives == 1 ? "" : "se").arg(deduction));
    // Stays the last friction, also after negative events.
    if (person.contactEnded)
        profile.frictions.append("Kontakt wurde als beendet markiert – Profil ist aus dem Rennen.");
    return profile;
}

// Reads the persons in ranking order, which becomes the final tie-break.
QList<CompatibilityProfile> referenceAnalysis(AppDatabase& store)
{
    QList<CompatibilityProfile> profiles;
    for (const Person& person : store.persons(QString(), PersonOrder::Ranking))
        profiles.append(referenceProfile(store, person));
    // The sort must be stable: persons equal in score and data basis keep their ranking order. The
    // data basis decides, for example, among ended contacts, which all score 0.
    std::stable_sort(profiles.begin(), profiles.end(), [](const CompatibilityProfile& a, const CompatibilityProfile& b) {
        return a.score != b.score ? a.score > b.score : a.dataBasis > b.dataBasis;
    });
    return profiles;
}

// Doubles are compared with == because QCOMPARE allows a small tolerance for them. A failing check
// leaves only this function, so a caller would carry on after it; the test still counts as failed.
void compareExactly(const QList<CompatibilityProfile>& actual, const QList<CompatibilityProfile>& expected)
{
    // Has to come first: it returns on different lengths, so the loop never indexes past the end
    // of expected.
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        const CompatibilityProfile& a = actual.at(i);
        const CompatibilityProfile& e = expected.at(i);
        const QByteArray where = QByteArray::number(i) + ' ' + e.name.toUtf8();
        QVERIFY2(a.name == e.name, where);
        // 17 significant digits are enough to tell any two doubles apart, so a difference in the
        // last bit shows in the message.
        QVERIFY2(a.score == e.score, where + " score " + QByteArray::number(a.score, 'g', 17) + " vs " + QByteArray::number(e.score, 'g', 17));
        QVERIFY2(a.dataBasis == e.dataBasis, where);
        QVERIFY2(a.contactEnded == e.contactEnded, where);
        QCOMPARE(a.strengths, e.strengths);
        QCOMPARE(a.frictions, e.frictions);
        QCOMPARE(a.missing, e.missing);
        QCOMPARE(a.factors.size(), e.factors.size());
        for (qsizetype f = 0; f < a.factors.size(); ++f) {
            QCOMPARE(a.factors.at(f).label, e.factors.at(f).label);
            QCOMPARE(a.factors.at(f).detail, e.factors.at(f).detail);
            QVERIFY2(a.factors.at(f).weight == e.factors.at(f).weight, where);
            QVERIFY2(a.factors.at(f).value == e.factors.at(f).value, where + ' ' + a.factors.at(f).label.toUtf8());
        }
    }
}

// Persons with every kind of evidence in random amounts, ended contacts, trashed persons,
// blank texts, a category whose minimum equals its maximum, an inactive category, inactive
// questions, and twins with equal scores.
void fillVariedJournal(AppDatabase& store)
{
    // The fixed seed gives the same sequence of numbers on every run. All draws share this
    // generator, so adding or removing one shifts the data of everything after it.
    std::mt19937 random(4711);
    // Compares a number from 0 to 99 with the percentage: chance(25) holds for 0 to 24, chance(0)
    // never.
    const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    const auto pick = [&](const QStringList& list) { return list.at(static_cast<qsizetype>(random() % list.size())); };

    const QStringList categories = categoryIds(store);
    // Makes the range a single point, which leads to the fixed value 0.5.
    execSql(store, QStringLiteral("UPDATE rating_categories SET min_value = 5, max_value = 5 WHERE id = ?"), {categories.at(1)});
    // Gives a range away from 0 to 10. The reference does not read the weight for the factor
    // value, so the analysis must not let it in either.
    execSql(store, QStringLiteral("UPDATE rating_categories SET min_value = 2, max_value = 6, weight = 3 WHERE id = ?"), {categories.at(2)});
    setCategory(store, categories.at(3), 1, false);
    // Both questions lie within the 1 to 10 drawn for answers below, so some answers can land on
    // inactive questions.
    execSql(store, QStringLiteral("UPDATE interview_questions SET active = 0 WHERE id IN (?, ?)"), {questionId(2), questionId(7)});
    const QStringList tags = {addTag(store, "Sport"), addTag(store, "Kunst"), addTag(store, "Reisen")};
    const QString status = firstId(store, QStringLiteral("statuses"));
    // Blank names, names differing only in case, an umlaut and outer spaces exercise the
    // substitute name and the order among equal scores.
    const QStringList names = {"", "  ", "Anna", "anna", "Bert", "Ärger", "Zoe", " Lena ", "Mia"};
    // The first four are blank in different ways, including Unicode spaces, and must not count as
    // interview text.
    const QStringList texts = {"", "  ", "\u00a0", "\u3000\t", "Gern", "Vielleicht"};
    const QStringList statuses = {"Idee", "aktiv", "erreicht", "Erreicht"};

    for (int i = 0; i < 70; ++i) {
        ColumnValues columns;
        if (chance(60))
            columns.append({QStringLiteral("location"), pick({"Bar", "", " "})});
        if (chance(50))
            columns.append({QStringLiteral("notes"), pick({"Notiz", "  "})});
        if (chance(50))
            columns.append({QStringLiteral("status_id"), status});
        if (chance(30))
            columns.append({QStringLiteral("profile_image"), pick({"/b/x.jpg", " "})});
        columns.append({QStringLiteral("favorite"), chance(25)});
        columns.append({QStringLiteral("contact_ended"), chance(25)});
        const QString id = addPerson(store, chance(10) ? std::nullopt : std::optional<QString>(pick(names)), columns);
        for (const QString& category : categories) {
            // Most ratings are half steps from 0 to 10; about one in ten is 12 or -1, outside that
            // scale.
            if (chance(50))
                store.saveRating(id, category, chance(10) ? pick({"12", "-1"}).toDouble() : (random() % 21) / 2.0);
        }
        QList<std::optional<int>> eventStars;
        // Draws 0 to 7 events, so both the case without events and the limit at five can occur.
        for (int e = static_cast<int>(random() % 8); e > 0; --e)
            eventStars.append(chance(50) ? std::optional<int>(1 + random() % 5) : std::nullopt);
        addEvents(store, id, eventStars);
        // Draws up to three goals. With only nine possible dates, two goals of a person can share
        // one, and then rowid decides their order.
        for (int g = static_cast<int>(random() % 4); g > 0; --g)
            addGoal(store, id, pick(statuses), static_cast<int>(random() % 101), QStringLiteral("2025-0%1-01T10:00:00.000").arg(1 + random() % 9));
        for (int a = static_cast<int>(random() % 7); a > 0; --a)
            addAnswer(store, id, 1 + static_cast<int>(random() % 10), pick(texts), chance(50) ? std::optional<int>(1 + random() % 5) : std::nullopt);
        for (int t = static_cast<int>(random() % 3); t > 0; --t)
            store.togglePersonTag(id, pick(tags), true);
        // Up to seven events for about a third of the persons, enough to pass the sixth, where the
        // deduction reaches its limit.
        addNegativeEvents(store, id, chance(30) ? static_cast<int>(random() % 8) : 0);
        // Done last, so a trashed person has evidence of every drawn kind behind it and must still
        // be missing from the result.
        if (chance(8))
            store.softDeletePerson(id);
    }
    // Twins: equal evidence, so equal score and data basis; only the ranking order separates them.
    for (const QString& name : QStringList{"Zwilling", "zwilling", "Zwilling"}) {
        const QString id = addPerson(store, name);
        store.saveRating(id, categories.first(), 7);
        addEvents(store, id, {4});
    }
    for (const QString& name : QStringList{"Nur Name", "Nur Name"})
        addPerson(store, name);
}

} // namespace

// Each test builds its own TestStore, so no journal carries over from one to the next.
class CompatibilityTest : public QObject {
    Q_OBJECT

private slots:
    // The smallest case: completeness is the only factor, so its weight cancels out and the score
    // is 100 / 6, while the data basis is just 12. The value 1/6 lies below 0.45 and therefore
    // also appears as a friction.
    void personWithOnlyAName()
    {
        TestStore store;
        addPerson(store.store(), QStringLiteral("Mia"));
        const QList<CompatibilityProfile> profiles = store->compatibilityAnalysis();
        QCOMPARE(profiles.size(), 1);
        const CompatibilityProfile& mia = profiles.first();
        QCOMPARE(mia.name, QStringLiteral("Mia"));
        QCOMPARE(labelsOf(mia), QStringList{"Profilvollständigkeit"});
        QCOMPARE(mia.factors.first().value, 1.0 / 6);
        QCOMPARE(mia.dataBasis, 12.0);
        QCOMPARE(mia.score, 100.0 / 6);
        QCOMPARE(roundedHalfAwayFromZero(mia.score), 17);
        QVERIFY(mia.strengths.isEmpty());
        QCOMPARE(mia.frictions, QStringList{"Profilvollständigkeit: 1 von 6 hilfreichen Profilangaben vorhanden"});
        QCOMPARE(mia.missing, (QStringList{"Keine Profilbewertungen", "Keine Interview-Bewertungen", "Keine Timeline-Einträge",
                                           noGoals, "5 Profilangaben fehlen"}));
        QVERIFY(!mia.contactEnded);
    }

    // All rows start from the same person with a score of 100, so the expected score is 100 minus
    // the deduction, or 0 for an ended contact. With the feature off, both effects disappear
    // although the data stays stored.
    void fullMarksWithNegativeEventsAndEndedContact_data()
    {
        QTest::addColumn<int>("negativeEvents");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<bool>("featureOn");
        QTest::addColumn<double>("score");
        QTest::addColumn<QStringList>("frictions");

        const QString ended = QStringLiteral("Kontakt wurde als beendet markiert – Profil ist aus dem Rennen.");
        QTest::newRow("full marks") << 0 << false << true << 100.0 << QStringList();
        QTest::newRow("one negative event") << 1 << false << true << 85.0
                                            << QStringList{"1 negative Ereignis dokumentiert: Score um 15 Punkte reduziert"};
        QTest::newRow("two negative events") << 2 << false << true << 70.0
                                             << QStringList{"2 negative Ereignisse dokumentiert: Score um 30 Punkte reduziert"};
        // Six events would cost 90 points; the limit of 80 leaves 20.
        QTest::newRow("six negative events stop at 80") << 6 << false << true << 20.0
                                                        << QStringList{"6 negative Ereignisse dokumentiert: Score um 80 Punkte reduziert"};
        QTest::newRow("negative events switched off") << 2 << false << false << 100.0 << QStringList();
        QTest::newRow("ended contact") << 0 << true << true << 0.0 << QStringList{ended};
        QTest::newRow("ended contact last among frictions") << 2 << true << true << 0.0
            << QStringList{"2 negative Ereignisse dokumentiert: Score um 30 Punkte reduziert", ended};
        QTest::newRow("ended contact ignored while switched off") << 0 << true << false << 100.0 << QStringList();
    }

    void fullMarksWithNegativeEventsAndEndedContact()
    {
        QFETCH(int, negativeEvents);
        QFETCH(bool, ended);
        QFETCH(bool, featureOn);
        QFETCH(double, score);
        QFETCH(QStringList, frictions);

        TestStore store;
        AppDatabase& db = store.store();
        const QString id = fullMarksPerson(db, QStringLiteral("Mia"));
        // Switched on for writing in every row; the row's own setting follows only after the data
        // is stored.
        enableNegativeEvents(db, true);
        addNegativeEvents(db, id, negativeEvents);
        // Repeats the values set by fullMarksPerson(), so completeness stays at 6 of 6 and only
        // the ended contact is new.
        if (ended)
            db.updatePersonProfile(id, {QStringLiteral("Mia"), QStringLiteral("Café"), QStringLiteral("Lacht viel"),
                                        firstId(db, QStringLiteral("statuses")), true});
        enableNegativeEvents(db, featureOn);

        // Copied by value, because a reference into the returned temporary list would dangle after
        // this statement.
        const CompatibilityProfile mia = db.compatibilityAnalysis().first();
        QCOMPARE(db.negativeEventCount(id), featureOn ? negativeEvents : 0);
        QCOMPARE(mia.score, score);
        // Everything but goals is present: 35 + 25 + 6 + 9 + 12 + 3. Neither negative events nor
        // an ended contact changes the data basis.
        QCOMPARE(mia.dataBasis, 90.0);
        QCOMPARE(mia.contactEnded, ended && featureOn);
        QCOMPARE(labelsOf(mia), (QStringList{"Profilbewertungen", "Interview-Sterne", "Gemeinsame Aktivität",
                                             "Timeline-Bewertungen", "Profilvollständigkeit", "Favoriten-Signal"}));
        // The favourite signal is a factor at full value but too light to be listed as a strength.
        QCOMPARE(mia.strengths, (QStringList{"Profilbewertungen: Ø 10.0 / 10 aus 7 Kategorien",
                                             "Interview-Sterne: Ø 5.0 / 5 aus 5 Antworten",
                                             "Gemeinsame Aktivität: 5 Timeline-Einträge",
                                             "Timeline-Bewertungen: Ø 5.0 / 5 aus 5 Einträgen",
                                             "Profilvollständigkeit: 6 von 6 hilfreichen Profilangaben vorhanden"}));
        QCOMPARE(mia.frictions, frictions);
        QCOMPARE(mia.missing, QStringList{noGoals});
    }

    // Works through partial evidence, where each factor has a value between its extremes and the
    // displayed text is rounded separately from it.
    void factorValuesAndDetails()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QStringList categories = categoryIds(db);
        // Leaves one active category, whose range is then reduced to a single point, so the rating
        // factor must be exactly 0.5.
        for (const QString& category : categories.mid(1))
            setCategory(db, category, 1, false);
        execSql(db, QStringLiteral("UPDATE rating_categories SET min_value = 5, max_value = 5 WHERE id = ?"), {categories.first()});
        // The location is only spaces and must not count, which leaves the name as the single
        // fact.
        const QString id = addPerson(db, QStringLiteral("Lena"), {{QStringLiteral("location"), QStringLiteral("  ")}});
        db.saveRating(id, categories.first(), 5);
        addEvents(db, id, {std::nullopt, std::nullopt, std::nullopt});
        addGoal(db, id, QStringLiteral("Erreicht"), 0, QStringLiteral("2025-01-01T10:00:00.000"));
        addGoal(db, id, QStringLiteral("aktiv"), 25, QStringLiteral("2025-02-01T10:00:00.000"));
        for (const auto& [question, stars] : {std::pair{1, 3}, {3, 3}, {4, 3}, {5, 4}})
            addAnswer(db, id, question, QString(), stars);

        const CompatibilityProfile lena = db.compatibilityAnalysis().first();
        QCOMPARE(labelsOf(lena), (QStringList{"Profilbewertungen", "Interview-Sterne", "Gemeinsame Aktivität",
                                              "Lorvane-Fortschritt", "Profilvollständigkeit"}));
        // The stars 3, 3, 3 and 4 average 3.25 and are shown as 3.3, and goals at 62.5% are shown
        // as 63%. The values below stay unrounded: 0.65 and 0.625.
        const QStringList details = {"Ø 5.0 / 10 aus 1 Kategorien", "Ø 3.3 / 5 aus 4 Antworten", "3 Timeline-Einträge",
                                     "2 verknüpfte Ziele · 63% Fortschritt", "1 von 6 hilfreichen Profilangaben vorhanden"};
        const QList<double> values = {0.5, 0.65, 0.6, 0.625, 1.0 / 6};
        for (int i = 0; i < details.size(); ++i) {
            QCOMPARE(lena.factors.at(i).detail, details.at(i));
            QCOMPARE(lena.factors.at(i).value, values.at(i));
        }
        QCOMPARE(lena.dataBasis, 35.0 + 25 + 6 + 10 + 12);
        QCOMPARE(lena.missing, (QStringList{"Timeline-Einträge ohne Sterne", "5 Profilangaben fehlen"}));
        QCOMPARE(lena.frictions, QStringList{"Profilvollständigkeit: 1 von 6 hilfreichen Profilangaben vorhanden"});
        // The highest value is 0.65, short of the 0.75 a strength needs.
        QVERIFY(lena.strengths.isEmpty());
    }

    // Covers which note replaces missing interview stars: text on an active question gives one,
    // and no text, blank text or text on an inactive question gives the other.
    void interviewNotes_data()
    {
        QTest::addColumn<QStringList>("texts");       // answers to questions 1, 2, ... without stars
        QTest::addColumn<bool>("firstInactive");
        QTest::addColumn<QString>("note");

        const QString textOnly = QStringLiteral("Interview-Sterne fehlen (Text wird nicht automatisch bewertet)");
        const QString none = QStringLiteral("Keine Interview-Bewertungen");
        QTest::newRow("text without stars") << QStringList{"", "Gern"} << false << textOnly;
        QTest::newRow("blank texts of every kind") << QStringList{" ", "\u00a0", "\t\u3000\n"} << false << none;
        QTest::newRow("text only on an inactive question") << QStringList{"Gern", " "} << true << none;
    }

    void interviewNotes()
    {
        QFETCH(QStringList, texts);
        QFETCH(bool, firstInactive);
        QFETCH(QString, note);

        TestStore store;
        AppDatabase& db = store.store();
        const QString id = addPerson(db, QStringLiteral("Ida"));
        for (int i = 0; i < texts.size(); ++i)
            addAnswer(db, id, i + 1, texts.at(i), std::nullopt);
        if (firstInactive)
            execSql(db, QStringLiteral("UPDATE interview_questions SET active = 0 WHERE id = ?"), {questionId(1)});
        const CompatibilityProfile ida = db.compatibilityAnalysis().first();
        QVERIFY(factorLabelled(ida, QStringLiteral("Interview-Sterne")) == nullptr);
        // Ida has no ratings either, so that note takes position 0 and the interview note follows
        // at 1.
        QCOMPARE(ida.missing.at(1), note);
    }

    // Names are stored against the expected order in both pairs, so neither the order of creation
    // nor a case-sensitive comparison, which puts "anna" after "Bert", could pass.
    void equalScoresKeepTheRankingOrder()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString category = categoryIds(db).first();
        const auto rated = [&](const QString& name) {
            // The same rating and the same single profile fact make the two scores equal.
            const QString id = addPerson(db, name);
            db.saveRating(id, category, 6);
            return id;
        };
        rated(QStringLiteral("Bert"));
        rated(QStringLiteral("anna"));
        addPerson(db, QStringLiteral("Zoe"));
        addPerson(db, QStringLiteral("Carl"));
        const QList<CompatibilityProfile> profiles = db.compatibilityAnalysis();
        QStringList order;
        for (const CompatibilityProfile& profile : profiles)
            order.append(profile.name);
        // Scored persons (name order among equal scores) before unscored ones (name order).
        QCOMPARE(order, (QStringList{"anna", "Bert", "Carl", "Zoe"}));
        QCOMPARE(profiles.at(0).score, profiles.at(1).score);
        QCOMPARE(profiles.at(2).score, profiles.at(3).score);
    }

    void batchedAnalysisEqualsThePerPersonDefinition_data()
    {
        QTest::addColumn<bool>("negativeEventsOn");
        QTest::newRow("negative events on") << true;
        QTest::newRow("negative events off") << false;
    }

    // Compares the store's analysis of all persons with the reference on the same varied journal,
    // once with and once without negative events.
    void batchedAnalysisEqualsThePerPersonDefinition()
    {
        QFETCH(bool, negativeEventsOn);
        TestStore store;
        AppDatabase& db = store.store();
        // The journal is filled with the feature on in both rows, so the second one checks that
        // stored events and ended contacts are ignored and not merely absent.
        enableNegativeEvents(db, true);
        fillVariedJournal(db);
        enableNegativeEvents(db, negativeEventsOn);

        const QList<CompatibilityProfile> expected = referenceAnalysis(db);
        // Ties the reference to the visible persons first; otherwise a person lost from both
        // analyses would go unnoticed.
        QCOMPARE(expected.size(), db.persons().size());
        compareExactly(db.compatibilityAnalysis(), expected);
    }
};

// Runs without a GUI application, as the tests here use only the store.
QTEST_GUILESS_MAIN(CompatibilityTest)
#include "compatibility_test.moc"
