#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace lorvane {

// One step of the body-count ladder, reached from `minimum` persons on.
struct BodyCountLevel {
    int level = 1;
    int minimum = 0;
    QString title;  // German
    QString emoji;
    QString motto;  // German
    quint32 color = 0;
};

// The ten levels, lowest first.
const QList<BodyCountLevel>& bodyCountLevels();

// The last level whose minimum is at most count (level 1 for any count below 2).
const BodyCountLevel& bodyCountLevelFor(int count);

// Where a count stands on the ladder.
struct BodyCountProgress {
    BodyCountLevel level;
    std::optional<BodyCountLevel> next;  // none at level 10
    double progress = 1;                 // (count − level minimum) / span, held within 0 … 1; 1 at level 10
    int remaining = 0;                   // next minimum − count; 0 at level 10
};

BodyCountProgress bodyCountProgress(int count);

} // namespace lorvane
