#pragma once

#include "core/update_check.h"

#include <QString>
#include <optional>

// The update dialogs' texts that are put together from a value and fixed pieces. Each piece
// goes through the localization on its own, so a composed text is Italian throughout; in
// German it reads exactly as the pieces joined.
namespace lorvane {

// "Version 1.2.0 verfügbar", or "Update verfügbar" without a version.
QString updateOfferTitle(const UpdateCheck& check);

// The check's message, the download size, the publication date when known, and the note
// that portable_data stays.
QString updateOfferBody(const UpdateCheck& check);

// The small line under the progress bar: "3.2 MB geladen" without a total,
// "1.5 MB von 3.2 MB" with one.
QString downloadAmountText(qint64 receivedBytes, std::optional<qint64> totalBytes);

// "Update fehlgeschlagen: " and the failure's message.
QString updateFailureText(const QString& germanError);

} // namespace lorvane
