// The interview: questions, a person's answers, saving an answer, and the rows of the analysis.
#include "data/app_database.h"

#include "data/column_value.h"
#include "data/errors.h"
#include "data/sql.h"

namespace lorvane {

// Equal positions fall back to the id, which keeps the order the same from call to call.
QList<InterviewQuestion> AppDatabase::interviewQuestions()
{
    QSqlQuery query = sql::exec(db(), QStringLiteral(
        "SELECT id, category, question, position, active FROM interview_questions WHERE active = 1 ORDER BY position, id"));
    QList<InterviewQuestion> questions;
    while (query.next()) {
        questions.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                          query.value(3).toInt(), query.value(4).toInt() == 1});
    }
    return questions;
}

// The person test sits in the join condition, so each active question gives a row even without an
// answer. In the WHERE clause it would drop the unanswered ones: with five questions and two
// answers, two rows would come back instead of five.
QList<InterviewAnswer> AppDatabase::interviewAnswersForPerson(const QString& personId)
{
    QSqlQuery query = sql::exec(db(), QStringLiteral(
        "SELECT q.id, q.category, q.question, q.position, a.answer, a.rating, a.updated_at"
        " FROM interview_questions q"
        " LEFT JOIN interview_answers a ON a.question_id = q.id AND a.person_id = ?"
        " WHERE q.active = 1 ORDER BY q.position, q.id"),
        {personId});
    QList<InterviewAnswer> answers;
    while (query.next()) {
        answers.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                        query.value(3).toInt(), optionalText(query.value(4)), optionalInt(query.value(5)),
                        optionalText(query.value(6))});
    }
    return answers;
}

void AppDatabase::saveInterviewAnswer(const QString& personId, const QString& questionId, const QString& text,
                                      std::optional<int> rating)
{
    // Checked before the transaction opens, so a rejected rating such as 0 or 6 changes nothing. A
    // missing rating is allowed.
    if (rating && (*rating < 1 || *rating > 5))
        throw ArgumentError(QStringLiteral("An interview rating is 1 to 5 stars, not %1").arg(*rating));

    const QString answer = trimmedText(text);
    const QSqlDatabase database = db();
    {
        sql::Transaction transaction(database);
        // The row is removed only when text and rating are both missing; stars without text, or
        // text without stars, are still stored.
        if (answer.isEmpty() && !rating) {
            sql::exec(database, QStringLiteral("DELETE FROM interview_answers WHERE person_id = ? AND question_id = ?"),
                      {personId, questionId});
        } else {
            // Each save brings a fresh id, so replacing the earlier answer relies on a uniqueness
            // constraint over person and question, not on the id.
            sql::exec(database, QStringLiteral(
                "INSERT OR REPLACE INTO interview_answers (id, person_id, question_id, answer, rating, updated_at)"
                " VALUES (?, ?, ?, ?, ?, ?)"),
                {newId(), personId, questionId, answer, nullableInt(rating), nowText()});
        }
        // Clearing an answer is a save too and earns the same points.
        _reward(database, QStringLiteral("interview_saved"));
        transaction.commit();
    }
    notifyChanged();
}

QList<InterviewRating> AppDatabase::interviewRatingsAnalysis()
{
    // While negative events are off, a constant 0 stands in for the column and no person is
    // flagged as ended.
    const QString contactEnded = settingIsOn(QStringLiteral("negative_events_enabled"))
        ? QStringLiteral("p.contact_ended") : QStringLiteral("0");
    // One pass over answers, persons and questions; deactivated questions still count.
    QSqlQuery query = sql::exec(db(), QStringLiteral(
        "SELECT a.person_id, p.name, %1, q.category, q.question, a.rating"
        " FROM interview_answers a"
        " JOIN persons p ON p.id = a.person_id"
        " JOIN interview_questions q ON q.id = a.question_id"
        " WHERE a.rating IS NOT NULL AND p.deleted_at IS NULL"
        " ORDER BY p.name, q.position, a.person_id").arg(contactEnded));
    QList<InterviewRating> ratings;
    while (query.next()) {
        // Trimming serves only the blank test; a real name is passed on as stored. The rows were
        // sorted by the stored name, so the replacement text does not affect a person's place.
        QString name = query.value(1).toString();
        if (name.trimmed().isEmpty())
            name = QStringLiteral("Ohne Namen");
        ratings.append({query.value(0).toString(), name, query.value(2).toInt() == 1, query.value(3).toString(),
                        query.value(4).toString(), query.value(5).toInt()});
    }
    return ratings;
}

InterviewAnalysis AppDatabase::interviewAnalysis()
{
    // interviewRatingsAnalysis() has already removed unrated answers and persons in the trash, so
    // the computation receives only rows that count.
    return computeInterviewAnalysis(interviewRatingsAnalysis());
}

} // namespace lorvane
