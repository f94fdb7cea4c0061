#pragma once

#include "data/timeline/event_row.h"
#include "data/timeline/timeline_index.h"
#include "screens/timeline/timeline_selection.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSet>
#include <memory>
#include <vector>

namespace lorvane {

class AppDatabase;

// The timeline page's list: a header row per year group followed, unless the year is collapsed,
// by one row per event of the group. It holds the light index; an event's texts are read from
// the store when its card is first shown, a few cards around it at a time.
class TimelineModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        IsYearRole = Qt::UserRole + 1,  // bool: a year header
        YearRole,                       // the group's year text
        CountRole,                      // the group's number of events
        CollapsedRole,                  // bool: the group is collapsed
        RowIdRole,                      // an event row's rowid
    };

    // One row: the group and, for an event row, the position of its entry in the index.
    struct Line {
        int group = 0;
        int entry = -1;  // -1 for the year header
    };

    explicit TimelineModel(AppDatabase& store, QObject* parent = nullptr);

    // Shows the groups of the given index, those in collapsed without their events.
    void show(std::shared_ptr<const TimelineIndex> index, QList<TimelineGroup> groups, const QSet<QString>& collapsed);
    // Collapses or expands one year: its event rows go or come back.
    void setCollapsed(const QString& year, bool collapsed);

    const Line& line(int row) const { return m_lines.at(static_cast<size_t>(row)); }
    const TimelineGroup& group(int group) const { return m_groups.at(group); }
    bool isCollapsed(int group) const { return m_collapsed.at(static_cast<size_t>(group)); }
    const TimelineEntry& entry(int row) const { return m_index->entries.at(line(row).entry); }
    const TimelineIndexPerson& person(int row) const { return m_index->persons.at(entry(row).person); }
    // The full row of an event row, read on first use; null when it no longer exists.
    const Event* event(int row) const;
    // The same when it has been read already, without reading it; null otherwise.
    const Event* eventIfRead(int row) const;
    // Reads the events of the rows around this one that are not read yet.
    void readAround(int row) const;
    // Changes whenever show() gives the model new rows.
    int generation() const { return m_generation; }

signals:
    // Texts of events were read (cards whose height was estimated until now).
    void eventsRead();

public:

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void rebuildLines();
    int firstRowOfGroup(int group) const;

    AppDatabase& m_store;
    std::shared_ptr<const TimelineIndex> m_index;
    QList<TimelineGroup> m_groups;
    std::vector<bool> m_collapsed;
    std::vector<Line> m_lines;
    int m_generation = 0;
    mutable QHash<qint64, Event> m_events;
    mutable QSet<qint64> m_missing;
};

} // namespace lorvane
