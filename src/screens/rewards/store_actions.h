#pragma once

#include "data/rewards/reward_catalog.h"

class QWidget;

namespace lorvane {

class AppDatabase;

// What the store cards do. Each shows its notice at the bottom of the window of context; a
// refusal or failure of the store is shown as a notice and changes nothing.

// Buys an emblem: "{name} gehört jetzt dir."
void buyEmblemItem(QWidget* context, AppDatabase& store, const Emblem& emblem);
// Buys a design: "{name} freigeschaltet."
void buyDesignItem(QWidget* context, AppDatabase& store, const AppDesign& design);
// Equips an owned emblem, or takes the equipped one off (none).
void equipEmblemItem(QWidget* context, AppDatabase& store, const std::optional<QString>& emblemId);
// Activates an owned design and gives the whole program its accent colour.
void activateDesign(QWidget* context, AppDatabase& store, const AppDesign& design);
// Takes the active design off: the accent goes back to the default colour.
void takeOffDesign(QWidget* context, AppDatabase& store);

} // namespace lorvane
