/*
 * Shows the timeline rows in a list that scrolls by pixel and turns mouse input into signals for
 * years and events. Each layout first has the model read the texts near the top row, then corrects
 * the scroll position so that row stays where it was. A press and a release on the same row count
 * as a click; the delegate tells which spot was hit, and the signal goes out through the event
 * queue.
 */
#include "screens/timeline/timeline_view.h"

#include "screens/timeline/timeline_delegate.h"
#include "screens/timeline/timeline_model.h"

#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace lorvane {

TimelineView::TimelineView(AppDatabase& store, QWidget* parent) : QListView(parent)
{
    setObjectName(QStringLiteral("TimelineView"));
    m_delegate = new TimelineDelegate(store, this);
    setItemDelegate(m_delegate);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(24);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(false);
    // Without tracking, move events come only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

void TimelineView::setModel(QAbstractItemModel* model)
{
    QListView::setModel(model);
    if (auto* timeline = qobject_cast<TimelineModel*>(model)) {
        connect(timeline, &TimelineModel::eventsRead, this, [this] {
            // Texts read from within doItemsLayout() are followed by a layout anyway; scheduling
            // another would repeat the work.
            if (!m_readingTexts)
                scheduleDelayedItemsLayout();
        });
    }
}

void TimelineView::doItemsLayout()
{
    // The cards at the top are read before the rows are laid out, so they show at their height
    // at once; a card above that changes its height leaves the row at the top in its place.
    const QModelIndex top = indexAt(QPoint(0, 0));
    const int offset = top.isValid() ? visualRect(top).top() : 0;
    if (const auto* timeline = qobject_cast<const TimelineModel*>(model())) {
        const QScopedValueRollback reading(m_readingTexts, true);
        timeline->readAround(top.isValid() ? top.row() : 0);
    }
    QListView::doItemsLayout();
    // If the top row stood at -30 and cards above it grew by 200, it is now at 170; adding 170 -
    // (-30) = 200 to the scroll value brings it back to -30.
    if (top.isValid() && top.model() == model())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + visualRect(top).top() - offset);
}

void TimelineView::mousePressEvent(QMouseEvent* event)
{
    // Kept as a persistent index: it follows its row when others come or go and turns invalid when
    // the row is removed, so the release then does not count as a click.
    m_pressed = indexAt(event->position().toPoint());
    QListView::mousePressEvent(event);
}

void TimelineView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    const QModelIndex index = indexAt(position);
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !index.isValid() || index != m_pressed)
        return;
    // Spot, year and rowid are taken now and copied into the queued call, since the index may no
    // longer be valid when it runs.
    const TimelineDelegate::Spot spot = m_delegate->spotAt(index, visualRect(index), position);
    const QString year = index.data(TimelineModel::YearRole).toString();
    const qint64 rowId = index.data(TimelineModel::RowIdRole).toLongLong();
    // Dialogs and pages open after the view has finished with the click.
    QMetaObject::invokeMethod(
        this,
        [this, spot, year, rowId] {
            switch (spot) {
            case TimelineDelegate::Spot::Toggle: emit yearClicked(year); break;
            case TimelineDelegate::Spot::Edit: emit editRequested(rowId); break;
            case TimelineDelegate::Spot::Delete: emit deleteRequested(rowId); break;
            case TimelineDelegate::Spot::Open: emit openRequested(rowId); break;
            case TimelineDelegate::Spot::None: break;
            }
        },
        Qt::QueuedConnection);
}

void TimelineView::mouseMoveEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    m_delegate->hover(index, visualRect(index), event->position().toPoint());
    QListView::mouseMoveEvent(event);
}

void TimelineView::leaveEvent(QEvent* event)
{
    // No move event follows once the pointer has left, so the delegate is told with an invalid
    // index.
    m_delegate->hover({}, {}, {});
    QListView::leaveEvent(event);
}

} // namespace lorvane
