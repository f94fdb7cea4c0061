#pragma once

#include "data/people/people_filter.h"

#include <QList>
#include <QString>
#include <optional>

class QWidget;

namespace lorvane {

// "Filter speichern": the name typed, trimmed; none when cancelled or blank.
std::optional<QString> askFilterName(QWidget* parent);

// What the user chose in the saved-filters sheet.
struct SavedFilterChoice {
    enum class Action { Apply, Delete };
    Action action = Action::Apply;
    SavedFilter filter;
};

// The saved-filters sheet: one entry per filter (newest first, as given) with a delete button.
std::optional<SavedFilterChoice> askSavedFilter(QWidget* parent, const QList<SavedFilter>& filters);

} // namespace lorvane
