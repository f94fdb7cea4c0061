/*
 * Serves the compatibility analysis as a flat list: fixed rows first, then the profiles in the
 * order given to setProfiles. profileAt turns a row into a profile, and the expansion methods and
 * the card texts build on it. Which cards are open is kept by person id, apart from the profiles.
 */
#include "screens/evaluation/compatibility_model.h"

#include "app/journal_text.h"
#include "app/localization.h"

namespace lorvane {

CompatibilityModel::CompatibilityModel(QObject* parent) : QAbstractListModel(parent) {}

void CompatibilityModel::setProfiles(QList<CompatibilityProfile> profiles)
{
    // The reset makes views drop their old indexes. m_expanded is not touched, so a person still
    // in the new list keeps an open card.
    beginResetModel();
    m_profiles = std::move(profiles);
    endResetModel();
}

const CompatibilityProfile* CompatibilityModel::profileAt(int row) const
{
    // Row 3 is position 0. With two profiles, row 2 gives -1 and row 5 gives 2, so both return
    // null.
    const int position = row - firstProfileRow;
    if (position < 0 || position >= m_profiles.size())
        return nullptr;
    // The pointer leads into m_profiles and must not be kept past the next setProfiles.
    return &m_profiles.at(position);
}

bool CompatibilityModel::isExpanded(int row) const
{
    const CompatibilityProfile* profile = profileAt(row);
    return profile && m_expanded.contains(profile->personId);
}

void CompatibilityModel::toggleExpanded(int row)
{
    const CompatibilityProfile* profile = profileAt(row);
    if (!profile)
        return;
    // remove returns false when the id was not in the set, so one call both tests and collapses.
    if (!m_expanded.remove(profile->personId))
        m_expanded.insert(profile->personId);
    emit dataChanged(index(row), index(row), {ExpandedRole});
}

int CompatibilityModel::rowCount(const QModelIndex& parent) const
{
    // Without profiles the fixed rows vanish too, which is why data may call m_profiles.first()
    // for row 0.
    if (parent.isValid() || m_profiles.isEmpty())
        return 0;
    return firstProfileRow + static_cast<int>(m_profiles.size());
}

QVariant CompatibilityModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this || index.row() >= rowCount())
        return {};
    const int row = index.row();
    if (role == KindRole) {
        switch (row) {
        case 0: return static_cast<int>(Kind::Header);
        case 1: return static_cast<int>(Kind::Explanation);
        case 2: return static_cast<int>(Kind::Heading);
        default: return static_cast<int>(Kind::Profile);
        }
    }
    if (role == ExpandedRole)
        return isExpanded(row);
    if (role == Qt::DisplayRole) {
        switch (row) {
        case 0: return shownPersonLabel(m_profiles.first().name);
        case 1:
            return localizedText(QStringLiteral(
                "Der Score ist eine Orientierung aus deinen lokalen, numerischen Einträgen – keine Vorhersage über Menschen. Fehlende Daten "
                "drücken nicht den Score, sondern die Datengrundlage. Freitext aus dem Interview wird aus Privatsphäre-Gründen nicht "
                "automatisch interpretiert."));
        case 2: return localizedText(QStringLiteral("Gesamtvergleich"));
        // The range check above ensures a profile for every row from 3 on, so the pointer is not
        // null here.
        default: return shownPersonLabel(profileAt(row)->name);
        }
    }
    return {};
}

Qt::ItemFlags CompatibilityModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || index.row() >= rowCount())
        return Qt::NoItemFlags;
    if (index.row() >= firstProfileRow)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    return Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

} // namespace lorvane
