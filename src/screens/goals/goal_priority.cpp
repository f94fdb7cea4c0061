/*
 * Keeps the fixed table of priorities and maps a priority to its circle colour; 2 has no case of
 * its own and shares the default blue with values outside the table, such as 0 or 7.
 */
#include "screens/goals/goal_priority.h"

namespace lorvane {

const QList<LorvanePriority>& lorvanePriorities()
{
    static const QList<LorvanePriority> priorities = {
        {1, QStringLiteral("Niedrig · Grün")},
        {2, QStringLiteral("Normal · Blau")},
        {3, QStringLiteral("Hoch · Orange")},
        {4, QStringLiteral("Dringend · Rot")},
    };
    return priorities;
}

QColor lorvanePriorityColor(int priority)
{
    switch (priority) {
    case 4: return QColor(0xE5, 0x39, 0x35);
    case 3: return QColor(0xFB, 0x8C, 0x00);
    case 1: return QColor(0x43, 0xA0, 0x47);
    default: break;
    }
    return QColor(0x1E, 0x88, 0xE5);
}

} // namespace lorvane
