#pragma once

#include "data/goals/goal_row.h"

#include <QAbstractListModel>
#include <QList>

namespace lorvane {

// Persons to choose from (the goal dialogs' person search, the interview's person drop-down),
// in the order given. The display text is the localized label, "⛔ " in front for an ended
// contact.
class PersonChoiceModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        PersonIdRole = Qt::UserRole + 1,
        StatusTextRole,    // the localized status name, or "Ohne Status"
        ContactEndedRole,
    };

    explicit PersonChoiceModel(QObject* parent = nullptr);

    void setPersons(QList<LorvanePersonChoice> persons);
    const QList<LorvanePersonChoice>& persons() const { return m_persons; }
    // The row of the person with this id, or -1.
    int rowOf(const QString& personId) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<LorvanePersonChoice> m_persons;
};

// "⛔ " + the localized label for an ended contact, else the localized label.
QString personChoiceText(const LorvanePersonChoice& person);

} // namespace lorvane
