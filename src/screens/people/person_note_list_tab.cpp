/*
 * Shows one person's notes as cards and runs adding, editing and deleting them, while derived
 * classes supply the dialog and the store access through virtual methods. load() reads the notes
 * into m_notes, which fills the list and is later searched by id for editing. Changes go through
 * runStoreAction, and a successful one triggers a reload, so the list is always rebuilt from
 * stored data and not patched.
 */
#include "screens/people/person_note_list_tab.h"

#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/journal_text.h"
#include "app/localization.h"
#include "app/store_action.h"
#include "data/app_database.h"
#include "screens/widgets/entry_deletion.h"

#include <QPointer>
#include <QVBoxLayout>

namespace lorvane {

namespace {

// Edit is 0 and Delete is 1; the list has to report its actions by these numbers.
enum Action { Edit, Delete };

} // namespace

PersonNoteListTab::PersonNoteListTab(AppShell& shell, const QString& personId, Texts texts, EntryStyle style, QWidget* parent)
    : Page(texts.title, texts.subtitle, Body::Fixed, parent), m_shell(shell), m_personId(personId), m_texts(std::move(texts))
{
    // The base class got its title and subtitle before the texts were moved, so from here on only
    // m_texts may be read. The notes are not read here: readNotes is pure virtual and cannot be
    // reached during construction.
    m_add = new IconTextButton(QStringLiteral("add"), m_texts.addLabel, body());
    m_add->setProperty("tonal", true);
    connect(m_add, &QPushButton::clicked, this, guarded(this, [this] { addEntry(); }));
    bodyLayout()->addWidget(m_add, 0, Qt::AlignLeft);

    // Cards are used whatever the given style says.
    style.cards = true;
    m_list = new EntryListView(std::move(style), body());
    connect(m_list, &EntryListView::actionTriggered, this, guarded(this, [this](const QString& key, int action) {
        if (action == Edit)
            editEntry(key);
        else
            deleteEntry(key);
    }));
    bodyLayout()->addWidget(m_list, 1);
    // List and notice have the same stretch; load() shows one of them at a time.
    m_empty = new Empty(m_texts.emptyIcon, m_texts.emptyText, body());
    bodyLayout()->addWidget(m_empty, 1);
}

AppDatabase& PersonNoteListTab::store() const
{
    return m_shell.store();
}

void PersonNoteListTab::load()
{
    // Set again on each load so the label follows a change of language.
    m_add->setText(localizedText(m_texts.addLabel));
    m_notes = readNotes();
    QList<EntryLine> lines;
    lines.reserve(m_notes.size());
    for (const PersonNote& note : std::as_const(m_notes))
        lines.append({note.id, note.title, note.content});
    m_list->entries()->setLines(std::move(lines));
    m_list->setVisible(!m_notes.isEmpty());
    m_empty->setVisible(m_notes.isEmpty());
}

void PersonNoteListTab::addEntry()
{
    edit(std::nullopt);
}

void PersonNoteListTab::editEntry(const QString& noteId)
{
    for (const PersonNote& note : std::as_const(m_notes)) {
        if (note.id == noteId) {
            // A copy is passed because a reload while the dialog is open would replace m_notes and
            // leave a reference to its element dangling.
            edit(PersonNote(note));
            return;
        }
    }
}

void PersonNoteListTab::edit(const std::optional<PersonNote>& existing)
{
    // The tab can be destroyed while the dialog is open, so self is tested before any member is
    // touched.
    QPointer<PersonNoteListTab> self(this);
    const std::optional<PersonNoteDraft> draft = askNote(existing);
    if (!draft || !self)
        return;
    // No id means a new entry, an existing id an update. After a failure the list stays as it is.
    if (runStoreAction(this, [&] { saveNote(existing ? std::optional<QString>(existing->id) : std::nullopt, *draft); },
                       QStringLiteral("Speichern fehlgeschlagen: ")))
        reload();
}

void PersonNoteListTab::deleteEntry(const QString& noteId)
{
    QPointer<PersonNoteListTab> self(this);
    if (!confirmEntryDeletion(this, m_texts.deleteTitle, m_texts.deleteText) || !self)
        return;
    if (runStoreAction(this, [&] { removeNote(noteId); }, QStringLiteral("Löschen fehlgeschlagen: ")))
        reload();
}

} // namespace lorvane
