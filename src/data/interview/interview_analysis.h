#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <climits>
#include <optional>
#include <tuple>
#include <vector>

namespace lorvane {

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
    QString name;              // the stored name, or "Ohne Namen" when it is missing or blank
    bool contactEnded = false; // only while negative events are enabled
    StarAverage stars;         // stars.count is the number of rated answers

    int matchIndex() const { return stars.percent(); }
};

struct InterviewCategoryFigures {
    QString category;
    StarAverage stars;
};

// The interview analysis over every rated answer of the persons not in the trash, deactivated
// questions included. Persons and categories are ranked by average, highest first; equal
// averages keep the order in which they first appear when the rated answers are listed by the
// person's name and then the question's position (persons therefore by name).
struct InterviewAnalysis {
    QList<InterviewPersonFigures> persons;
    QList<InterviewCategoryFigures> categories;

    bool isEmpty() const { return persons.isEmpty(); }
    // The person the reflection hint names: the last of the ranking, when at least two are listed.
    const InterviewPersonFigures* reflectionSubject() const { return persons.size() >= 2 ? &persons.last() : nullptr; }
};

// Builds the analysis in one pass over the rated answers, without listing or sorting them.
// Feed every person not in the trash in SQLite's order "name, id" (so equal names are
// recognised and ordered like the database orders them), then every question, then the
// rated answers in any order.
class InterviewAnalysisBuilder {
public:
    void addPerson(const QString& id, const std::optional<QString>& storedName, bool contactEnded);
    void addQuestion(const QString& id, const QString& category, int position);
    // Answers of unknown persons (in the trash) or questions are skipped.
    void addRating(const QString& personId, const QString& questionId, int rating);
    InterviewAnalysis result() const;

private:
    // Where a rated answer stands in the listing by name, question position and person id.
    using ListingKey = std::tuple<int, int, int>;  // name rank, position, person ordinal

    struct Person {
        QString id;
        QString label;
        bool contactEnded = false;
        int nameRank = 0;
        StarAverage stars;
        int firstPosition = INT_MAX;
    };
    struct Question {
        int category = 0;
        int position = 0;
    };
    struct Category {
        QString name;
        StarAverage stars;
        ListingKey firstRating{INT_MAX, INT_MAX, INT_MAX};
    };

    std::vector<Person> m_persons;
    QHash<QString, int> m_personIndex;
    std::optional<QString> m_lastName;
    std::vector<Category> m_categories;
    QHash<QString, int> m_categoryIndex;
    QHash<QString, Question> m_questions;
    QString m_lastPersonId;
    int m_lastPerson = -1;
};

} // namespace lorvane
