#pragma once

#include <QObject>

namespace lorvane {

// Sliders, drop-downs and spin boxes ignore the mouse wheel unless they have the keyboard
// focus, so that scrolling a page moves the page and never a value under the pointer (the wheel
// event goes on to the scroll area behind the control). Scroll bars keep the wheel. One filter
// on the application covers every window and dialog.
class WheelGuard : public QObject {
    Q_OBJECT

public:
    // Installs the filter on the running application once.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace lorvane
