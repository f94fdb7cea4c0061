#include "app/wheel_guard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>

namespace lorvane {

namespace {

bool changesValueByWheel(const QObject* object)
{
    return (qobject_cast<const QAbstractSlider*>(object) && !qobject_cast<const QScrollBar*>(object))
           || qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractSpinBox*>(object);
}

} // namespace

void WheelGuard::install()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || application->findChild<WheelGuard*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    application->installEventFilter(new WheelGuard(application));
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish && changesValueByWheel(watched)) {
        // Qt hands the focus to a wheel-focus control before it delivers the wheel: the wheel
        // would then always find it focused.
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->focusPolicy() == Qt::WheelFocus)
            widget->setFocusPolicy(Qt::StrongFocus);
    } else if (event->type() == QEvent::Wheel && changesValueByWheel(watched) && !static_cast<QWidget*>(watched)->hasFocus()) {
        // Left unaccepted, the wheel goes on to the parent widgets: the page scrolls.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace lorvane
