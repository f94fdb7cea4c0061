#pragma once

#include "data/overview/overview_figures.h"

#include <QSqlDatabase>

namespace lorvane {

// The figures of the persons outside the trash, with the first `listed` rated persons. Aggregated
// in SQL: the ratings are read twice (counts, then the top of the ranking), the persons a few
// times, and nothing per person in C++.
PersonFigures personFigures(const QSqlDatabase& db, bool contactFlagShown, int listed);

} // namespace lorvane
