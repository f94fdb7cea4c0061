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
#include <algorithm>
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

namespace {

// A person whose last event went away is no choice any more, and no longer a filter.
void dropGonePerson(TimelineFilter& filter, const QList<TimelineIndexPerson>& persons)
{
    if (filter.personId && std::ranges::none_of(persons, [&](const TimelineIndexPerson& person) { return person.id == *filter.personId; }))
        filter.personId.reset();
}

} // namespace

// Prepared off the UI thread: the light index, the selection over it with the persons to
// choose from, and the groups the filter shows.
TimelinePage::Prepared TimelinePage::prepare(AppDatabase& store, TimelineFilter filter)
{
    Prepared prepared;
    prepared.index = std::make_shared<const TimelineIndex>(store.timelineIndex());
    prepared.selection.setIndex(prepared.index.get());
    for (const int position : prepared.selection.personChoices())
        prepared.persons.append(prepared.index->persons.at(position));
    dropGonePerson(filter, prepared.persons);
    prepared.filter = filter;
    prepared.groups = timelineGroups(*prepared.index, prepared.selection.shown(filter));
    return prepared;
}

void TimelinePage::load()
{
    loadInBackground(m_shell.store(), [filter = m_filter](AppDatabase& store) { return prepare(store, filter); },
                     [this](Prepared prepared) { showPrepared(std::move(prepared)); });
}

void TimelinePage::showPrepared(Prepared prepared)
{
    m_index = std::move(prepared.index);
    m_selection = std::move(prepared.selection);
    dropGonePerson(m_filter, prepared.persons);
    m_filterCard->showState(std::move(prepared.persons), m_filter);

    const bool none = m_index->entries.isEmpty();
    m_filterCard->setVisible(!none);
    m_view->setVisible(!none);
    m_empty->setVisible(none);
    // The filter may have changed while the index was read; the groups then follow it here.
    if (m_filter == prepared.filter)
        m_model->show(m_index, std::move(prepared.groups), m_collapsed);
    else
        showEvents();
}

void TimelinePage::showEvents()
{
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
    QPointer<TimelinePage> self(this);
    if (event && editEventDialog(this, m_shell.store(), *event) && self)
        reload();
}

void TimelinePage::deleteEvent(qint64 rowId)
{
    const std::optional<Event> event = readEvent(rowId);
    QPointer<TimelinePage> self(this);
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
