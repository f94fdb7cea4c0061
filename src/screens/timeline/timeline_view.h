#pragma once

#include <QListView>
#include <QPersistentModelIndex>

namespace lorvane {

class AppDatabase;
class TimelineDelegate;

// The list of year sections and event cards on the timeline page. A click on a year header
// collapses or expands it; on a card it edits, deletes or opens the event. Cards whose texts
// are read grow to fit them: the rows are laid out again, the card at the top staying in place.
class TimelineView : public QListView {
    Q_OBJECT

public:
    explicit TimelineView(AppDatabase& store, QWidget* parent = nullptr);

    TimelineDelegate* timelineDelegate() const { return m_delegate; }

    void setModel(QAbstractItemModel* model) override;
    void doItemsLayout() override;

signals:
    void yearClicked(const QString& year);
    void editRequested(qint64 rowId);
    void deleteRequested(qint64 rowId);
    void openRequested(qint64 rowId);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TimelineDelegate* m_delegate = nullptr;
    QPersistentModelIndex m_pressed;
    bool m_readingTexts = false;
};

} // namespace lorvane
