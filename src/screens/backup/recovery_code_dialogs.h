#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QWidget;

namespace lorvane {

struct RestoreSource;

// Shows the recovery code of a new backup key, once, with a copy button and what it is for.
// True only when the user confirmed they kept it.
bool confirmRecoveryCode(QWidget* parent, const QString& code);

// Asks for the recovery code of an encrypted backup until it opens the file: a code with a typo
// or one that does not fit is refused in the dialog. The key, or none when cancelled.
std::optional<QByteArray> askRecoveryCode(QWidget* parent, const QString& archive);

// Makes sure `source` can be read: a plain archive, or an encrypted one the journal's key opens,
// goes on as it is; for any other the recovery code is asked for. False when the user cancelled.
// A damaged header throws the store's StateError.
bool provideBackupKey(QWidget* parent, RestoreSource& source);

} // namespace lorvane
