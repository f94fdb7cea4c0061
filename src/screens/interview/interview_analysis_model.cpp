/*
 * Lays out one InterviewAnalysis as a flat list and answers the roles a view or delegate asks for.
 * Row numbers are not stored: rowCount() and data() both derive them from the sizes of the person
 * and category lists, so a new kind of row has to be added to both. With 3 persons and 2
 * categories, row 1 is a heading, rows 2 to 4 are persons, row 5 is a heading, rows 6 and 7 are
 * categories and row 8 is the reflection hint. setAnalysis() swaps the whole content in one reset.
 */
#include "screens/interview/interview_analysis_model.h"

#include "data/values/number_text.h"
#include "app/journal_text.h"
#include "app/localization.h"

namespace lorvane {

namespace {

QString personName(const InterviewPersonFigures& person)
{
    const QString name = shownPersonLabel(person.name);
    return person.contactEnded ? QStringLiteral("⛔ ") + name : name;
}

QString stars(const StarAverage& average)
{
    return oneDecimalText(average.value()) + QStringLiteral(" ★");
}

QString ratedQuestions(const StarAverage& average)
{
    return QStringLiteral("%1 bewertete Fragen").arg(average.count);
}

} // namespace

InterviewAnalysisModel::InterviewAnalysisModel(QObject* parent) : QAbstractListModel(parent) {}

void InterviewAnalysisModel::setAnalysis(InterviewAnalysis analysis)
{
    // The row offsets follow from m_analysis, so the swap has to sit between begin and end; views
    // then drop their old indexes instead of using them on moved rows.
    beginResetModel();
    m_analysis = std::move(analysis);
    endResetModel();
}

int InterviewAnalysisModel::rowCount(const QModelIndex& parent) const
{
    // A flat list has no rows below a valid parent. The empty case must leave early too, since the
    // offsets alone would give 3 rows for no persons and no categories.
    if (parent.isValid() || m_analysis.isEmpty())
        return 0;
    return reflectionRow() + (m_analysis.reflectionSubject() ? 1 : 0);
}

QVariant InterviewAnalysisModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this || index.row() >= rowCount())
        return {};
    const int row = index.row();

    if (row == 0) {
        const InterviewPersonFigures& best = m_analysis.persons.first();
        switch (role) {
        case KindRole: return static_cast<int>(Kind::BestMatch);
        case Qt::DisplayRole: return personName(best);
        case CaptionRole: return localizedText(QStringLiteral("Dein stärkster Match"));
        case DetailRole:
            // The two-argument arg() fills %1 and %2 in one pass, and the last percent sign stays
            // literal because no digit follows it.
            return localizedText(QStringLiteral("%1 / 5 ★ · %2 · Match-Index %3%")
                                     .arg(oneDecimalText(best.stars.value()), ratedQuestions(best.stars))
                                     .arg(best.matchIndex()));
        case ContactEndedRole: return best.contactEnded;
        default: return {};
        }
    }
    if (row == 1 || row == categoryHeadingRow()) {
        if (role == KindRole)
            return static_cast<int>(Kind::Heading);
        if (role == Qt::DisplayRole)
            return localizedText(row == 1 ? QStringLiteral("Match-Ranking") : QStringLiteral("Was bei dir am besten funktioniert"));
        return {};
    }
    if (row < categoryHeadingRow()) {
        // Turns the row into an index of the ranking: row 4 gives place 2, shown as position 3. A
        // single person is both first and last in the group.
        const int place = row - personStart();
        const InterviewPersonFigures& person = m_analysis.persons.at(place);
        switch (role) {
        case KindRole: return static_cast<int>(Kind::Person);
        case Qt::DisplayRole: return personName(person);
        case DetailRole:
            return localizedText(person.contactEnded ? QStringLiteral("Kontakt beendet · aus dem Rennen") : ratedQuestions(person.stars));
        case AverageRole: return stars(person.stars);
        case PositionRole: return place + 1;
        case FirstInGroupRole: return place == 0;
        case LastInGroupRole: return place + 1 == m_analysis.persons.size();
        case ContactEndedRole: return person.contactEnded;
        default: return {};
        }
    }
    if (row < reflectionRow()) {
        const int place = row - categoryStart();
        const InterviewCategoryFigures& category = m_analysis.categories.at(place);
        switch (role) {
        case KindRole: return static_cast<int>(Kind::Category);
        case Qt::DisplayRole: return shownReferenceName(category.category);
        case AverageRole: return stars(category.stars);
        case PositionRole: return place + 1;
        case FirstInGroupRole: return place == 0;
        case LastInGroupRole: return place + 1 == m_analysis.categories.size();
        default: return {};
        }
    }
    // Only the reflection row gets this far, and rowCount() adds that row only when
    // reflectionSubject() is not null, so the pointer can be used unchecked.
    const InterviewPersonFigures* last = m_analysis.reflectionSubject();
    switch (role) {
    case KindRole: return static_cast<int>(Kind::Reflection);
    case Qt::DisplayRole: return localizedText(QStringLiteral("Reflexionshinweis"));
    case DetailRole:
        // Named without the mark of an ended contact.
        return localizedText(QStringLiteral("%1 liegt aktuell bei %2 ★. Wenige Bewertungen sind nur ein Hinweis – ergänze weitere "
                                            "Fragen für ein faireres Bild.")
                                 .arg(shownPersonLabel(last->name), oneDecimalText(last->stars.value())));
    default: return {};
    }
}

Qt::ItemFlags InterviewAnalysisModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || index.row() >= rowCount())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

} // namespace lorvane
