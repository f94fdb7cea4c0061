#pragma once

#include "app/page.h"
#include "data/timeline/event_row.h"

#include <QList>
#include <QString>

namespace lorvane {

class AppShell;
class EntryListView;
class IconTextButton;

// The "Timeline" tab of the person detail page: the person's events, newest first, with new,
// edit and delete.
class PersonTimelineTab : public Page {
    Q_OBJECT

public:
    PersonTimelineTab(AppShell& shell, const QString& personId, QWidget* parent = nullptr);

    // What the buttons do (also for tests).
    void addEvent();
    void editEvent(const QString& eventId);
    void deleteEvent(const QString& eventId);

    EntryListView* list() const { return m_list; }
    IconTextButton* addButton() const { return m_add; }

protected:
    void load() override;

private:
    const Event* eventById(const QString& eventId) const;

    AppShell& m_shell;
    QString m_personId;
    QList<Event> m_events;
    IconTextButton* m_add = nullptr;
    EntryListView* m_list = nullptr;
    Empty* m_empty = nullptr;
};

} // namespace lorvane
