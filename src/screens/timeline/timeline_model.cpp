/*
 * Presents year groups as one flat list: a header line per group, followed by its entries unless
 * the group is collapsed. show() replaces everything in a reset, while setCollapsed() inserts or
 * removes just the rows of one group. The events themselves are read from the store on demand, in
 * batches around the requested row, and cached by rowid. event() may trigger such a read,
 * eventIfRead() never does.
 */
#include "screens/timeline/timeline_model.h"

#include "data/app_database.h"
#include "data/errors.h"

namespace lorvane {

namespace {

// Cards read around the one asked for, and how many rows the store keeps at most.
constexpr int fetchBefore = 16;
// With these two values a request for row 100 covers rows 84 to 148.
constexpr int fetchAfter = 48;
constexpr int cacheLimit = 4000;

} // namespace

TimelineModel::TimelineModel(AppDatabase& store, QObject* parent) : QAbstractListModel(parent), m_store(store) {}

// Years in the collapsed set that match no group are ignored. Both caches are emptied, so rowids
// that were not found earlier are asked for again, and the new generation number lets users of the
// model tell one showing from the next.
void TimelineModel::show(std::shared_ptr<const TimelineIndex> index, QList<TimelineGroup> groups, const QSet<QString>& collapsed)
{
    beginResetModel();
    m_index = std::move(index);
    m_groups = std::move(groups);
    m_collapsed.assign(static_cast<size_t>(m_groups.size()), false);
    for (int group = 0; group < m_groups.size(); ++group)
        m_collapsed[static_cast<size_t>(group)] = collapsed.contains(m_groups.at(group).year);
    m_events.clear();
    m_missing.clear();
    ++m_generation;
    // Needs the new groups and their collapsed flags, so it comes after both.
    rebuildLines();
    endResetModel();
}

void TimelineModel::rebuildLines()
{
    m_lines.clear();
    // Counts first so that the lines are allocated once. Groups of 3 and 2 entries with the second
    // collapsed give 2 + 3 = 5 lines.
    qsizetype total = m_groups.size();
    for (int group = 0; group < m_groups.size(); ++group) {
        if (!m_collapsed[static_cast<size_t>(group)])
            total += m_groups.at(group).entries.size();
    }
    m_lines.reserve(static_cast<size_t>(total));
    for (int group = 0; group < m_groups.size(); ++group) {
        // Entry -1 marks a header.
        m_lines.push_back({group, -1});
        if (m_collapsed[static_cast<size_t>(group)])
            continue;
        for (const int entry : m_groups.at(group).entries)
            m_lines.push_back({group, entry});
    }
}

// The binary search relies on the lines being sorted by group with the header first in each, so
// the first line found is the header.
int TimelineModel::firstRowOfGroup(int group) const
{
    const auto found = std::lower_bound(m_lines.begin(), m_lines.end(), group,
                                        [](const Line& line, int wanted) { return line.group < wanted; });
    return static_cast<int>(found - m_lines.begin());
}

void TimelineModel::setCollapsed(const QString& year, bool collapsed)
{
    for (int group = 0; group < m_groups.size(); ++group) {
        // Skips groups already in the wanted state, so repeating a call changes nothing and emits
        // no signal.
        if (m_groups.at(group).year != year || m_collapsed[static_cast<size_t>(group)] == collapsed)
            continue;
        const int header = firstRowOfGroup(group);
        const auto count = static_cast<int>(m_groups.at(group).entries.size());
        // An empty group has no rows to announce, and Qt does not accept a range whose last row
        // lies before its first.
        if (count == 0) {
            m_collapsed[static_cast<size_t>(group)] = collapsed;
        } else if (collapsed) {
            // Qt's range includes its last row, the erase below excludes its end: for a header in
            // row 4 with 2 entries, rows 5 to 6 are announced and positions 5 up to 7 erased.
            beginRemoveRows({}, header + 1, header + count);
            m_collapsed[static_cast<size_t>(group)] = true;
            m_lines.erase(m_lines.begin() + header + 1, m_lines.begin() + header + 1 + count);
            endRemoveRows();
        } else {
            beginInsertRows({}, header + 1, header + count);
            m_collapsed[static_cast<size_t>(group)] = false;
            // Must produce the same lines in the same order as rebuildLines().
            std::vector<Line> lines;
            lines.reserve(static_cast<size_t>(count));
            for (const int entry : m_groups.at(group).entries)
                lines.push_back({group, entry});
            m_lines.insert(m_lines.begin() + header + 1, lines.begin(), lines.end());
            endInsertRows();
        }
        // The header's own row does not move, since only rows below it came or went.
        const QModelIndex changed = index(header);
        emit dataChanged(changed, changed, {CollapsedRole});
        return;
    }
}

// Returns nullptr for a header, a row out of range or an event that could not be read. The pointer
// leads into the cache, so a later call that reads more can invalidate it; do not keep it.
const Event* TimelineModel::event(int row) const
{
    if (row < 0 || row >= rowCount() || line(row).entry < 0)
        return nullptr;
    const qint64 rowId = entry(row).rowId;
    auto found = m_events.constFind(rowId);
    if (found == m_events.constEnd() && !m_missing.contains(rowId)) {
        readAround(row);
        found = m_events.constFind(rowId);
    }
    return found == m_events.constEnd() ? nullptr : &*found;
}

void TimelineModel::readAround(int row) const
{
    // Checked before reading, so the cache can exceed the limit by one batch before it is emptied
    // as a whole.
    if (m_events.size() > cacheLimit) {
        m_events.clear();
        m_missing.clear();
    }
    QList<qint64> wanted;
    const int last = std::min(rowCount() - 1, row + fetchAfter);
    for (int candidate = std::max(0, row - fetchBefore); candidate <= last; ++candidate) {
        if (line(candidate).entry < 0)
            continue;
        const qint64 rowId = entry(candidate).rowId;
        if (!m_events.contains(rowId) && !m_missing.contains(rowId))
            wanted.append(rowId);
    }
    if (wanted.isEmpty())
        return;
    QHash<qint64, Event> read;
    try {
        read = m_store.eventsWithRowIds(wanted);
    } catch (const LorvaneError&) {
        // The card stays empty; the next reload shows the store as it is.
    }
    // Rowids without a result are remembered, also after a failed read where that means the whole
    // batch. Otherwise each repaint would query the store for them again.
    for (const qint64 rowId : std::as_const(wanted)) {
        auto found = read.find(rowId);
        if (found == read.end())
            m_missing.insert(rowId);
        else
            m_events.insert(rowId, std::move(*found));
    }
    // The cache is the model's own state, read lazily: telling about it changes nothing else.
    if (!read.isEmpty())
        emit const_cast<TimelineModel*>(this)->eventsRead();
}

const Event* TimelineModel::eventIfRead(int row) const
{
    if (row < 0 || row >= rowCount() || line(row).entry < 0)
        return nullptr;
    const auto found = m_events.constFind(entry(row).rowId);
    return found == m_events.constEnd() ? nullptr : &*found;
}

int TimelineModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

QVariant TimelineModel::data(const QModelIndex& index, int role) const
{
    // Also protects the unchecked accesses to lines and groups below.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Line& current = line(index.row());
    const TimelineGroup& owner = m_groups.at(current.group);
    const bool header = current.entry < 0;
    switch (role) {
    case Qt::DisplayRole:
        if (header)
            return owner.year;
        // Asking for a card's title can read a batch from the store; the other roles do not call
        // event().
        if (const Event* row = event(index.row()))
            return row->title;
        return {};
    case IsYearRole: return header;
    case YearRole: return owner.year;
    case CountRole: return static_cast<int>(owner.entries.size());
    case CollapsedRole: return isCollapsed(current.group);
    case RowIdRole: return header ? QVariant() : QVariant(entry(index.row()).rowId);
    default: return {};
    }
}

} // namespace lorvane
