// The interview analysis: average stars per person and per category, computed exactly.
#include "data/interview_row.h"

#include <QHash>
#include <algorithm>
#include <cstdlib>

namespace lorvane {

namespace {

// a ranks before b when its average is higher; compared as fractions, so equal averages are
// equal whatever the counts (3/2 and 6/4).
bool higherAverage(const StarAverage& a, const StarAverage& b)
{
    return a.sum * b.count > b.sum * a.count;
}

template <typename Figures>
void rankByAverage(QList<Figures>& figures)
{
    std::stable_sort(figures.begin(), figures.end(),
                     [](const Figures& a, const Figures& b) { return higherAverage(a.stars, b.stars); });
}

} // namespace

int StarAverage::percent() const
{
    if (count == 0)
        return 0;
    // round(20 * sum / count), half away from zero, in integers.
    const qint64 numerator = 20 * sum;
    const qint64 rounded = (2 * std::llabs(numerator) + count) / (2 * count);
    return static_cast<int>(numerator < 0 ? -rounded : rounded);
}

std::optional<int> toggledInterviewRating(std::optional<int> current, int pressedStar)
{
    if (current == pressedStar)
        return std::nullopt;
    return pressedStar;
}

InterviewAnalysis computeInterviewAnalysis(const QList<InterviewRating>& ratings)
{
    InterviewAnalysis analysis;
    QHash<QString, qsizetype> personIndex;
    QHash<QString, qsizetype> categoryIndex;
    for (const InterviewRating& rating : ratings) {
        auto person = personIndex.constFind(rating.personId);
        if (person == personIndex.constEnd()) {
            person = personIndex.insert(rating.personId, analysis.persons.size());
            analysis.persons.append({rating.personId, rating.personName, rating.contactEnded, {}});
        }
        StarAverage& personStars = analysis.persons[*person].stars;
        personStars.sum += rating.rating;
        ++personStars.count;

        auto category = categoryIndex.constFind(rating.category);
        if (category == categoryIndex.constEnd()) {
            category = categoryIndex.insert(rating.category, analysis.categories.size());
            analysis.categories.append({rating.category, {}});
        }
        StarAverage& categoryStars = analysis.categories[*category].stars;
        categoryStars.sum += rating.rating;
        ++categoryStars.count;
    }
    rankByAverage(analysis.persons);
    rankByAverage(analysis.categories);
    return analysis;
}

} // namespace lorvane
