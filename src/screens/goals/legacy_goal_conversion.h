#pragma once

#include "data/goals/goal_row.h"

#include <QList>
#include <QSet>
#include <optional>

class QWidget;

namespace lorvane {

class AppShell;

// The start task that converts goals older builds tracked with a percentage, once: goals at
// 100 % or more become reached and those at 0 % or less open without asking; the goals in
// between are offered in a dialog, and "Übernehmen" converts them and stores the marker. A
// dialog closed without an answer leaves the marker unset, so it comes again at the next
// start. The sequence goes on either way.
bool runLegacyLorvaneConversion(AppShell& shell);

// "Lorvane-Fortschritt umstellen": one unticked row per goal; the ids ticked when
// "Übernehmen" was pressed, none when the window was closed.
std::optional<QSet<QString>> askLegacyLorvaneConversion(QWidget* parent, const QList<LegacyLorvaneGoal>& goals);

} // namespace lorvane
