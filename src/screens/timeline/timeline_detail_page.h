#pragma once

#include "app/page.h"
#include "data/timeline/event_row.h"

class QFrame;

namespace lorvane {

// The read-only page of one event, opened from its card on the timeline page: title, person,
// date, type, rating, the whole description and the tags.
class TimelineDetailPage : public Page {
    Q_OBJECT

public:
    explicit TimelineDetailPage(Event row, QWidget* parent = nullptr);

    const Event& row() const { return m_row; }

protected:
    void load() override;

private:
    Event m_row;
    QFrame* m_card = nullptr;
};

} // namespace lorvane
