#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace lorvane {

// One question of the interview catalogue.
struct InterviewQuestion {
    QString id;
    QString category;
    QString question;
    int position = 0;
    bool active = true;
};

// One active question with a person's answer to it (all answer fields none when unanswered).
struct InterviewAnswer {
    QString questionId;
    QString category;
    QString question;
    int position = 0;
    std::optional<QString> answer;  // stored trimmed; empty when only stars were given
    std::optional<int> rating;      // 1 … 5
    std::optional<QString> updatedAt;

    bool hasText() const { return answer && !answer->trimmed().isEmpty(); }
    // Answered: a text that is not blank, or a rating.
    bool isAnswered() const { return rating.has_value() || hasText(); }
};

// The answer dialog's stars: pressing star k sets the rating to k, or clears it when the
// rating already is k.
std::optional<int> toggledInterviewRating(std::optional<int> current, int pressedStar);

// One rated answer of a person not in the trash, as the analysis reads it.
struct InterviewRating {
    QString personId;
    QString personName;        // the stored name, or "Ohne Namen" when it is missing or blank
    bool contactEnded = false; // only while negative events are enabled
    QString category;
    QString question;
    int rating = 0;
};

// Average of whole-star ratings, kept as sum and count so that equal averages compare equal
// and percentages round exactly.
struct StarAverage {
    qint64 sum = 0;
    qint64 count = 0;

    double value() const { return count == 0 ? 0.0 : static_cast<double>(sum) / static_cast<double>(count); }
    // The average × 20 as a whole percent, rounded half away from zero (5 stars = 100 %).
    int percent() const;
};

struct InterviewPersonFigures {
    QString personId;
    QString name;
    bool contactEnded = false;
    StarAverage stars;  // stars.count is the number of rated answers

    int matchIndex() const { return stars.percent(); }
};

struct InterviewCategoryFigures {
    QString category;
    StarAverage stars;
};

// The interview analysis: persons and categories, each by average highest first; equal
// averages keep their order of first appearance in the rating rows.
struct InterviewAnalysis {
    QList<InterviewPersonFigures> persons;
    QList<InterviewCategoryFigures> categories;

    bool isEmpty() const { return persons.isEmpty(); }
    // The person the reflection hint names: the last of the ranking, when at least two are listed.
    const InterviewPersonFigures* reflectionSubject() const { return persons.size() >= 2 ? &persons.last() : nullptr; }
};

// Groups the rating rows (in the order interviewRatingsAnalysis gives them) by person and by
// category and ranks both.
InterviewAnalysis computeInterviewAnalysis(const QList<InterviewRating>& ratings);

} // namespace lorvane
