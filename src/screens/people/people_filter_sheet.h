#pragma once

#include "data/people/people_filter.h"
#include "data/reference/reference_rows.h"

#include <QList>
#include <optional>

class QWidget;

namespace lorvane {

// The sheet "Personen filtern": edits a copy of the seven filter members of current and returns
// it (with current's sort) when closed with "Filter anwenden"; none when closed otherwise.
std::optional<PeopleFilterConfig> askPeopleFilter(QWidget* parent, const PeopleFilterConfig& current,
                                                  const QList<Status>& statuses);

} // namespace lorvane
