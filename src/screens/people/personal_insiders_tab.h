#pragma once

#include "screens/people/person_note_list_tab.h"

namespace lorvane {

// The "Persönliche Insider" tab of the person detail page: an information card, then the
// person's insiders with new, edit and delete.
class PersonalInsidersTab : public PersonNoteListTab {
    Q_OBJECT

public:
    PersonalInsidersTab(AppShell& shell, const QString& personId, QWidget* parent = nullptr);

protected:
    QList<PersonNote> readNotes() override;
    std::optional<PersonNoteDraft> askNote(const std::optional<PersonNote>& existing) override;
    void saveNote(const std::optional<QString>& id, const PersonNoteDraft& draft) override;
    void removeNote(const QString& id) override;
};

} // namespace lorvane
