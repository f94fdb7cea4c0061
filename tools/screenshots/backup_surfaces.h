#pragma once

#include "shooter.h"

namespace lorvane {

// The Backup & data page, its confirmations, the progress window and its notices.
QList<Surface> backupSurfaces();

} // namespace lorvane
