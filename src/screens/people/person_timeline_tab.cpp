/*
 * Lists one person's events and opens the dialogs that add, edit or delete them. load() reads the
 * events into m_events and turns each into a list line that carries the event's id. A click on a
 * line's action brings that id back as the key, and the handlers pass it on to the dialogs. After
 * a dialog reports success the tab calls reload(), provided it still exists.
 */
#include "screens/people/person_timeline_tab.h"

#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/journal_text.h"
#include "app/localization.h"
#include "app/store_action.h"
#include "data/app_database.h"
#include "data/clock.h"
#include "screens/widgets/entry_list.h"
#include "screens/timeline/event_dialogs.h"
#include "screens/timeline/event_texts.h"

#include <QPointer>
#include <QVBoxLayout>

namespace lorvane {

namespace {

// The values are positions in the action list given to EntryListView in the constructor: edit is
// 0, delete is 1. Both orders must change together.
enum Action { Edit, Delete };

// "Typ · 2025-06-01 · ★★★☆☆ · Kino, Regen" and below it the description, if any.
QString eventSubtitle(const Event& event)
{
    QString meta = eventTypeText(event.typeName) + QStringLiteral(" \u00B7 ") + datePart(event.happenedAt);
    // An event without a rating gets no star part at all, separator included.
    if (event.rating)
        meta += QStringLiteral(" \u00B7 ") + ratingStarLine(*event.rating);
    if (const QStringList tags = tagChipTexts(event.tagNames); !tags.isEmpty()) {
        QStringList shown;
        for (const QString& tag : tags)
            shown.append(shownReferenceName(tag));
        meta += QStringLiteral(" \u00B7 ") + shown.join(QStringLiteral(", "));
    }
    // A missing description is treated like an empty one, and then the subtitle stays on a single
    // line.
    const QString description = cardDescription(event.description.value_or(QString()));
    return description.isEmpty() ? meta : meta + QLatin1Char('\n') + description;
}

} // namespace

PersonTimelineTab::PersonTimelineTab(AppShell& shell, const QString& personId, QWidget* parent)
    : Page(QStringLiteral("Ereignisse"), QStringLiteral("Chronologisch und privat."), Body::Fixed, parent),
      m_shell(shell),
      m_personId(personId)
{
    setObjectName(QStringLiteral("PersonTimelineTab"));
    m_add = new IconTextButton(QStringLiteral("add"), QStringLiteral("Ereignis hinzufügen"), body());
    m_add->setProperty("tonal", true);
    connect(m_add, &QPushButton::clicked, this, guarded(this, [this] { addEvent(); }));
    bodyLayout()->addWidget(m_add, 0, Qt::AlignLeft);

    m_list = new EntryListView({QStringLiteral("event"), QColor(), false, 0,
                                {{QStringLiteral("edit"), QStringLiteral("Ereignis bearbeiten")},
                                 {QStringLiteral("delete"), QStringLiteral("Ereignis löschen")}}},
                               body());
    connect(m_list, &EntryListView::actionTriggered, this, guarded(this, [this](const QString& key, int action) {
        // Whatever is not Edit ends in deletion, so a further action needs its own branch here.
        if (action == Edit)
            editEvent(key);
        else
            deleteEvent(key);
    }));
    bodyLayout()->addWidget(m_list, 1);
    m_empty = new Empty(QStringLiteral("timeline"), QStringLiteral("Noch kein Ereignis dokumentiert."), body());
    bodyLayout()->addWidget(m_empty, 1);
}

void PersonTimelineTab::load()
{
    m_add->setText(localizedText(QStringLiteral("Ereignis hinzufügen")));
    // Kept as a member because eventById() later looks up the clicked event here instead of asking
    // the store again.
    m_events = m_shell.store().events(m_personId);
    QList<EntryLine> lines;
    lines.reserve(m_events.size());
    for (const Event& event : std::as_const(m_events))
        lines.append({event.id, event.title, eventSubtitle(event)});
    m_list->entries()->setLines(std::move(lines));
    // List and empty notice share the same place in the layout, so exactly one of them is meant to
    // show.
    m_list->setVisible(!m_events.isEmpty());
    m_empty->setVisible(m_events.isEmpty());
}

// The pointer leads into m_events and is valid only until load() replaces that list; it is null
// for an unknown id.
const Event* PersonTimelineTab::eventById(const QString& eventId) const
{
    for (const Event& event : m_events) {
        if (event.id == eventId)
            return &event;
    }
    return nullptr;
}

void PersonTimelineTab::addEvent()
{
    // The tab can be destroyed while the dialog is open. The guard is checked after the dialog
    // returns, so reload() never runs on a deleted tab.
    QPointer<PersonTimelineTab> self(this);
    if (runNewEventDialog(this, m_shell.store(), m_personId) && self)
        reload();
}

void PersonTimelineTab::editEvent(const QString& eventId)
{
    const Event* event = eventById(eventId);
    if (!event)
        return;
    // A copy, because a load() during the dialog would replace m_events and leave the pointer
    // dangling.
    const Event row = *event;
    QPointer<PersonTimelineTab> self(this);
    if (editEventDialog(this, m_shell.store(), row) && self)
        reload();
}

void PersonTimelineTab::deleteEvent(const QString& eventId)
{
    QPointer<PersonTimelineTab> self(this);
    // The id alone is enough here, so unlike editing there is no lookup in m_events first. The
    // guard is again tested last, after the dialog has closed.
    if (deleteEventAfterConfirmation(this, m_shell.store(), eventId,
                                     QStringLiteral("Der Timeline-Eintrag wird dauerhaft entfernt und nicht mehr auf dem Dashboard gezählt.")) &&
        self)
        reload();
}

} // namespace lorvane
