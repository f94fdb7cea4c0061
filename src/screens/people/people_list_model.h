#pragma once

#include "data/people/person_row.h"

#include <QAbstractListModel>
#include <QList>

namespace lorvane {

// The persons the People page shows, one row each, as the cards present them. Texts are made
// when they are asked for, so a language switch needs only a repaint.
class PeopleListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        TitleRole = Qt::DisplayRole,
        SubtitleRole = Qt::UserRole + 1,
        AvatarTextRole,   // the initial ("•" under privacy) shown when no picture shows
        PicturePathRole,  // the picture file to try; empty under privacy or without one
        PersonIdRole,
    };

    explicit PeopleListModel(QObject* parent = nullptr);

    // Replaces every row in one reset.
    void setRows(QList<Person> rows, bool privacy);
    const QList<Person>& rows() const { return m_rows; }
    const Person& person(int row) const { return m_rows.at(row); }
    bool privacy() const { return m_privacy; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<Person> m_rows;
    bool m_privacy = false;
};

// "⛔ Kontakt beendet · " (when ended), the status or "Ohne Status", " · ", the score with one
// decimal or "Noch keine Bewertung"; localized.
QString personSubtitle(const Person& person);

} // namespace lorvane
