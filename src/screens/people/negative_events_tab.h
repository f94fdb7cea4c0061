#pragma once

#include "screens/people/person_note_list_tab.h"

namespace lorvane {

// The "Negative Ereignisse" tab of the person detail page. While negative events are switched
// off the store answers with no entries, so the tab shows its empty state; the detail page
// shows the tab only while they are on.
class NegativeEventsTab : public PersonNoteListTab {
    Q_OBJECT

public:
    NegativeEventsTab(AppShell& shell, const QString& personId, QWidget* parent = nullptr);

protected:
    QList<PersonNote> readNotes() override;
    std::optional<PersonNoteDraft> askNote(const std::optional<PersonNote>& existing) override;
    void saveNote(const std::optional<QString>& id, const PersonNoteDraft& draft) override;
    void removeNote(const QString& id) override;
};

} // namespace lorvane
