// The interview: questions, a person's answers, saving an answer, and the analysis.
#include "data/app_database.h"

#include "data/values/column_value.h"
#include "data/errors.h"
#include "data/sql.h"

namespace lorvane {

// Pressing the star that is already set clears the rating: 3 then 3 gives none, 3 then 4 gives 4.
// An empty current never equals a star, so the first press always sets one.
std::optional<int> toggledInterviewRating(std::optional<int> current, int pressedStar)
{
    if (current == pressedStar)
        return std::nullopt;
    return pressedStar;
}

// Only active questions are returned, so the active flag is true in each result;
// interviewAnalysis() reads the table itself because it needs the others too.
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

// Starts from the questions, not the answers, so a form can show all active questions; answer,
// rating and updated_at are NULL in the row where this person has not answered.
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
    // Throws ahead of any database work, so an invalid rating neither alters the stored answer nor
    // earns points.
    if (rating && (*rating < 1 || *rating > 5))
        throw ArgumentError(QStringLiteral("An interview rating is 1 to 5 stars, not %1").arg(*rating));

    const QString answer = trimmedText(text);
    const QSqlDatabase database = db();
    {
        sql::Transaction transaction(database);
        // An answer counts as cleared only without text and without stars. Whitespace alone is
        // trimmed away and counts as no text.
        if (answer.isEmpty() && !rating) {
            sql::exec(database, QStringLiteral("DELETE FROM interview_answers WHERE person_id = ? AND question_id = ?"),
                      {personId, questionId});
        } else {
            // The id is new on each save, so only a uniqueness constraint on person and question
            // can make this replace the old row. The answer's id is therefore not stable across
            // edits.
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

// Persons, questions and rated answers are each read once and joined by the builder: a join
// in SQL looks up a person and a question for every answer and then sorts all of them, which
// costs several times what the three reads cost.
InterviewAnalysis AppDatabase::interviewAnalysis()
{
    const QSqlDatabase database = db();
    // No table prefix is needed, as persons is read without a join. The constant 0 hides the flag
    // while negative events are off.
    const QString contactEnded = settingIsOn(QStringLiteral("negative_events_enabled"))
        ? QStringLiteral("contact_ended") : QStringLiteral("0");
    InterviewAnalysisBuilder builder;

    // The builder compares each name only with the one before it, so the sort by name is what lets
    // it recognise equal names; id orders the persons who share one.
    QSqlQuery persons = sql::exec(database, QStringLiteral(
        "SELECT id, name, %1 FROM persons WHERE deleted_at IS NULL ORDER BY name, id").arg(contactEnded));
    while (persons.next())
        builder.addPerson(persons.value(0).toString(), optionalText(persons.value(1)), persons.value(2).toInt() == 1);

    // Deactivated questions still count.
    QSqlQuery questions = sql::exec(database, QStringLiteral("SELECT id, category, position FROM interview_questions"));
    // Persons and questions must both be loaded before the first rating, because addRating() drops
    // a rating whose person or question it does not know yet.
    while (questions.next())
        builder.addQuestion(questions.value(0).toString(), questions.value(1).toString(), questions.value(2).toInt());

    // Needs no ORDER BY: the builder only adds up and keeps minimums, so the result does not
    // depend on the order of the answers.
    QSqlQuery answers = sql::exec(database, QStringLiteral(
        "SELECT person_id, question_id, rating FROM interview_answers WHERE rating IS NOT NULL"));
    while (answers.next())
        builder.addRating(answers.value(0).toString(), answers.value(1).toString(), answers.value(2).toInt());

    return builder.result();
}

} // namespace lorvane
