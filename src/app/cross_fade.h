#pragma once

class QWidget;

namespace lorvane {

// Durations of the frame's animated switches, in milliseconds.
inline constexpr int themeFadeDuration = 200;
inline constexpr int startFadeDuration = 360;

// Covers the widget with a picture of how it looks right now and fades that picture out, so
// that whatever the caller changes next appears as a cross-fade from the old look.
void fadeFromSnapshot(QWidget* widget, int durationMs);

} // namespace lorvane
