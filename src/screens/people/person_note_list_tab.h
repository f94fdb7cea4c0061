#pragma once

#include "app/page.h"
#include "data/people/person_note_row.h"
#include "screens/widgets/entry_list.h"
#include "screens/people/person_note_dialogs.h"

#include <QList>
#include <QString>

namespace lorvane {

class AppShell;
class AppDatabase;
class IconTextButton;

// What the negative events tab and the personal insiders tab share: a button for a new entry,
// the person's entries as cards with edit and delete, and the empty-state notice.
class PersonNoteListTab : public Page {
    Q_OBJECT

public:
    // What tells the two kinds apart.
    struct Texts {
        QString title;
        QString subtitle;
        QString addLabel;
        QString emptyIcon;
        QString emptyText;
        QString deleteTitle;
        QString deleteText;
    };

    // The buttons' work (also for tests).
    void addEntry();
    void editEntry(const QString& noteId);
    void deleteEntry(const QString& noteId);

    EntryListView* list() const { return m_list; }
    IconTextButton* addButton() const { return m_add; }

protected:
    PersonNoteListTab(AppShell& shell, const QString& personId, Texts texts, EntryStyle style, QWidget* parent);

    AppDatabase& store() const;
    const QString& personId() const { return m_personId; }

    virtual QList<PersonNote> readNotes() = 0;
    virtual std::optional<PersonNoteDraft> askNote(const std::optional<PersonNote>& existing) = 0;
    virtual void saveNote(const std::optional<QString>& id, const PersonNoteDraft& draft) = 0;
    virtual void removeNote(const QString& id) = 0;

    void load() override;

private:
    void edit(const std::optional<PersonNote>& existing);

    AppShell& m_shell;
    QString m_personId;
    Texts m_texts;
    QList<PersonNote> m_notes;
    IconTextButton* m_add = nullptr;
    EntryListView* m_list = nullptr;
    Empty* m_empty = nullptr;
};

} // namespace lorvane
