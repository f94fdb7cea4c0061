// Negative events and personal insiders: two tables of private notes with the same shape.
#include "data/app_database.h"

#include "data/errors.h"
#include "data/rewards/reward_actions.h"
#include "data/sql.h"
#include "data/values/typed_values.h"

namespace lorvane {

namespace {

// A table name cannot be bound as an SQL parameter, so these are inserted into the statement text
// with arg(), while the values go through placeholders.
const QString negativeEventsTable = QStringLiteral("negative_events");
const QString insidersTable = QStringLiteral("personal_insiders");

} // namespace

// table is always one of the two constants above, never outside text.
QList<PersonNote> AppDatabase::_personNotes(const QString& table, const QString& personId)
{
    using values::text;
    // Within the same instant the later save (a replace gets a new rowid) is the newer one.
    QSqlQuery query = sql::exec(db(), QStringLiteral(
        "SELECT id, person_id, title, content, created_at, updated_at FROM %1"
        " WHERE person_id = ? ORDER BY updated_at DESC, rowid DESC").arg(table), {personId});
    QList<PersonNote> notes;
    while (query.next()) {
        notes.append({text(query.value(0)), text(query.value(1)), text(query.value(2)), text(query.value(3)),
                      text(query.value(4)), text(query.value(5))});
    }
    return notes;
}

// Shared by both kinds of note. Whether id is set decides between adding and editing, and the
// caller supplies the reward action for each case. The returned id is how a caller learns the one
// made for a new note.
QString AppDatabase::_savePersonNote(const QString& table, const std::optional<QString>& id, const QString& personId,
                                     const QString& title, const QString& content, const QString& addedAction,
                                     const QString& editedAction)
{
    // Trimmed before the check, so a title of only spaces is refused, and the text is stored
    // without outer whitespace. The throw comes before anything is written, rewarded or notified.
    const QString trimmedTitle = title.trimmed();
    const QString trimmedContent = content.trimmed();
    if (trimmedTitle.isEmpty() || trimmedContent.isEmpty())
        throw ArgumentError(QStringLiteral("A note needs a title and a content."));
    const QString noteId = id.value_or(newId());
    const QString now = nowText();
    // Replace: an edit rewrites the whole row under the same id, creation time included.
    sql::exec(db(), QStringLiteral(
        "INSERT OR REPLACE INTO %1 (id, person_id, title, content, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?)")
        .arg(table), {noteId, personId, trimmedTitle, trimmedContent, now, now});
    // The action depends on id being passed, not on a row having existed: an unknown id inserts a
    // row and still counts as an edit. The notification comes after both the note and the reward.
    _reward(db(), id ? editedAction : addedAction);
    notifyChanged();
    return noteId;
}

// An id without a row deletes nothing, yet the change is still notified.
void AppDatabase::_deletePersonNote(const QString& table, const QString& id)
{
    sql::exec(db(), QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(table), {id});
    notifyChanged();
}

// With the setting off the list is empty, but the stored rows stay and show up again once it is
// on. Saving and deleting do not check the setting.
QList<NegativeEvent> AppDatabase::negativeEventsForPerson(const QString& personId)
{
    if (!settingIsOn(QStringLiteral("negative_events_enabled")))
        return {};
    return _personNotes(negativeEventsTable, personId);
}

QString AppDatabase::saveNegativeEvent(const std::optional<QString>& id, const QString& personId, const QString& title,
                                       const QString& content)
{
    return _savePersonNote(negativeEventsTable, id, personId, title, content, rewardAction::negativeEventAdded,
                           rewardAction::negativeEventEdited);
}

void AppDatabase::deleteNegativeEvent(const QString& id)
{
    _deletePersonNote(negativeEventsTable, id);
}

// Unlike negative events, these are read without asking a setting.
QList<PersonalInsider> AppDatabase::personalInsidersForPerson(const QString& personId)
{
    return _personNotes(insidersTable, personId);
}

QString AppDatabase::savePersonalInsider(const std::optional<QString>& id, const QString& personId, const QString& title,
                                         const QString& content)
{
    return _savePersonNote(insidersTable, id, personId, title, content, rewardAction::insiderAdded,
                           rewardAction::insiderEdited);
}

void AppDatabase::deletePersonalInsider(const QString& id)
{
    _deletePersonNote(insidersTable, id);
}

} // namespace lorvane
