/*
 * Lists the deleted persons and lets each be restored or removed for good. load() reads the store
 * and gives every line its person's id as key; a button click brings that key back with an action
 * number, which selects restore() or purge(). Both change the store through runStoreAction() and
 * then reload, so the list is rebuilt from the store and never edited in place.
 */
#include "screens/people/trash_page.h"

#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/journal_text.h"
#include "app/localization.h"
#include "app/store_action.h"
#include "data/app_database.h"
#include "data/clock.h"
#include "screens/widgets/entry_list.h"

#include <QPointer>
#include <QVBoxLayout>

namespace lorvane {

namespace {

// The values are positions: they must follow the order of the two actions given to m_list in the
// constructor, Restore 0 and Purge 1.
enum Action { Restore, Purge };

bool confirmPurge(QWidget* parent)
{
    const auto answer = showDialog(parent, [](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("PurgeDialog"));
        dialog.setFixedWidth(440);
        dialog.setHeading(QStringLiteral("Endgültig löschen?"));
        dialog.addText(QStringLiteral("Dieses Profil und seine Daten können danach nicht wiederhergestellt werden."));
        dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.reject(); });
        dialog.addConfirmButton(QStringLiteral("Endgültig löschen"), [&dialog] { dialog.finish(true); });
    });
    // Only whether there is an answer counts, not the value passed to finish().
    return answer.has_value();
}

} // namespace

TrashPage::TrashPage(AppShell& shell)
    : Page(QStringLiteral("Papierkorb"), QStringLiteral("Gelöschte Profile wiederherstellen oder endgültig entfernen.")),
      m_shell(shell)
{
    setObjectName(QStringLiteral("TrashPage"));
    m_list = new EntryListView({QStringLiteral("person_off"), QColor(), false, 1,
                                {{QStringLiteral("restore"), QStringLiteral("Wiederherstellen")},
                                 {QStringLiteral("delete_forever"), QStringLiteral("Endgültig löschen")}}},
                               body());
    // Everything except Restore ends in purge(), so a third button needs a branch of its own here.
    connect(m_list, &EntryListView::actionTriggered, this, guarded(this, [this](const QString& key, int action) {
        if (action == Restore)
            restore(key);
        else
            purge(key);
    }));
    bodyLayout()->addWidget(m_list, 1);
    m_empty = new Empty(QStringLiteral("cleaning_services"), QStringLiteral("Der Papierkorb ist leer."), body());
    bodyLayout()->addWidget(m_empty, 1);
}

void TrashPage::load()
{
    const QList<Person> persons = m_shell.store().trash();
    QList<EntryLine> lines;
    lines.reserve(persons.size());
    for (const Person& person : persons) {
        // The id becomes the key that restore() and purge() receive. A missing deletion time is
        // passed on as an empty string.
        lines.append({person.id, shownPersonLabel(person),
                      localizedText(QStringLiteral("Gelöscht: ") + datePart(person.deletedAt.value_or(QString())))});
    }
    m_list->entries()->setLines(std::move(lines));
    // Asks persons, because lines has been moved from. Exactly one of the list and the empty
    // notice is left visible.
    m_list->setVisible(!persons.isEmpty());
    m_empty->setVisible(persons.isEmpty());
}

void TrashPage::restore(const QString& personId)
{
    runStoreAction(this, [&] { m_shell.store().restorePerson(personId); }, QStringLiteral("Wiederherstellen fehlgeschlagen: "));
    reload();
}

void TrashPage::purge(const QString& personId)
{
    // The page may be destroyed while the question is open. self is tested after confirmPurge()
    // returns and before any member is used.
    QPointer<TrashPage> self(this);
    if (!confirmPurge(this) || !self)
        return;
    runStoreAction(this, [&] { m_shell.store().purgePerson(personId); }, QStringLiteral("Löschen fehlgeschlagen: "));
    reload();
}

void openTrashPage(AppShell& shell)
{
    shell.openPage(new TrashPage(shell));
}

} // namespace lorvane
