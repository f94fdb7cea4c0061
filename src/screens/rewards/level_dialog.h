#pragma once

class QWidget;

namespace lorvane {

// The level dialog of the body-count badge for a count: the level's emoji, "LEVEL {n} ·
// FREIGESCHALTET", title and motto, what is left to the next level with a progress bar, and
// "Weiterziehen", which closes it. Modal; returns when it is closed.
void showLevelDialog(QWidget* parent, int count);

} // namespace lorvane
