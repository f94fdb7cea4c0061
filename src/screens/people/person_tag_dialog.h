#pragma once

#include <QString>

class QWidget;

namespace lorvane {

class AppDatabase;

// "Tags zuordnen": one checkbox per tag, ticked when the person has it. Every change is stored
// at once; "Fertig" only closes, so there is nothing to cancel. Store errors of the reads
// propagate; a failed change is shown as a notice and its checkbox turns back.
void editPersonTags(QWidget* parent, AppDatabase& store, const QString& personId);

} // namespace lorvane
