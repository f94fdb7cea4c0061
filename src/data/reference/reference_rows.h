#pragma once

#include <QString>
#include <optional>

namespace lorvane {

// A row of `statuses`.
struct Status {
    QString id;
    QString name;
    std::optional<QString> color;
    int position = 0;
};

// A row of `event_types`.
struct EventType {
    QString id;
    QString name;
    int position = 0;
};

} // namespace lorvane
