/*
 * Serves a flat list of persons to Qt views. setPersons() swaps the whole list within a model
 * reset, and rowCount(), data() and rowOf() answer from it until the next swap, so a row number is
 * simply a position in that list.
 */
#include "screens/people/person_choice_model.h"

#include "app/journal_text.h"
#include "app/localization.h"

namespace lorvane {

QString personChoiceText(const LorvanePersonChoice& person)
{
    const QString label = shownPersonLabel(person.label);
    return person.contactEnded ? QStringLiteral("⛔ ") + label : label;
}

PersonChoiceModel::PersonChoiceModel(QObject* parent) : QAbstractListModel(parent) {}

void PersonChoiceModel::setPersons(QList<LorvanePersonChoice> persons)
{
    beginResetModel();
    m_persons = std::move(persons);
    endResetModel();
}

int PersonChoiceModel::rowOf(const QString& personId) const
{
    // Linear scan: if an id occurs twice, the first row wins.
    for (qsizetype row = 0; row < m_persons.size(); ++row) {
        if (m_persons.at(row).id == personId)
            return static_cast<int>(row);
    }
    return -1;
}

int PersonChoiceModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is itself a row, and rows in a flat list have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_persons.size());
}

QVariant PersonChoiceModel::data(const QModelIndex& index, int role) const
{
    // An index of another model, such as a proxy, counts rows differently and gets an empty value.
    if (!index.isValid() || index.model() != this || index.row() >= rowCount())
        return {};
    const LorvanePersonChoice& person = m_persons.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return personChoiceText(person);
    case PersonIdRole:
        return person.id;
    case StatusTextRole:
        return person.statusName ? shownReferenceName(*person.statusName) : localizedText(QStringLiteral("Ohne Status"));
    case ContactEndedRole:
        return person.contactEnded;
    default:
        break;
    }
    return {};
}

} // namespace lorvane
