#pragma once

#include <QString>

class QWidget;

namespace lorvane {

// The question before an entry is deleted for good: a title, an explanation, "Abbrechen" and a
// filled "Löschen". Enter does not confirm it (only a focused button reacts). Returns true for
// "Löschen".
bool confirmEntryDeletion(QWidget* caller, const QString& germanTitle, const QString& germanText);

} // namespace lorvane
