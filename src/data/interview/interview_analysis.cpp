// The interview analysis: average stars per person and per category, computed exactly.
#include "data/interview/interview_analysis.h"

#include <algorithm>
#include <cstdlib>

namespace lorvane {

namespace {

// a ranks before b when its average is higher; compared as fractions, so equal averages are
// equal whatever the counts (3/2 and 6/4).
bool higherAverage(const StarAverage& a, const StarAverage& b)
{
    // Multiplying crosswise avoids division: 9/2 against 13/3 compares 27 with 26, so the first
    // ranks higher. This needs counts above zero, which result() ensures by leaving out unrated
    // entries.
    return a.sum * b.count > b.sum * a.count;
}

} // namespace

int StarAverage::percent() const
{
    if (count == 0)
        return 0;
    // round(20 * sum / count), half away from zero, in integers.
    const qint64 numerator = 20 * sum;
    // Adding half the divisor before dividing rounds to nearest; doubling both parts keeps that
    // half whole. A sum of 13 over 3 ratings gives 260, then (520 + 3) / 6 = 87.
    const qint64 rounded = (2 * std::llabs(numerator) + count) / (2 * count);
    return static_cast<int>(numerator < 0 ? -rounded : rounded);
}

void InterviewAnalysisBuilder::addPerson(const QString& id, const std::optional<QString>& storedName, bool contactEnded)
{
    // Equal neighbouring names share a rank: Anna, Anna, Ben get 0, 0, 1. The stored name is
    // compared, not the label, so ranks follow the database order even where several persons show
    // "Ohne Namen".
    const int nameRank = m_persons.empty() ? 0 : m_persons.back().nameRank + (storedName != m_lastName ? 1 : 0);
    m_lastName = storedName;
    const QString label = storedName && !storedName->trimmed().isEmpty() ? *storedName : QStringLiteral("Ohne Namen");
    m_personIndex.insert(id, static_cast<int>(m_persons.size()));
    m_persons.push_back({id, label, contactEnded, nameRank, {}, INT_MAX});
}

void InterviewAnalysisBuilder::addQuestion(const QString& id, const QString& category, int position)
{
    // A category is created by its first question and shared by later ones with exactly the same
    // text. Questions keep its index, not a pointer, since the vector may move its elements as it
    // grows.
    auto index = m_categoryIndex.constFind(category);
    if (index == m_categoryIndex.constEnd()) {
        index = m_categoryIndex.insert(category, static_cast<int>(m_categories.size()));
        m_categories.push_back({category, {}, {INT_MAX, INT_MAX, INT_MAX}});
    }
    m_questions.insert(id, {*index, position});
}

void InterviewAnalysisBuilder::addRating(const QString& personId, const QString& questionId, int rating)
{
    // A person's answers tend to come together; skip the hash for a repeated id.
    if (m_lastPerson < 0 || personId != m_lastPersonId) {
        // An unknown person is remembered as -1, which makes the next call look up again and this
        // one return without counting.
        m_lastPerson = m_personIndex.value(personId, -1);
        m_lastPersonId = personId;
    }
    const auto question = m_questions.constFind(questionId);
    if (m_lastPerson < 0 || question == m_questions.constEnd())
        return;

    Person& person = m_persons[static_cast<size_t>(m_lastPerson)];
    person.stars.sum += rating;
    ++person.stars.count;
    person.firstPosition = std::min(person.firstPosition, question->position);

    Category& category = m_categories[static_cast<size_t>(question->category)];
    category.stars.sum += rating;
    ++category.stars.count;
    // The key compares name rank first, then position, then person. Keeping the smallest finds the
    // category's first place in the listing without sorting the answers.
    category.firstRating = std::min(category.firstRating, ListingKey{person.nameRank, question->position, m_lastPerson});
}

InterviewAnalysis InterviewAnalysisBuilder::result() const
{
    // Persons in the order of their first rated answer in the listing, then by average.
    std::vector<int> persons;
    for (int i = 0; i < static_cast<int>(m_persons.size()); ++i) {
        if (m_persons[static_cast<size_t>(i)].stars.count > 0)
            persons.push_back(i);
    }
    const auto personKey = [this](int i) {
        const Person& person = m_persons[static_cast<size_t>(i)];
        return ListingKey{person.nameRank, person.firstPosition, i};
    };
    // The ordinal makes each key unique, so the plain sort gives a definite order. The sort by
    // average that follows must be the stable one, or persons with equal averages would lose this
    // order.
    std::sort(persons.begin(), persons.end(), [&](int a, int b) { return personKey(a) < personKey(b); });
    std::stable_sort(persons.begin(), persons.end(), [this](int a, int b) {
        return higherAverage(m_persons[static_cast<size_t>(a)].stars, m_persons[static_cast<size_t>(b)].stars);
    });

    // Pointers into m_categories stay valid here because this const method does not change the
    // vector.
    std::vector<const Category*> categories;
    for (const Category& category : m_categories) {
        if (category.stars.count > 0)
            categories.push_back(&category);
    }
    std::sort(categories.begin(), categories.end(),
              [](const Category* a, const Category* b) { return a->firstRating < b->firstRating; });
    std::stable_sort(categories.begin(), categories.end(),
                     [](const Category* a, const Category* b) { return higherAverage(a->stars, b->stars); });

    InterviewAnalysis analysis;
    analysis.persons.reserve(static_cast<qsizetype>(persons.size()));
    for (int i : persons) {
        const Person& person = m_persons[static_cast<size_t>(i)];
        analysis.persons.append({person.id, person.label, person.contactEnded, person.stars});
    }
    analysis.categories.reserve(static_cast<qsizetype>(categories.size()));
    for (const Category* category : categories)
        analysis.categories.append({category->name, category->stars});
    return analysis;
}

} // namespace lorvane
