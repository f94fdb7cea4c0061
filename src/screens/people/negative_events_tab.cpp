/*
 * Feeds a general note-list tab with one person's negative events. The constructor hands the base
 * class its texts, icons and colour, and the overrides supply what differs by kind of note:
 * reading, asking, saving and deleting. The base class decides when each step runs, and nothing is
 * cached here, so each read goes to the store.
 */
#include "screens/people/negative_events_tab.h"

#include "data/app_database.h"

namespace lorvane {

namespace {

// Material orange: the warning colour of negative events.
const QColor warningOrange(0xFF, 0x98, 0x00);

} // namespace

NegativeEventsTab::NegativeEventsTab(AppShell& shell, const QString& personId, QWidget* parent)
    : PersonNoteListTab(shell, personId,
                        {QStringLiteral("Negative Ereignisse"),
                         QStringLiteral("Private Dokumentation; sie fließt als Warnsignal in die Analyse ein."),
                         QStringLiteral("Eintrag hinzufügen"), QStringLiteral("shield"),
                         QStringLiteral("Noch keine negativen Ereignisse hinterlegt."), QStringLiteral("Eintrag löschen?"),
                         QStringLiteral("Dieser Eintrag wird dauerhaft entfernt.")},
                        {QStringLiteral("warning"), warningOrange, true, 0,
                         {{QStringLiteral("edit"), QString()}, {QStringLiteral("delete"), QString()}}},
                        parent)
{
    setObjectName(QStringLiteral("NegativeEventsTab"));
}

QList<PersonNote> NegativeEventsTab::readNotes()
{
    return store().negativeEventsForPerson(personId());
}

std::optional<PersonNoteDraft> NegativeEventsTab::askNote(const std::optional<PersonNote>& existing)
{
    return negativeEventDialog(this, existing);
}

// The person comes from the tab and not from the draft, which carries title and content. An id
// without a value is passed on unchanged.
void NegativeEventsTab::saveNote(const std::optional<QString>& id, const PersonNoteDraft& draft)
{
    store().saveNegativeEvent(id, personId(), draft.title, draft.content);
}

void NegativeEventsTab::removeNote(const QString& id)
{
    store().deleteNegativeEvent(id);
}

} // namespace lorvane
