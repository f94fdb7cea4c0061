/*
 * Joins a filter card, a list grouped by year and an empty notice into one page over the store.
 * load() reads a new index, gives it to the selection and refreshes the filter card; showEvents()
 * then turns the filtered positions into year groups for the model. A changed filter repeats only
 * that last step, and collapsing a year goes straight to the model. Editing and deleting fetch the
 * event again by rowid and call reload() when the dialog reports success.
 */
#include "screens/timeline/timeline_page.h"

#include "app/app_shell.h"
#include "app/store_action.h"
#include "data/app_database.h"
#include "screens/timeline/event_dialogs.h"
#include "screens/timeline/timeline_detail_page.h"
#include "screens/timeline/timeline_filter_card.h"
#include "screens/timeline/timeline_model.h"
#include "screens/timeline/timeline_view.h"

#include <QPointer>
#include <QVBoxLayout>

namespace lorvane {

TimelinePage::TimelinePage(AppShell& shell)
    : Page(QStringLiteral("Timeline"), QStringLiteral("Deine Begegnungen und besonderen Momente – nach Jahren sortiert.")),
      m_shell(shell)
{
    setObjectName(QStringLiteral("TimelinePage"));
    m_filterCard = new TimelineFilterCard(shell.store(), body());
    bodyLayout()->addWidget(m_filterCard);
    connect(m_filterCard, &TimelineFilterCard::filterChanged, this, &TimelinePage::setFilter);

    m_model = new TimelineModel(shell.store(), this);
    m_view = new TimelineView(shell.store(), body());
    m_view->setModel(m_model);
    bodyLayout()->addWidget(m_view, 1);
    connect(m_view, &TimelineView::yearClicked, this, &TimelinePage::toggleYear);
    connect(m_view, &TimelineView::editRequested, this, guarded(this, [this](qint64 rowId) { editEvent(rowId); }));
    connect(m_view, &TimelineView::deleteRequested, this, guarded(this, [this](qint64 rowId) { deleteEvent(rowId); }));
    connect(m_view, &TimelineView::openRequested, this, guarded(this, [this](qint64 rowId) { openEvent(rowId); }));

    m_empty = new Empty(QStringLiteral("timeline"), QStringLiteral("Noch keine Ereignisse vorhanden."), body());
    bodyLayout()->addWidget(m_empty, 1);
    m_empty->hide();
}

void TimelinePage::load()
{
    // The selection keeps a bare pointer, so m_index must own the index for as long as the
    // selection is used. Nothing may call the selection between this assignment and setIndex(), as
    // the old index may be gone by then.
    m_index = std::make_shared<const TimelineIndex>(m_shell.store().timelineIndex());
    m_selection.setIndex(m_index.get());
    QList<TimelineIndexPerson> persons;
    bool chosenStays = false;
    for (const int position : m_selection.personChoices()) {
        persons.append(m_index->persons.at(position));
        chosenStays = chosenStays || (m_filter.personId && persons.last().id == *m_filter.personId);
    }
    // A person whose last event went away is no choice any more, and no longer a filter.
    if (!chosenStays)
        m_filter.personId.reset();
    m_filterCard->showState(std::move(persons), m_filter);

    const bool none = m_index->entries.isEmpty();
    m_filterCard->setVisible(!none);
    m_view->setVisible(!none);
    m_empty->setVisible(none);
    // Runs for an empty index too, so the model drops the rows of the previous one.
    showEvents();
}

void TimelinePage::showEvents()
{
    // A filter set before the first load() is only stored; load() applies it later.
    if (!m_index)
        return;
    const QList<int> shown = m_selection.shown(m_filter);
    m_model->show(m_index, timelineGroups(*m_index, shown), m_collapsed);
}

void TimelinePage::setFilter(const TimelineFilter& filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    showEvents();
}

void TimelinePage::toggleYear(const QString& year)
{
    // The set outlives the model's rows: showEvents() passes it on, so a year stays collapsed when
    // the filter changes.
    const bool collapse = !m_collapsed.contains(year);
    if (collapse)
        m_collapsed.insert(year);
    else
        m_collapsed.remove(year);
    m_model->setCollapsed(year, collapse);
}

std::optional<Event> TimelinePage::readEvent(qint64 rowId)
{
    const QHash<qint64, Event> rows = m_shell.store().eventsWithRowIds({rowId});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.begin().value();
}

void TimelinePage::editEvent(qint64 rowId)
{
    const std::optional<Event> event = readEvent(rowId);
    // The page can be destroyed while the dialog is open. The condition tests self last, after the
    // dialog has returned, and only then touches the page.
    QPointer<TimelinePage> self(this);
    if (event && editEventDialog(this, m_shell.store(), *event) && self)
        reload();
}

void TimelinePage::deleteEvent(qint64 rowId)
{
    const std::optional<Event> event = readEvent(rowId);
    QPointer<TimelinePage> self(this);
    // The rowid only finds the row; the deletion itself goes by the event's id.
    if (event &&
        deleteEventAfterConfirmation(this, m_shell.store(), event->id, QStringLiteral("Der Timeline-Eintrag wird dauerhaft entfernt.")) &&
        self)
        reload();
}

void TimelinePage::openEvent(qint64 rowId)
{
    if (const std::optional<Event> event = readEvent(rowId))
        m_shell.openPage(new TimelineDetailPage(*event));
}

} // namespace lorvane
