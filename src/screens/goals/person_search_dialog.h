#pragma once

#include "data/goals/goal_row.h"

#include <QList>
#include <QString>
#include <optional>

class QWidget;

namespace lorvane {

// The goal dialogs' person search: a field and the matching persons (searchLorvanePersons).
// Returns the id of the person chosen, or none when the search was closed.
std::optional<QString> showPersonSearch(QWidget* parent, const QList<LorvanePersonChoice>& persons);

} // namespace lorvane
