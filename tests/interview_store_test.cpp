/*
 * Checks how interview answers are saved through AppDatabase and how the stored ratings become an
 * analysis that ranks persons and categories by their average stars. Tests that need a database
 * build their own TestStore, so nothing carries over from one to the next. Persons go in by plain
 * SQL and must exist before their answers, because a save for an unknown person throws. Results
 * are read back through the store's own queries and, where the stored rows matter, by SQL on
 * interview_answers and activity_log. The largest test works the analysis out a second time from
 * generated data and compares both results entry by entry.
 */
#include "data/errors.h"
#include "data/interview/interview_catalog.h"
#include "data/sql.h"
#include "support/test_store.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>

using namespace lorvane;
using lorvane::test::TestStore;
using lorvane::test::execSql;
using lorvane::test::scalarSql;

namespace {

// Writes the row directly, so it leaves no entry in activity_log; refusedSavesChangeNothing relies
// on that when it expects an empty log. The name is a QVariant so that a NULL name can be stored,
// and a non-NULL deleted_at is what puts a person in the trash.
void addPerson(AppDatabase& store, const QString& id, const QVariant& name, bool trashed = false, bool contactEnded = false)
{
    execSql(store, QStringLiteral("INSERT INTO persons (id, name, created_at, updated_at, deleted_at, contact_ended) VALUES (?, ?, 'x', 'x', ?, ?)"),
            {id, name, trashed ? QVariant(QStringLiteral("x")) : QVariant(), contactEnded ? 1 : 0});
}

// Computed during static initialisation, before main runs, so interviewQuestionId must not need an
// application object or globals of another source file.
const QString q1 = interviewQuestionId(1);

// One row of interview_answers as it is stored, in contrast to InterviewAnswer, which also exists
// for questions without a row.
struct StoredAnswer {
    QString id;
    QString answer;
    // Kept as a QVariant so that a NULL rating stays distinct from the number 0.
    QVariant rating;
    QString updatedAt;
};

// Returns nothing when there is no row, which lets saveAnswer tell a removed answer from one
// stored with empty text. Only the first match is read, so a duplicate row would go unnoticed
// here.
std::optional<StoredAnswer> storedAnswer(AppDatabase& store, const QString& personId, const QString& questionId)
{
    const Rows rows = sql::rows(store.db(), QStringLiteral(
        "SELECT id, answer, rating, updated_at FROM interview_answers WHERE person_id = ? AND question_id = ?"), {personId, questionId});
    if (rows.isEmpty())
        return std::nullopt;
    const Row& row = rows.first();
    return StoredAnswer{row.value(u"id").toString(), row.value(u"answer").toString(), row.value(u"rating"), row.value(u"updated_at").toString()};
}

// Rates question number n of person personId with the given stars (no text).
void rate(AppDatabase& store, const QString& personId, int n, int stars)
{
    // The empty text replaces an earlier one, so rating a question this way drops the words
    // already saved for it. Stars outside 1 to 5 throw.
    store.saveInterviewAnswer(personId, interviewQuestionId(n), QString(), stars);
}

// Looks the category up in the seeded questions, so the tests can compare categories without
// spelling out their names.
QString categoryOf(AppDatabase& store, int n)
{
    return scalarSql(store, QStringLiteral("SELECT category FROM interview_questions WHERE id = ?"), {interviewQuestionId(n)}).toString();
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data runs first and fills the table
// for the slot of the same name. The class has no members, so a test can be added or moved without
// regard to the others.
class InterviewStoreTest : public QObject {
    Q_OBJECT

private slots:
    // The rows combine the earlier state with the new input. What decides whether a row remains is
    // the trimmed text together with the rating: either one is enough to keep the answer, and
    // without both it is removed.
    void saveAnswer_data()
    {
        QTest::addColumn<bool>("answeredBefore");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<int>>("rating");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("storedText");

        QTest::newRow("stars only") << false << "" << std::optional<int>(3) << true << "";
        // Only the ends are trimmed, line break included; the blanks between the words stay.
        QTest::newRow("text trimmed") << false << "  gern am Meer \n" << std::optional<int>() << true << "gern am Meer";
        QTest::newRow("text and stars replace the answer") << true << " neu " << std::optional<int>(5) << true << "neu";
        // The two blanks trim to an empty text and no stars are given, so the earlier answer "alt"
        // with 2 stars has to disappear instead of staying as an empty row.
        QTest::newRow("clearing removes the answer") << true << "  " << std::optional<int>() << false << "";
        QTest::newRow("clearing an unanswered question") << false << "" << std::optional<int>() << false << "";
    }

    void saveAnswer()
    {
        QFETCH(bool, answeredBefore);
        QFETCH(QString, text);
        QFETCH(std::optional<int>, rating);
        QFETCH(bool, stored);
        QFETCH(QString, storedText);

        TestStore store;
        AppDatabase& db = store.store();
        addPerson(db, QStringLiteral("p1"), QStringLiteral("Mia"));
        if (answeredBefore)
            db.saveInterviewAnswer(QStringLiteral("p1"), q1, QStringLiteral("alt"), 2);
        // Taken before the save under test, because its id is needed later to see whether the row
        // was replaced.
        const std::optional<StoredAnswer> before = storedAnswer(db, QStringLiteral("p1"), q1);
        // The preparing save has logged points of its own. Without this the ledger would hold two
        // entries in the rows that start with an answer.
        execSql(db, QStringLiteral("DELETE FROM activity_log"));
        // A fixed clock makes updated_at comparable as a whole string: 7:00 local time on 9 March
        // 2026 is stored as 2026-03-09T07:00:00.000, without an offset.
        store.setLocalTime(QDateTime(QDate(2026, 3, 9), QTime(7, 0), Qt::LocalTime));
        // Read after the preparation, so that the difference at the end belongs to the one save
        // alone.
        const int revision = db.revision();

        db.saveInterviewAnswer(QStringLiteral("p1"), q1, text, rating);

        const std::optional<StoredAnswer> after = storedAnswer(db, QStringLiteral("p1"), q1);
        QCOMPARE(after.has_value(), stored);
        if (stored) {
            QCOMPARE(after->answer, storedText);
            // Missing stars must be stored as NULL; a 0 would count as a rating in the analysis,
            // which filters on NULL.
            QCOMPARE(after->rating.isNull(), !rating.has_value());
            if (rating)
                QCOMPARE(after->rating.toInt(), *rating);
            QCOMPARE(after->updatedAt, QStringLiteral("2026-03-09T07:00:00.000"));
            // Replacing an answer means a new row with a new id, so an id kept from before a save
            // no longer finds the answer.
            if (before)
                QVERIFY(after->id != before->id);
        }
        // The list has an entry for an active question even when it is unanswered, in catalogue
        // order, so first() is question 1 and is valid after clearing too.
        const InterviewAnswer shown = db.interviewAnswersForPerson(QStringLiteral("p1")).first();
        QCOMPARE(shown.isAnswered(), stored);
        QCOMPARE(shown.hasText(), !storedText.isEmpty());

        // Every save earns the points, also one that only clears.
        const Rows ledger = sql::rows(db.db(), QStringLiteral("SELECT action, points FROM activity_log"));
        QCOMPARE(ledger.size(), 1);
        QCOMPARE(ledger.first().value(u"action").toString(), QStringLiteral("interview_saved"));
        QCOMPARE(ledger.first().value(u"points").toInt(), 5);
        // Exactly one step, also when an old row is replaced or when there was nothing to clear.
        QCOMPARE(db.revision(), revision + 1);
    }

    // toggledInterviewRating only computes the new value; the second half passes its result
    // through a save to see that "no rating" really reaches the database.
    void pressingTheSameStarTwiceLeavesNoRating()
    {
        QCOMPARE(toggledInterviewRating(std::nullopt, 3), std::optional<int>(3));
        QCOMPARE(toggledInterviewRating(3, 5), std::optional<int>(5));
        QCOMPARE(toggledInterviewRating(3, 3), std::nullopt);

        TestStore store;
        AppDatabase& db = store.store();
        addPerson(db, QStringLiteral("p1"), QStringLiteral("Mia"));
        db.saveInterviewAnswer(QStringLiteral("p1"), q1, QStringLiteral("Text"), 3);
        // A save replaces text and stars together, so the text has to be passed again. Because it
        // is not empty, the answer stays stored although its rating goes.
        db.saveInterviewAnswer(QStringLiteral("p1"), q1, QStringLiteral("Text"), toggledInterviewRating(3, 3));
        const InterviewAnswer shown = db.interviewAnswersForPerson(QStringLiteral("p1")).first();
        QCOMPARE(shown.rating, std::nullopt);
        QCOMPARE(shown.answer, std::optional<QString>(QStringLiteral("Text")));
    }

    // 0 and 6 are the values just outside the allowed 1 to 5, tried with a known person. The
    // unknown person comes with a valid 4, so each row has a single reason for being refused.
    void refusedSavesChangeNothing_data()
    {
        QTest::addColumn<QString>("person");
        QTest::addColumn<int>("rating");
        QTest::newRow("no stars") << "p1" << 0;
        QTest::newRow("six stars") << "p1" << 6;
        QTest::newRow("unknown person") << "nobody" << 4;
    }

    void refusedSavesChangeNothing()
    {
        QFETCH(QString, person);
        QFETCH(int, rating);

        TestStore store;
        AppDatabase& db = store.store();
        addPerson(db, QStringLiteral("p1"), QStringLiteral("Mia"));
        const int revision = db.revision();
        // The int becomes a filled optional, so 0 arrives as a rating of zero stars and is
        // refused; it does not mean "no rating".
        QVERIFY_THROWS_EXCEPTION(LorvaneError, db.saveInterviewAnswer(person, q1, QStringLiteral("x"), rating));
        QCOMPARE(scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM interview_answers")).toInt(), 0);
        QCOMPARE(scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM activity_log")).toInt(), 0);
        // A changed revision would announce new data although nothing was written.
        QCOMPARE(db.revision(), revision);
    }

    void deactivatedQuestionLeavesThePageButCountsInTheAnalysis()
    {
        TestStore store;
        AppDatabase& db = store.store();
        addPerson(db, QStringLiteral("p1"), QStringLiteral("Mia"));
        rate(db, QStringLiteral("p1"), 2, 1);
        rate(db, QStringLiteral("p1"), 3, 5);
        // Switched off after the ratings are stored, so question 2 has a rating that the page no
        // longer shows.
        execSql(db, QStringLiteral("UPDATE interview_questions SET active = 0 WHERE id = ?"), {interviewQuestionId(2)});

        const QList<InterviewQuestion> questions = db.interviewQuestions();
        // 50 questions are seeded, so 49 remain and question 3 moves up to index 1.
        QCOMPARE(questions.size(), 49);
        QCOMPARE(questions.at(0).id, interviewQuestionId(1));
        QCOMPARE(questions.at(1).id, interviewQuestionId(3));

        const QList<InterviewAnswer> answers = db.interviewAnswersForPerson(QStringLiteral("p1"));
        QCOMPARE(answers.size(), 49);
        // An unanswered question has no text at all, which differs from an empty one.
        QCOMPARE(answers.at(0).answer, std::nullopt);
        QCOMPARE(answers.at(0).updatedAt, std::nullopt);
        QCOMPARE(answers.at(1).questionId, interviewQuestionId(3));
        QCOMPARE(answers.at(1).rating, std::optional<int>(5));
        // Stars without text already count as an answer, so question 3 is the one found.
        QCOMPARE(std::count_if(answers.begin(), answers.end(), [](const InterviewAnswer& a) { return a.isAnswered(); }), 1);

        const InterviewAnalysis analysis = db.interviewAnalysis();
        QCOMPARE(analysis.persons.size(), 1);
        // Both ratings count, including the one for the inactive question 2: (1 + 5) / 2 = 3.0.
        QCOMPARE(analysis.persons.first().stars.count, 2);
        QCOMPARE(analysis.persons.first().stars.value(), 3.0);
    }

    void analysisRanksPersonsAndCategories()
    {
        TestStore store;
        AppDatabase& db = store.store();
        // Berta is inserted before Anna, so insertion order cannot pass for the expected name
        // order.
        addPerson(db, QStringLiteral("b"), QStringLiteral("Berta"));
        addPerson(db, QStringLiteral("a"), QStringLiteral("Anna"), false, true);
        addPerson(db, QStringLiteral("c"), QStringLiteral("Carla"));
        addPerson(db, QStringLiteral("n"), QStringLiteral(" "));
        addPerson(db, QStringLiteral("t"), QStringLiteral("Tina"));
        // Questions 1 and 2 share the first category, 11 and 12 the second.
        QCOMPARE(categoryOf(db, 1), categoryOf(db, 2));
        QCOMPARE(categoryOf(db, 11), categoryOf(db, 12));
        QVERIFY(categoryOf(db, 1) != categoryOf(db, 11));
        rate(db, QStringLiteral("b"), 1, 5);
        rate(db, QStringLiteral("b"), 11, 4);  // Berta 4.5 from two ratings
        rate(db, QStringLiteral("a"), 1, 4);
        rate(db, QStringLiteral("a"), 2, 5);
        rate(db, QStringLiteral("a"), 11, 5);
        rate(db, QStringLiteral("a"), 12, 4);  // Anna 4.5 from four
        rate(db, QStringLiteral("c"), 1, 2);
        rate(db, QStringLiteral("n"), 1, 5);
        // Text without stars must leave Carla's average at 2.0 and the count of the first category
        // at 5.
        db.saveInterviewAnswer(QStringLiteral("c"), interviewQuestionId(3), QStringLiteral("nur Text"), std::nullopt);
        rate(db, QStringLiteral("t"), 1, 1);
        // Tina's single star is stored but must not count; with it the first category would come
        // to 22/6 instead of 21/5.
        execSql(db, QStringLiteral("UPDATE persons SET deleted_at = 'x' WHERE id = 't'"));

        InterviewAnalysis analysis = db.interviewAnalysis();
        // The averages are 5.0 for the unnamed person, 4.5 for Anna and Berta and 2.0 for Carla,
        // so name order decides only between Anna and Berta.
        QStringList order;
        for (const InterviewPersonFigures& person : analysis.persons)
            order.append(person.name);
        // Equal averages keep name order; the blank name sorts first and shows as unnamed.
        QCOMPARE(order, QStringList({"Ohne Namen", "Anna", "Berta", "Carla"}));
        QCOMPARE(analysis.persons.at(1).stars.count, 4);
        // 4.5 of 5 stars is 90 percent. Four ratings weigh no more than Berta's two, since only
        // the average enters.
        QCOMPARE(analysis.persons.at(1).matchIndex(), 90);
        QCOMPARE(analysis.persons.at(2).matchIndex(), 90);
        // Anna's contact_ended is 1 in the database, but it is held back while
        // negative_events_enabled is not switched on.
        QCOMPARE(analysis.persons.at(1).contactEnded, false);
        // The subject is the last person of the ranking, the one with the lowest average.
        QCOMPARE(analysis.reflectionSubject()->name, QStringLiteral("Carla"));

        // Categories: first 5+4+5+2+5 = 21/5 = 4.2, second 4+5+4 = 13/3 ≈ 4.33.
        QCOMPARE(analysis.categories.size(), 2);
        QCOMPARE(analysis.categories.at(0).category, categoryOf(db, 11));
        QCOMPARE(analysis.categories.at(1).stars.sum, 21);
        QCOMPARE(analysis.categories.at(1).stars.count, 5);

        // The trashed person's answers stay stored; the contact end shows once enabled.
        QCOMPARE(scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM interview_answers WHERE person_id = 't'")).toInt(), 1);
        db.setSetting(QStringLiteral("negative_events_enabled"), QStringLiteral("true"));
        // The analysis is a finished result, so it has to be fetched again before the setting can
        // show.
        analysis = db.interviewAnalysis();
        QCOMPARE(analysis.persons.at(1).contactEnded, true);
    }

    // The analysis against its definition, computed here the plain way: one row per rated
    // answer by name and question position, grouped in order of first appearance, ranked by
    // average with a stable sort.
    void analysisMatchesItsDefinition_data()
    {
        QTest::addColumn<QList<int>>("stars");   // the ratings drawn from
        QTest::addColumn<int>("answerPercent");  // share of questions answered per person
        // With 5 as the only rating all averages are equal, so nothing but the order before the
        // sort can decide the result.
        QTest::newRow("all equal: first appearance alone") << QList<int>{5} << 15;
        QTest::newRow("few values: many ties") << QList<int>{4, 5} << 15;
        QTest::newRow("full range") << QList<int>{1, 2, 3, 4, 5} << 50;
    }

    void analysisMatchesItsDefinition()
    {
        QFETCH(QList<int>, stars);
        QFETCH(int, answerPercent);

        TestStore store;
        AppDatabase& db = store.store();
        // The fixed seed repeats the same data on each run of a build, so a failure can be
        // reproduced. A random call added or moved changes everything drawn after it.
        QRandomGenerator random(4711);
        // Eight names for 60 persons make duplicates certain, which exercises the order among
        // persons of the same name. NULL, empty and blank all show as "Ohne Namen", but sorting
        // uses the raw value.
        const QVariantList names = {QVariant(), QStringLiteral(""), QStringLiteral(" "), QStringLiteral("Anna"),
                                    QStringLiteral("anna"), QStringLiteral("Ben"), QStringLiteral("Émile"), QStringLiteral("Zoe")};
        // Ids are padded to p00 up to p59, so their text order is their number order. About one
        // person in ten is in the trash and one in four has ended contact.
        for (int i = 0; i < 60; ++i) {
            addPerson(db, QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0')), names.at(random.bounded(names.size())),
                      random.bounded(10) == 0, random.bounded(4) == 0);
        }
        // Groups the many inserts into one transaction, which spares a commit per row; it has to
        // be committed before the analysis is compared.
        sql::Transaction transaction(db.db());
        for (int i = 0; i < 60; ++i) {
            // Each person starts somewhere in the catalogue, so categories first appear out of
            // catalogue order.
            const int first = random.bounded(1, 51);
            // bounded leaves out its upper end, so first lies between 1 and 50 and at least one
            // question is considered. A person can still end up without an answer.
            for (int n = first; n <= 50; ++n) {
                if (random.bounded(100) >= answerPercent)
                    continue;
                // About one answer in eight has no rating and must be ignored by both
                // computations.
                const QVariant rating = random.bounded(8) == 0 ? QVariant() : QVariant(stars.at(random.bounded(stars.size())));
                // Direct inserts can store a row with neither text nor stars, which
                // saveInterviewAnswer would clear away.
                execSql(db, QStringLiteral("INSERT INTO interview_answers (id, person_id, question_id, answer, rating, updated_at) VALUES (?, ?, ?, '', ?, 'x')"),
                        {QStringLiteral("a%1-%2").arg(i).arg(n), QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0')), interviewQuestionId(n), rating});
            }
        }
        transaction.commit();
        // Switches off questions such as the one at position 10 (10 % 7 = 3). Their ratings stay
        // in the expected figures, since the query below does not look at active.
        execSql(db, QStringLiteral("UPDATE interview_questions SET active = 0 WHERE position % 7 = 3"));
        // Without this setting contactEnded would be false throughout and could not be compared
        // with the stored column.
        db.setSetting(QStringLiteral("negative_events_enabled"), QStringLiteral("true"));

        InterviewAnalysis expected;
        // These map an id or category to its index in the expected lists. The lists themselves
        // keep the order of first appearance, which a hash would lose.
        QHash<QString, qsizetype> personAt;
        QHash<QString, qsizetype> categoryAt;
        // Persons of the same name are interleaved by question position, not listed one after the
        // other. If p05 starts at question 12 and p09 at question 3 and both are called Ben, p09
        // appears first; the id decides only when both rated the same question.
        QSqlQuery rows = sql::exec(db.db(), QStringLiteral(
            "SELECT a.person_id, CASE WHEN trim(coalesce(p.name, '')) = '' THEN 'Ohne Namen' ELSE p.name END,"
            "       p.contact_ended, q.category, a.rating"
            " FROM interview_answers a JOIN persons p ON p.id = a.person_id JOIN interview_questions q ON q.id = a.question_id"
            " WHERE a.rating IS NOT NULL AND p.deleted_at IS NULL ORDER BY p.name, q.position, a.person_id"));
        while (rows.next()) {
            const QString personId = rows.value(0).toString();
            if (!personAt.contains(personId)) {
                personAt.insert(personId, expected.persons.size());
                expected.persons.append({personId, rows.value(1).toString(), rows.value(2).toInt() == 1, {}});
            }
            // Fetched after the append, because growing the list may move its elements; the
            // reference is used for this row only.
            StarAverage& person = expected.persons[personAt.value(personId)].stars;
            person.sum += rows.value(4).toInt();
            ++person.count;
            const QString category = rows.value(3).toString();
            if (!categoryAt.contains(category)) {
                categoryAt.insert(category, expected.categories.size());
                expected.categories.append({category, {}});
            }
            StarAverage& categoryStars = expected.categories[categoryAt.value(category)].stars;
            categoryStars.sum += rows.value(4).toInt();
            ++categoryStars.count;
        }
        // The sort must be stable and the comparison strict, so equal averages keep the order of
        // first appearance. A person is listed only once a rating is found, so value() does not
        // meet a count of zero.
        std::stable_sort(expected.persons.begin(), expected.persons.end(),
                         [](const auto& a, const auto& b) { return a.stars.value() > b.stars.value(); });
        std::stable_sort(expected.categories.begin(), expected.categories.end(),
                         [](const auto& a, const auto& b) { return a.stars.value() > b.stars.value(); });

        const InterviewAnalysis analysis = db.interviewAnalysis();
        // Guards the generated data, not the analysis: with too few persons the comparison would
        // prove little.
        QVERIFY(expected.persons.size() > 20);
        QCOMPARE(analysis.persons.size(), expected.persons.size());
        // Comparing by index checks order and figures at once. Sums and counts are whole numbers,
        // so no rounding can blur a difference.
        for (qsizetype i = 0; i < expected.persons.size(); ++i) {
            const InterviewPersonFigures& actual = analysis.persons.at(i);
            const InterviewPersonFigures& wanted = expected.persons.at(i);
            QCOMPARE(actual.personId, wanted.personId);
            QCOMPARE(actual.name, wanted.name);
            QCOMPARE(actual.contactEnded, wanted.contactEnded);
            QCOMPARE(actual.stars.sum, wanted.stars.sum);
            QCOMPARE(actual.stars.count, wanted.stars.count);
        }
        QCOMPARE(analysis.categories.size(), expected.categories.size());
        for (qsizetype i = 0; i < expected.categories.size(); ++i) {
            QCOMPARE(analysis.categories.at(i).category, expected.categories.at(i).category);
            QCOMPARE(analysis.categories.at(i).stars.sum, expected.categories.at(i).stars.sum);
            QCOMPARE(analysis.categories.at(i).stars.count, expected.categories.at(i).stars.count);
        }
    }

    // Berta comes first by insertion and by question, Anna only by name. With 4 stars each, this
    // shows that the listing by name settles the tie, for categories as well as persons.
    void equalAveragesKeepTheirFirstAppearance()
    {
        TestStore store;
        AppDatabase& db = store.store();
        addPerson(db, QStringLiteral("b"), QStringLiteral("Berta"));
        addPerson(db, QStringLiteral("a"), QStringLiteral("Anna"));
        rate(db, QStringLiteral("b"), 1, 4);
        rate(db, QStringLiteral("a"), 11, 4);

        const InterviewAnalysis analysis = db.interviewAnalysis();
        QCOMPARE(analysis.persons.at(0).name, QStringLiteral("Anna"));
        QCOMPARE(analysis.reflectionSubject()->name, QStringLiteral("Berta"));
        // Anna's answer comes first in the listing by name, so its category leads the tie.
        QCOMPARE(analysis.categories.at(0).category, categoryOf(db, 11));
        QCOMPARE(analysis.categories.at(1).category, categoryOf(db, 1));
    }

    // Steps from no ratings to one rated person. A single person would be first and last of the
    // ranking at once, so no subject is named and callers have to check for null.
    void reflectionNeedsTwoPersons()
    {
        TestStore store;
        AppDatabase& db = store.store();
        QVERIFY(db.interviewAnalysis().isEmpty());
        QCOMPARE(db.interviewAnalysis().reflectionSubject(), nullptr);
        addPerson(db, QStringLiteral("p1"), QStringLiteral("Mia"));
        rate(db, QStringLiteral("p1"), 1, 4);
        QCOMPARE(db.interviewAnalysis().persons.size(), 1);
        QCOMPARE(db.interviewAnalysis().reflectionSubject(), nullptr);
    }

    // The percentage is sum / (5 × count) × 100: 9 stars from 2 ratings give 90. The two exact
    // halves belong together, because rounding to the even neighbour would turn both 17.5 and 18.5
    // into 18.
    void matchIndexRoundsHalfAwayFromZero_data()
    {
        QTest::addColumn<int>("sum");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("percent");
        QTest::newRow("4.5 stars") << 9 << 2 << 90;
        QTest::newRow("5 stars") << 5 << 1 << 100;
        QTest::newRow("66.67 rounds up") << 10 << 3 << 67;
        QTest::newRow("17.5 rounds up") << 7 << 8 << 18;
        QTest::newRow("18.5 rounds up") << 37 << 40 << 19;
        QTest::newRow("33.33 rounds down") << 5 << 3 << 33;
    }

    void matchIndexRoundsHalfAwayFromZero()
    {
        QFETCH(int, sum);
        QFETCH(int, count);
        QFETCH(int, percent);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((StarAverage{sum, count}.percent()), percent);
    }
};

// No widgets are involved, so the variant without a GUI application is enough. The moc include has
// to follow because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(InterviewStoreTest)
#include "interview_store_test.moc"
