#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

namespace lorvane {

class AppDatabase;

// The PIN lock as stored: in force exactly when both pin_salt and pin_hash are present.
// Values that are not the URL-safe Base64 the program writes (or a key of the wrong length)
// make the lock damaged: it stays in force and no PIN opens it.
struct PinLock {
    enum class State { None, Active, Damaged };
    State state = State::None;
    QByteArray salt;
    QByteArray key;
};

PinLock readPinLock(AppDatabase& store);
// Stores a new lock: salt and key in one transaction, so a failed write leaves the old lock.
void savePinLock(AppDatabase& store, const QByteArray& salt, const QByteArray& key);
// Deletes pin_hash and pin_salt in one transaction.
void removePinLock(AppDatabase& store);

// The start task: asks for the PIN until it is right. True when the journal is open (also when
// there is no lock); false when the user closed the dialog or the lock is damaged - the program
// must then end.
bool unlockIfNeeded(QWidget* parent, AppDatabase& store);

// For the settings page: set a new PIN (replacing any old one without asking for it), and
// remove the PIN after checking it. Both report their outcome as a notice.
void configurePin(QWidget* context, AppDatabase& store);
void disablePin(QWidget* context, AppDatabase& store);

} // namespace lorvane
