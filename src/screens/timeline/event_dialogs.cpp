/*
 * Builds and runs the dialogs that create, edit and delete an event. Both forms come from
 * buildForm and addDescriptionAndRating; the chosen time and tags, which cannot be read back from
 * a field, live in an EventDraft on the stack of the running function. Speichern checks the form,
 * copies it into an EventInput while the widgets still exist, and closes the dialog; the store is
 * written after that, through runStoreAction. A QPointer watches the caller meanwhile, and nothing
 * is written once the caller is gone.
 */
#include "screens/timeline/event_dialogs.h"

#include "app/dialogs.h"
#include "app/journal_text.h"
#include "app/localization.h"
#include "app/store_action.h"
#include "data/app_database.h"
#include "data/values/timestamp.h"
#include "screens/widgets/date_picker.h"
#include "screens/widgets/entry_deletion.h"
#include "screens/widgets/entry_form.h"
#include "screens/timeline/event_texts.h"
#include "screens/widgets/flow_layout.h"
#include "screens/timeline/timeline_chip.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace lorvane {

namespace {

// The values the dialog edits besides its fields.
struct EventDraft {
    // Starts as now or as the event's stored time and changes when a day is picked.
    TimePoint when;
    // Filled by the chips of the new-event dialog; editing leaves it empty and does not pass it
    // on.
    QStringList tagIds;
};

// The controls both dialogs share, in their order.
struct EventForm {
    // The widgets belong to the dialog's widget tree, so these pointers must not be used after the
    // dialog has closed.
    QComboBox* type = nullptr;
    QLabel* typeError = nullptr;
    QLineEdit* title = nullptr;
    QLabel* titleError = nullptr;
    TimelineChip* date = nullptr;
    GrowingPlainTextEdit* description = nullptr;
    QComboBox* rating = nullptr;
};

QString dateButtonText(TimePoint when)
{
    return localizedText(QStringLiteral("Datum: ")) + datePart(localTimestamp(when));
}

// Item index and star count agree: "Keine Bewertung" is index 0 and carries no data, and n stars
// stand at index n. A rating of 3 selects index 3; a missing one, 0 or 7 selects index 0, and
// saving then stores no rating.
QComboBox* ratingBox(QWidget* parent, std::optional<int> rating)
{
    auto* box = new QComboBox(parent);
    box->addItem(localizedText(QStringLiteral("Keine Bewertung")));
    for (int stars = 1; stars <= 5; ++stars)
        box->addItem(localizedText(ratingChoiceText(stars)), stars);
    box->setCurrentIndex(rating && *rating >= 1 && *rating <= 5 ? *rating : 0);
    return box;
}

// "Keine Bewertung" was added without data, so its invalid QVariant becomes nullopt.
std::optional<int> chosenRating(const QComboBox* box)
{
    const QVariant value = box->currentData();
    return value.isValid() ? std::optional<int>(value.toInt()) : std::nullopt;
}

// nullopt stands for "Ohne Typ" and also for an empty drop-down, which has no current data either.
std::optional<QString> chosenType(const QComboBox* box)
{
    const QVariant value = box->currentData();
    return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// The type drop-down, the title and the date chip; the caller adds the rest in between.
EventForm buildForm(QWidget* content, QVBoxLayout* layout, AppDatabase& store, EventDraft& draft, bool withoutType)
{
    EventForm form;
    form.type = new QComboBox(content);
    form.type->setObjectName(QStringLiteral("EventType"));
    // Added first and without data, so "Ohne Typ" is index 0, the one editEventDialog falls back
    // to.
    if (withoutType)
        form.type->addItem(localizedText(QStringLiteral("Ohne Typ")));
    for (const EventType& type : store.eventTypes())
        form.type->addItem(shownReferenceName(type.name), type.id);
    layout->addWidget(entryFormField(QStringLiteral("Typ"), form.type, content));
    form.typeError = entryFormError(content);
    layout->addWidget(form.typeError);

    form.title = new QLineEdit(content);
    form.title->setObjectName(QStringLiteral("EventTitle"));
    layout->addWidget(entryFormField(QStringLiteral("Titel *"), form.title, content));
    form.titleError = entryFormError(content);
    layout->addWidget(form.titleError);
    // Typing takes back the message that formIsComplete may have shown.
    QObject::connect(form.title, &QLineEdit::textChanged, form.titleError, &QWidget::hide);

    form.date = new TimelineChip(TimelineChip::Kind::Action, content);
    form.date->setObjectName(QStringLiteral("EventDate"));
    form.date->setIcon(QStringLiteral("calendar_today"));
    form.date->setText(dateButtonText(draft.when));
    layout->addWidget(form.date, 0, Qt::AlignLeft);
    // The chip pointer is copied because form is a local of this function, while store and draft
    // refer to the caller's objects, which must outlive the dialog. Cancelling the picker keeps
    // draft.when with its time of day; picking a day, even the same one, resets the time to 00:00.
    QObject::connect(form.date, &QAbstractButton::clicked, content, [content, &store, &draft, chip = form.date] {
        const QDate today = localDateTime(store.now()).date();
        const auto day = pickDay(content, localDateTime(draft.when).date(), today);
        if (!day)
            return;
        // A picked day is stored at the start of that day.
        draft.when = timePointFromLocal(QDateTime(*day, QTime(0, 0), Qt::LocalTime));
        chip->setText(dateButtonText(draft.when));
    });
    return form;
}

void addDescriptionAndRating(EventForm& form, QWidget* content, QVBoxLayout* layout, int lines,
                             const std::optional<QString>& description, std::optional<int> rating)
{
    form.description = new GrowingPlainTextEdit(lines, lines, content);
    form.description->setObjectName(QStringLiteral("EventDescription"));
    // A missing description and an empty one both give an empty field.
    form.description->setPlainText(description.value_or(QString()));
    layout->addWidget(entryFormField(QStringLiteral("Beschreibung"), form.description, content));
    form.rating = ratingBox(content, rating);
    form.rating->setObjectName(QStringLiteral("EventRating"));
    layout->addWidget(entryFormField(QStringLiteral("Bewertung (optional)"), form.rating, content));
}

// What Speichern needs; shows what is missing and keeps the dialog open instead of dropping
// what the user typed.
bool formIsComplete(const EventForm& form, bool needsType)
{
    // Both checks run before the result is returned, so a missing type and a missing title are
    // reported together.
    bool complete = true;
    if (needsType && !chosenType(form.type)) {
        entryFormShowError(form.typeError, QStringLiteral("Lege zuerst in den Einstellungen einen Ereignistyp an."));
        complete = false;
    }
    if (form.title->text().trimmed().isEmpty()) {
        entryFormShowError(form.titleError, QStringLiteral("Bitte gib einen Titel ein."));
        form.title->setFocus();
        complete = false;
    }
    return complete;
}

// Reads the live widgets, so it has to run before the dialog closes. The braces fill EventInput by
// position: a change to the order of its fields must be repeated here.
EventInput inputOf(const EventForm& form, const EventDraft& draft)
{
    return {chosenType(form.type), form.title->text().trimmed(), form.description->trimmedText(), draft.when,
            chosenRating(form.rating)};
}

// The stored time of an event to edit: happened_at read back (with its microseconds when it is
// in the stored form), or now when it does not parse.
TimePoint editedTime(const QString& happenedAt, TimePoint now)
{
    const std::optional<QDateTime> parsed = parseLocalTimestamp(happenedAt);
    if (!parsed)
        return now;
    int extraMicroseconds = 0;
    // Index 19 is the point after the seconds, and a length of 26 leaves six decimals. With
    // seconds written as 30.123456, the three digits from index 23 are 456, the microseconds; they
    // are passed separately because a QDateTime resolves to milliseconds.
    if (happenedAt.size() == 26 && happenedAt.at(19) == QLatin1Char('.')) {
        bool ok = false;
        const int micro = happenedAt.mid(23, 3).toInt(&ok);
        if (ok)
            extraMicroseconds = micro;
    }
    return timePointFromLocal(*parsed, extraMicroseconds);
}

} // namespace

bool runNewEventDialog(QWidget* caller, AppDatabase& store, const QString& personId)
{
    if (!caller)
        return false;
    // The caller can be deleted while the dialog is open; the guard then becomes null.
    QPointer<QWidget> guard(caller);
    EventDraft draft{store.now(), {}};
    EventForm form;
    EventInput input;
    const QList<Tag> tags = store.tags();
    // The handlers set up inside capture draft, form and input by reference. That works because
    // showDialog returns its answer while these locals are still in scope.
    const auto answer = showDialog(caller, [&](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("NewEventDialog"));
        dialog.setFixedWidth(560);
        dialog.setHeading(QStringLiteral("Neues Ereignis"));
        // 560 wide less the dialog's margins.
        auto* scroll = new EntryFormScrollArea(512, &dialog);
        auto* content = new QWidget(scroll);
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 8, 0);
        layout->setSpacing(10);
        form = buildForm(content, layout, store, draft, false);
        // Without a type the form cannot be saved, so the message appears at once instead of on
        // the first Speichern.
        if (form.type->count() == 0)
            entryFormShowError(form.typeError, QStringLiteral("Lege zuerst in den Einstellungen einen Ereignistyp an."));
        if (!tags.isEmpty()) {
            auto* chips = new QWidget(content);
            chips->setObjectName(QStringLiteral("EventTags"));
            auto* flow = new FlowLayout(chips);
            for (const Tag& tag : tags) {
                auto* chip = new TimelineChip(TimelineChip::Kind::Filter, chips);
                chip->setText(shownReferenceName(tag.name));
                // Selecting appends and deselecting removes, so tagIds holds the selected tags in
                // the order they were picked. The id is copied because the handler runs long after
                // the loop.
                QObject::connect(chip, &QAbstractButton::toggled, chips, [&draft, id = tag.id](bool selected) {
                    if (selected)
                        draft.tagIds.append(id);
                    else
                        draft.tagIds.removeAll(id);
                });
                flow->addWidget(chip);
            }
            layout->addWidget(chips);
        }
        addDescriptionAndRating(form, content, layout, 2, std::nullopt, std::nullopt);
        scroll->setForm(content);
        dialog.addWidget(scroll);
        dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.reject(); });
        dialog.addConfirmButton(QStringLiteral("Speichern"), [&dialog, &form, &input, &draft] {
            if (!formIsComplete(form, true))
                return;
            input = inputOf(form, draft);
            dialog.finish(true);
        });
        EntryFormScrollArea::fitDialog(&dialog);
        form.title->setFocus();
    });
    // No answer means the dialog was left without finish(true); a null guard means the caller is
    // gone. Neither case reaches the store.
    if (!answer || !guard)
        return false;
    return runStoreAction(caller, [&] { store.addEvent(personId, input, draft.tagIds); }, QStringLiteral("Speichern fehlgeschlagen: "));
}

// row is used again after the dialog has closed (row.id), so the caller must keep it alive until
// this returns.
bool editEventDialog(QWidget* caller, AppDatabase& store, const Event& row)
{
    if (!caller)
        return false;
    QPointer<QWidget> guard(caller);
    // A readable time keeps its microseconds, so saving without picking a day does not move the
    // event. An unreadable one becomes now, and Speichern stores that.
    EventDraft draft{editedTime(row.happenedAt, store.now()), {}};
    EventForm form;
    EventInput input;
    const auto answer = showDialog(caller, [&](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("EditEventDialog"));
        dialog.setMinimumWidth(500);
        dialog.setMaximumWidth(620);
        dialog.resize(500, dialog.height());
        dialog.setHeading(QStringLiteral("Ereignis bearbeiten"));
        auto* content = new QWidget(&dialog);
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 4, 0, 4);
        layout->setSpacing(12);
        form = buildForm(content, layout, store, draft, true);
        // A type that no longer exists shows as "Ohne Typ".
        const int typeIndex = row.typeId ? form.type->findData(*row.typeId) : -1;
        // findData gives -1 for an unknown id, which max turns into index 0.
        form.type->setCurrentIndex(std::max(typeIndex, 0));
        form.title->setText(row.title);
        addDescriptionAndRating(form, content, layout, 3, row.description, row.rating);
        dialog.addWidget(content);
        dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.reject(); });
        dialog.addConfirmButton(QStringLiteral("Speichern"), [&dialog, &form, &input, &draft] {
            // No type is required here, since "Ohne Typ" is a valid choice when editing.
            if (!formIsComplete(form, false))
                return;
            input = inputOf(form, draft);
            dialog.finish(true);
        });
        form.title->setFocus();
    });
    if (!answer || !guard)
        return false;
    return runStoreAction(caller, [&] { store.updateEvent(row.id, input); }, QStringLiteral("Speichern fehlgeschlagen: "));
}

bool deleteEventAfterConfirmation(QWidget* caller, AppDatabase& store, const QString& eventId, const QString& germanText)
{
    QPointer<QWidget> guard(caller);
    // The guard is tested after the question, as the caller may be deleted while it is open; the
    // event is then kept.
    if (!confirmEntryDeletion(caller, QStringLiteral("Ereignis löschen?"), germanText) || !guard)
        return false;
    return runStoreAction(caller, [&] { store.deleteEvent(eventId); }, QStringLiteral("Löschen fehlgeschlagen: "));
}

} // namespace lorvane
