#pragma once

#include <QEvent>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QRect>

namespace lorvane {

// A click on a painted card of a list row: the left button pressed and released inside the card
// of the same row. Fed with a delegate's editor events.
class CardClick {
public:
    // True when this event is the release that completes such a click.
    bool completes(QEvent* event, const QRect& card, const QModelIndex& index)
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool onCard = mouse->button() == Qt::LeftButton && card.contains(mouse->position().toPoint());
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressed = onCard ? QPersistentModelIndex(index) : QPersistentModelIndex();
            return false;
        }
        const bool samePress = onCard && m_pressed == index;
        m_pressed = QPersistentModelIndex();
        return samePress;
    }

private:
    QPersistentModelIndex m_pressed;
};

} // namespace lorvane
