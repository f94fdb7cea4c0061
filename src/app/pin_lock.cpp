/*
 * Keeps an optional PIN lock in two settings of the store and runs the dialogs that open, set and
 * remove it. The PIN itself is not written: AppSecurity::derive turns it and a salt into a key,
 * and salt and key go to the store as encoded text. A check derives a key from the typed PIN with
 * the stored salt and compares it with the stored key. The dialogs that take a PIN pass it to
 * deriveInDialog, which works in the background; its callback then finishes the dialog or shows an
 * error, and the function that opened the dialog acts on the answer.
 */
#include "app/pin_lock.h"

#include "app/dialogs.h"
#include "app/localization.h"
#include "app/notices.h"
#include "app/store_action.h"
#include "core/app_security.h"
#include "data/app_database.h"
#include "data/errors.h"

#include <QFutureWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <chrono>

namespace lorvane {

namespace {

// An existing lock is found under these two names. With either one changed, readPinLock would miss
// the stored value and report no lock at all.
const QString saltKey = QStringLiteral("pin_salt");
const QString hashKey = QStringLiteral("pin_hash");
const QString wrongPin = QStringLiteral("PIN ist nicht korrekt.");
const QString damagedLock = QStringLiteral("Die gespeicherte PIN-Sperre ist beschädigt und kann nicht geprüft werden.");
const QString pinNotSaved = QStringLiteral("PIN konnte nicht gespeichert werden: ");
// Counted in QString characters, so "123" is refused and "1234" passes. The number also stands in
// two German texts of configurePin, the field label and the error message, which have to change
// with it.
constexpr int minimumPinLength = 4;

// A labelled, masked PIN field with room for an error text below it.
struct PinField {
    // error stays null when the field was built without room for an error text; such a field must
    // not be given to showFieldError.
    QLineEdit* edit = nullptr;
    QLabel* error = nullptr;
};

PinField addPinField(AppDialog& dialog, const QString& germanLabel, bool withError)
{
    // Caption, field and error text sit closer to each other than to the rest of the dialog.
    auto* group = new QVBoxLayout;
    group->setSpacing(6);
    auto* caption = new QLabel(localizedText(germanLabel), &dialog);
    caption->setProperty("textStyle", QStringLiteral("caption"));
    caption->setProperty("muted", true);
    group->addWidget(caption);
    PinField field;
    field.edit = new QLineEdit(&dialog);
    field.edit->setEchoMode(QLineEdit::Password);
    // The hints steer on-screen keyboards and input methods but do not validate: letters typed on
    // a keyboard still reach the PIN, and the dialogs accept them.
    field.edit->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    field.edit->setAccessibleName(caption->text());
    group->addWidget(field.edit);
    if (withError) {
        field.error = new QLabel(&dialog);
        field.error->setProperty("error", true);
        field.error->setWordWrap(true);
        field.error->hide();
        group->addWidget(field.error);
    }
    dialog.contentLayout()->addLayout(group);
    return field;
}

// Needs a field built with withError, since the label is used unchecked. An empty text hides the
// label again, which is how configurePin clears an earlier error.
void showFieldError(const PinField& field, const QString& german)
{
    field.error->setText(localizedText(german));
    field.error->setVisible(!german.isEmpty());
}

// Runs the derivation off the UI thread while the dialog waits with its inputs disabled; then
// hands the key (or nothing, when the derivation failed) to done on the UI thread.
void deriveInDialog(AppDialog& dialog, const QString& pin, const QByteArray& salt,
                    const std::function<void(std::optional<QByteArray>)>& done)
{
    // Locked inputs keep the PIN from changing and a second confirmation from starting another
    // derivation. Other buttons, such as "Abbrechen", are left enabled.
    for (QWidget* input : dialog.findChildren<QLineEdit*>())
        input->setEnabled(false);
    if (auto* confirm = dialog.confirmButton())
        confirm->setEnabled(false);
    // The dialog is both the watcher's parent and the context of the connection, so if the dialog
    // is destroyed first, the callback never runs on a dead dialog.
    auto* watcher = new QFutureWatcher<QByteArray>(&dialog);
    QObject::connect(watcher, &QFutureWatcher<QByteArray>::finished, &dialog, [watcher, &dialog, done] {
        // Deletion is deferred to the event loop because the watcher is still emitting its signal
        // here and its result is read below.
        watcher->deleteLater();
        // The inputs come back before done runs: done may set the focus to a field, which a
        // disabled widget cannot take.
        for (QWidget* input : dialog.findChildren<QLineEdit*>())
            input->setEnabled(true);
        if (auto* confirm = dialog.confirmButton())
            confirm->setEnabled(true);
        std::optional<QByteArray> key;
        try {
            // result() rethrows an exception stored in the future, so a failed derivation surfaces
            // here and leaves key empty.
            key = watcher->result();
        } catch (const std::exception&) {
            // The derivation failed: done hears of it as no key.
        }
        runStoreAction(&dialog, [&] { done(key); });
    });
    // Set after the connection, so that even a derivation that ends at once is still reported
    // through finished.
    watcher->setFuture(AppSecurity::derive(pin, salt));
}

// Offers nothing but the way out. The dialog's answer is ignored, so the result is false however
// it is closed.
bool unlockDamaged(QWidget* parent)
{
    showDialog(
        parent,
        [](AppDialog& dialog) {
            dialog.setObjectName(QStringLiteral("PinUnlockDamaged"));
            dialog.setFixedWidth(440);
            dialog.setHeading(QStringLiteral("Lorvane entsperren"), QStringLiteral("lock"));
            dialog.addText(damagedLock + QStringLiteral(" ") + QStringLiteral("Lorvane bleibt gesperrt."));
            dialog.addButton(QStringLiteral("Beenden"), [&dialog] { dialog.reject(); });
        },
        false);
    return false;
}

} // namespace

PinLock readPinLock(AppDatabase& store)
{
    const auto saltText = store.setting(saltKey);
    const auto hashText = store.setting(hashKey);
    PinLock lock;
    // A single missing value already counts as no lock; damage is reported just for values that
    // are present but unusable.
    if (!saltText || !hashText)
        return lock;
    const auto salt = AppSecurity::decode(*saltText);
    const auto key = AppSecurity::decode(*hashText);
    // The key length is checked besides the decoding: a key one byte short may decode well and
    // still be Damaged. salt and key stay empty in that case, so callers must look at state before
    // using them.
    if (!salt || !key || key->size() != AppSecurity::keyLength) {
        lock.state = PinLock::State::Damaged;
        return lock;
    }
    lock.state = PinLock::State::Active;
    lock.salt = *salt;
    lock.key = *key;
    return lock;
}

void savePinLock(AppDatabase& store, const QByteArray& salt, const QByteArray& key)
{
    store.writeSettings({{saltKey, AppSecurity::encode(salt)}, {hashKey, AppSecurity::encode(key)}});
}

void removePinLock(AppDatabase& store)
{
    // An empty optional in place of a text asks for the setting to be removed, after which
    // readPinLock reports None.
    store.writeSettings({{hashKey, std::nullopt}, {saltKey, std::nullopt}});
}

bool unlockIfNeeded(QWidget* parent, AppDatabase& store)
{
    const PinLock lock = readPinLock(store);
    if (lock.state == PinLock::State::None)
        return true;
    if (lock.state == PinLock::State::Damaged)
        return unlockDamaged(parent);

    // The callbacks hold lock by reference, which works because showDialog returns after the
    // dialog has ended. A wrong PIN leaves the dialog open, so an answer exists just when the key
    // matched.
    const auto answer = showDialog(
        parent,
        [&lock](AppDialog& dialog) {
            dialog.setObjectName(QStringLiteral("PinUnlock"));
            dialog.setFixedWidth(400);
            dialog.setHeading(QStringLiteral("Lorvane entsperren"), QStringLiteral("lock"));
            dialog.addText(QStringLiteral("Gib deine lokale PIN ein."));
            const PinField field = addPinField(dialog, QStringLiteral("PIN"), true);
            dialog.addConfirmButton(QStringLiteral("Entsperren"), [&dialog, &lock, field] {
                deriveInDialog(dialog, field.edit->text(), lock.salt, [&dialog, &lock, field](std::optional<QByteArray> key) {
                    // key is tested first because it is empty after a failed derivation; that case
                    // gets the same message as a wrong PIN.
                    if (key && AppSecurity::sameKey(*key, lock.key)) {
                        dialog.finish(true);
                        return;
                    }
                    showFieldError(field, wrongPin);
                    field.edit->setFocus();
                    field.edit->selectAll();
                });
            });
            field.edit->setFocus();
        },
        false);
    return answer.has_value();
}

void configurePin(QWidget* context, AppDatabase& store)
{
    // The dialog runs an event loop in which the context widget may be deleted; the guard then
    // turns null and the notice is skipped.
    QPointer<QWidget> guard(context);
    const auto answer = showDialog(context, [&store](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("PinConfigure"));
        dialog.setFixedWidth(420);
        dialog.setHeading(QStringLiteral("PIN-Sperre einrichten"));
        dialog.addText(QStringLiteral("Die PIN wird niemals im Klartext gespeichert."));
        const PinField first = addPinField(dialog, QStringLiteral("PIN (mindestens 4 Zeichen)"), true);
        const PinField second = addPinField(dialog, QStringLiteral("PIN wiederholen"), false);
        dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.reject(); });
        dialog.addConfirmButton(QStringLiteral("PIN speichern"), [&dialog, &store, first, second] {
            const QString pin = first.edit->text();
            if (pin.size() < minimumPinLength || pin != second.edit->text()) {
                showFieldError(first, QStringLiteral("PINs müssen übereinstimmen und mindestens 4 Zeichen haben."));
                return;
            }
            showFieldError(first, QString());
            QByteArray salt;
            try {
                // Each save draws its own salt rather than reusing the stored one, so the new key
                // does not depend on the old lock.
                salt = AppSecurity::randomSalt();
            } catch (const LorvaneError& error) {
                showFieldError(first, error.message());
                return;
            }
            // salt and first are copied because the click handler has returned by the time the
            // derivation ends.
            deriveInDialog(dialog, pin, salt, [&dialog, &store, salt, first](std::optional<QByteArray> key) {
                if (!key) {
                    showFieldError(first, QStringLiteral("Die PIN konnte nicht verarbeitet werden."));
                    return;
                }
                // A failed write keeps the dialog open and the old lock in force.
                if (runStoreAction(&dialog, [&] { savePinLock(store, salt, *key); }, pinNotSaved))
                    dialog.finish(true);
            });
        });
        first.edit->setFocus();
    });
    if (answer && guard)
        showNotice(guard, QStringLiteral("PIN-Sperre ist aktiviert."), {std::chrono::seconds(4), {}, {}});
}

void disablePin(QWidget* context, AppDatabase& store)
{
    QPointer<QWidget> guard(context);
    const PinLock lock = readPinLock(store);
    if (lock.state == PinLock::State::None) {
        showNotice(context, QStringLiteral("Keine PIN-Sperre eingerichtet."));
        return;
    }
    if (lock.state == PinLock::State::Damaged) {
        showNotice(context, damagedLock);
        return;
    }
    const auto answer = showDialog(context, [&lock](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("PinDisable"));
        dialog.setFixedWidth(420);
        dialog.setHeading(QStringLiteral("PIN-Sperre deaktivieren"));
        const PinField field = addPinField(dialog, QStringLiteral("Aktuelle PIN"), false);
        dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.reject(); });
        dialog.addConfirmButton(QStringLiteral("Deaktivieren"), [&dialog, &lock, field] {
            deriveInDialog(dialog, field.edit->text(), lock.salt, [&dialog, &lock](std::optional<QByteArray> key) {
                // Unlike unlocking, a wrong PIN closes this dialog too. The answer has three
                // outcomes: true for a match, false for a wrong PIN or a failed derivation, and
                // none when the dialog was cancelled.
                dialog.finish(key && AppSecurity::sameKey(*key, lock.key));
            });
        });
        field.edit->setFocus();
    });
    // Cancelling ends without a notice; a false answer is told apart from it below.
    if (!answer || !guard)
        return;
    if (!answer->toBool()) {
        showNotice(guard, wrongPin);
        return;
    }
    if (runStoreAction(guard, [&store] { removePinLock(store); }, QStringLiteral("PIN-Sperre konnte nicht deaktiviert werden: ")))
        showNotice(guard, QStringLiteral("PIN-Sperre deaktiviert."));
}

} // namespace lorvane
