/*
 * Lays a label with the grabbed picture over the widget and animates its opacity from 1 to 0,
 * after which the label is deleted.
 */
#include "app/cross_fade.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>

namespace lorvane {

void fadeFromSnapshot(QWidget* widget, int durationMs)
{
    if (!widget || widget->width() <= 0 || widget->height() <= 0)
        return;
    auto* snapshot = new QLabel(widget);
    snapshot->setObjectName(QStringLiteral("FadeSnapshot"));
    // Clicks reach the widget underneath while the picture is still fading.
    snapshot->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The label is still hidden at this point, so the picture does not include it.
    snapshot->setPixmap(widget->grab());
    snapshot->setGeometry(widget->rect());
    snapshot->show();
    snapshot->raise();

    auto* opacity = new QGraphicsOpacityEffect(snapshot);
    opacity->setOpacity(1.0);
    snapshot->setGraphicsEffect(opacity);
    // Effect and animation belong to the snapshot, so both go with it, even if the widget is
    // destroyed in mid-fade.
    auto* fade = new QPropertyAnimation(opacity, "opacity", snapshot);
    fade->setDuration(durationMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setEasingCurve(QEasingCurve::InOutQuad);
    QObject::connect(fade, &QPropertyAnimation::finished, snapshot, &QObject::deleteLater);
    fade->start();
}

} // namespace lorvane
