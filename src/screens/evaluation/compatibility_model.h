#pragma once

#include "data/evaluation/compatibility_profile.h"

#include <QAbstractListModel>
#include <QSet>

namespace lorvane {

// The rows of the compatibility analysis page: the header about the best match, the
// explanation, the heading "Gesamtvergleich" and one collapsible card per profile, best first.
// Empty without profiles. Cards stay expanded across reloads by the person's id.
class CompatibilityModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum class Kind { Header, Explanation, Heading, Profile };
    enum Role {
        KindRole = Qt::UserRole + 1,  // int(Kind)
        ExpandedRole,
    };
    static constexpr int firstProfileRow = 3;

    explicit CompatibilityModel(QObject* parent = nullptr);

    void setProfiles(QList<CompatibilityProfile> profiles);
    const QList<CompatibilityProfile>& profiles() const { return m_profiles; }
    // The profile of a card row, or null for the other rows.
    const CompatibilityProfile* profileAt(int row) const;

    bool isExpanded(int row) const;
    void toggleExpanded(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<CompatibilityProfile> m_profiles;
    QSet<QString> m_expanded;
};


} // namespace lorvane
