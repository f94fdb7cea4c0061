#pragma once

#include "app/page.h"
#include "data/timeline/timeline_filter.h"
#include "data/timeline/timeline_index.h"
#include "screens/timeline/timeline_selection.h"

#include <QSet>
#include <memory>

namespace lorvane {

class AppShell;
class TimelineFilterCard;
class TimelineModel;
class TimelineView;

// The "Timeline" destination: every event of every person in year sections, with the filter
// card above them. Filters, sort and collapsed years live as long as the page.
class TimelinePage : public Page {
    Q_OBJECT

public:
    explicit TimelinePage(AppShell& shell);

    const TimelineFilter& filter() const { return m_filter; }
    void setFilter(const TimelineFilter& filter);
    const QSet<QString>& collapsedYears() const { return m_collapsed; }
    void toggleYear(const QString& year);

    // The card actions (also for tests), by the event's rowid.
    void editEvent(qint64 rowId);
    void deleteEvent(qint64 rowId);
    void openEvent(qint64 rowId);

    TimelineModel* model() const { return m_model; }
    TimelineView* view() const { return m_view; }
    TimelineFilterCard* filterCard() const { return m_filterCard; }
    Empty* empty() const { return m_empty; }

protected:
    void load() override;

private:
    struct Prepared {
        std::shared_ptr<const TimelineIndex> index;
        TimelineSelection selection;
        QList<TimelineIndexPerson> persons;
        TimelineFilter filter;
        QList<TimelineGroup> groups;
    };
    static Prepared prepare(AppDatabase& store, TimelineFilter filter);
    void showPrepared(Prepared prepared);
    void showEvents();
    std::optional<Event> readEvent(qint64 rowId);

    AppShell& m_shell;
    TimelineFilter m_filter;
    QSet<QString> m_collapsed;
    std::shared_ptr<const TimelineIndex> m_index;
    TimelineSelection m_selection;
    TimelineFilterCard* m_filterCard = nullptr;
    TimelineModel* m_model = nullptr;
    TimelineView* m_view = nullptr;
    Empty* m_empty = nullptr;
};

} // namespace lorvane
