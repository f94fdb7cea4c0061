#pragma once

#include "data/timeline/timeline_filter.h"
#include "data/timeline/timeline_index.h"

#include <QAbstractListModel>
#include <QFrame>

class QComboBox;

namespace lorvane {

class AppDatabase;
class TimelineChip;

// The choices of the person drop-down: "Alle Personen", then every person with an event.
class TimelinePersonModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { PersonIdRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    // Replaces the choices; the same choices again change nothing.
    void setPersons(QList<TimelineIndexPerson> persons);
    // The row of a person, 0 ("Alle Personen") when none or not among the choices.
    int rowOf(const std::optional<QString>& personId) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<TimelineIndexPerson> m_persons;
};

// The filter card above the year groups: person, "Ab 1 ★", "Nach Bewertung", "Von Datum" and
// "Bis Datum". A date bound, once chosen, can be changed but not removed.
class TimelineFilterCard : public QFrame {
    Q_OBJECT

public:
    TimelineFilterCard(AppDatabase& store, QWidget* parent = nullptr);

    // Shows the choices and the filter (without reporting a change) in the current language.
    void showState(QList<TimelineIndexPerson> persons, const TimelineFilter& filter);

    QComboBox* personBox() const { return m_person; }
    TimelinePersonModel* personModel() const { return m_persons; }
    TimelineChip* ratedChip() const { return m_rated; }
    TimelineChip* sortChip() const { return m_sort; }
    TimelineChip* fromChip() const { return m_from; }
    TimelineChip* toChip() const { return m_to; }

signals:
    void filterChanged(const lorvane::TimelineFilter& filter);

private:
    void showFilter();
    void pickBound(std::optional<QDate> TimelineFilter::*bound);

    AppDatabase& m_store;
    TimelineFilter m_filter;
    TimelinePersonModel* m_persons = nullptr;
    QComboBox* m_person = nullptr;
    TimelineChip* m_rated = nullptr;
    TimelineChip* m_sort = nullptr;
    TimelineChip* m_from = nullptr;
    TimelineChip* m_to = nullptr;
};

} // namespace lorvane
