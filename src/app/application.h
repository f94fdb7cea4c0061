#pragma once

class QApplication;

namespace lorvane {

// Process-wide settings of the user interface: names, the framework's locale (English (United
// States) for Qt's own texts; the program's texts go through the localization), base font,
// window icon, and the wheel guard of the input controls.
void prepareApplication(QApplication& application);

// The journal: the start gate as the one window, then the event loop. Returns the exit code.
int runJournal(int argc, char* argv[]);

} // namespace lorvane
