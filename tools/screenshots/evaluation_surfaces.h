#pragma once

#include "shooter.h"

namespace lorvane {

// The rankings page, the custom-period dialog, the ranking profile and the compatibility
// analysis.
QList<Surface> evaluationSurfaces();

} // namespace lorvane
