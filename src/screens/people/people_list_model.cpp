/*
 * Presents a list of persons to the view through roles, with the privacy switch applied while
 * answering and not while storing. Rows and privacy are replaced together in one reset, so no
 * repaint can mix new rows with the old setting.
 */
#include "screens/people/people_list_model.h"

#include "app/journal_text.h"
#include "app/localization.h"

namespace lorvane {

PeopleListModel::PeopleListModel(QObject* parent) : QAbstractListModel(parent) {}

// The reset makes persistent indexes invalid, which is how clicks still queued in
// PeopleCardDelegate notice that their line is gone.
void PeopleListModel::setRows(QList<Person> rows, bool privacy)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_privacy = privacy;
    endResetModel();
}

int PeopleListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

Qt::ItemFlags PeopleListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

QVariant PeopleListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Person& person = m_rows.at(index.row());
    switch (role) {
    case TitleRole:
        if (m_privacy)
            return localizedText(QStringLiteral("Privater Eintrag"));
        // The sign for an ended contact is part of the visible title only; the accessible text
        // below leaves it out.
        return (person.contactEnded ? QStringLiteral("⛔ ") : QString()) + shownPersonLabel(person);
    case Qt::AccessibleTextRole:
        return m_privacy ? localizedText(QStringLiteral("Privater Eintrag")) : shownPersonLabel(person);
    case SubtitleRole:
        return personSubtitle(person);
    case AvatarTextRole:
        return m_privacy ? QStringLiteral("•") : personInitial(person);
    case PicturePathRole:
        return m_privacy ? QString() : person.profileImage.value_or(QString());
    case PersonIdRole:
        return person.id;
    default:
        return {};
    }
}

QString personSubtitle(const Person& person)
{
    QString subtitle;
    if (person.contactEnded)
        subtitle += localizedText(QStringLiteral("⛔ Kontakt beendet · "));
    // A status name of only spaces counts as none. An ended contact with such a name and a score
    // of 8 reads "⛔ Kontakt beendet · Ohne Status · 8.0" in German.
    const bool hasStatus = person.statusName && !person.statusName->trimmed().isEmpty();
    subtitle += hasStatus ? shownReferenceName(*person.statusName) : localizedText(QStringLiteral("Ohne Status"));
    subtitle += QStringLiteral(" · ");
    subtitle += person.score ? QString::number(*person.score, 'f', 1) : localizedText(QStringLiteral("Noch keine Bewertung"));
    return subtitle;
}

} // namespace lorvane
