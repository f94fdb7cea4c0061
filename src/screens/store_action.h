#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace lorvane {

// Runs a store call that a user action started. A failure (LorvaneError) is shown as a notice,
// germanPrefix before its message, and false comes back; the caller's state stays as it was.
bool runStoreAction(QWidget* context, const std::function<void()>& action, const QString& germanPrefix = {});

} // namespace lorvane
