#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace lorvane {

// One of the four goal priorities: its stored value and German label.
struct LorvanePriority {
    int value = 2;
    QString label;
};

// Low, normal, high, urgent (1 to 4), in the order the drop-down offers them.
const QList<LorvanePriority>& lorvanePriorities();

// The small circle before a goal's title: 4 red, 3 orange, 1 green, every other value blue.
QColor lorvanePriorityColor(int priority);

} // namespace lorvane
