/*
 * Asks for a heading and a text in one of two dialogs, for negative events and for personal
 * insiders, and returns them as a draft. Both share the field builder, the blank check and the
 * width limits; they differ in labels, scrolling and what happens when a field is blank. The
 * builder puts the control pointers into a local of the dialog function, and the confirm handler
 * reads them through filledIn, which yields a draft only when both texts are there. Storing the
 * draft is left to the caller.
 */
#include "screens/people/person_note_dialogs.h"

#include "app/dialogs.h"
#include "app/icons.h"
#include "app/localization.h"
#include "app/notices.h"
#include "screens/widgets/entry_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace lorvane {

namespace {

// Width in pixels of the form; the dialog's minimum adds 48 to it, giving 628.
constexpr int contentWidth = 580;

// Plain pointers without ownership: the controls belong to their Qt parents and are valid only as
// long as the dialog lives.
struct NoteFields {
    QLineEdit* title = nullptr;
    GrowingPlainTextEdit* content = nullptr;
};

// Adds the heading field above the text field and fills both from an existing note; for a new one
// they stay empty.
NoteFields addNoteFields(QWidget* parent, QVBoxLayout* layout, const QString& germanContentLabel,
                         const std::optional<PersonNote>& existing)
{
    NoteFields fields;
    fields.title = new QLineEdit(parent);
    fields.title->setObjectName(QStringLiteral("NoteTitle"));
    layout->addWidget(entryFormField(QStringLiteral("Überschrift *"), fields.title, parent));
    fields.content = new GrowingPlainTextEdit(6, 10, parent);
    fields.content->setObjectName(QStringLiteral("NoteContent"));
    layout->addWidget(entryFormField(germanContentLabel, fields.content, parent));
    if (existing) {
        fields.title->setText(existing->title);
        fields.content->setPlainText(existing->content);
    }
    fields.title->setFocus();
    return fields;
}

// The trimmed texts, or none while one of them is blank.
std::optional<PersonNoteDraft> filledIn(const NoteFields& fields)
{
    PersonNoteDraft draft{fields.title->text().trimmed(), fields.content->trimmedText()};
    // One blank field is enough to refuse the draft; a heading without text gives none.
    if (draft.title.isEmpty() || draft.content.isEmpty())
        return std::nullopt;
    return draft;
}

// The dialog can take widths from 628 to 700 px, so long headings or labels have some room to
// widen it.
void sizeNoteDialog(AppDialog& dialog)
{
    dialog.setMaximumWidth(700);
    dialog.setMinimumWidth(contentWidth + 48);
}

} // namespace

std::optional<PersonNoteDraft> negativeEventDialog(QWidget* caller, const std::optional<PersonNote>& existing)
{
    if (!caller)
        return std::nullopt;
    // Declared outside the builder because the confirm handler holds a reference to it and runs
    // after the builder has returned.
    NoteFields fields;
    std::optional<PersonNoteDraft> draft;
    showDialog(caller, [&](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("NegativeEventDialog"));
        sizeNoteDialog(dialog);
        dialog.setHeading(existing ? QStringLiteral("Negatives Ereignis bearbeiten") : QStringLiteral("Negatives Ereignis hinzufügen"));
        auto* content = new QWidget(&dialog);
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        fields = addNoteFields(content, layout, QStringLiteral("Was ist vorgefallen? *"), existing);
        dialog.addWidget(content);
        dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.reject(); });
        dialog.addConfirmButton(QStringLiteral("Speichern"), [&dialog, &fields, &draft] {
            // A refused attempt leaves draft at none, so cancelling afterwards still returns none.
            draft = filledIn(fields);
            if (draft)
                dialog.finish(true);
        });
    });
    return draft;
}

std::optional<PersonNoteDraft> personalInsiderDialog(QWidget* caller, const std::optional<PersonNote>& existing)
{
    if (!caller)
        return std::nullopt;
    NoteFields fields;
    std::optional<PersonNoteDraft> draft;
    showDialog(caller, [&](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("PersonalInsiderDialog"));
        sizeNoteDialog(dialog);
        dialog.setHeading(existing ? QStringLiteral("Insider bearbeiten") : QStringLiteral("Persönlichen Insider hinzufügen"));
        // This form sits in a scroll area, unlike the negative event form, which is added to the
        // dialog directly.
        auto* scroll = new EntryFormScrollArea(contentWidth, &dialog);
        auto* content = new QWidget(scroll);
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        auto* hint = new QLabel(localizedText(QStringLiteral("Gib dem Eintrag eine kurze Überschrift und halte darunter alle Details fest.")), content);
        hint->setWordWrap(true);
        hint->setProperty("muted", true);
        hint->setTextFormat(Qt::PlainText);
        layout->addWidget(hint);
        // Called after the hint has been added, since the fields are appended to the layout in
        // call order.
        fields = addNoteFields(content, layout, QStringLiteral("Insider / persönliche Information *"), existing);
        fields.title->addAction(materialIcon(QStringLiteral("title"), IconTone::Muted), QLineEdit::LeadingPosition);
        fields.content->setPlaceholderText(
            localizedText(QStringLiteral("Zum Beispiel ein gemeinsamer Insider, eine Erinnerung oder ein persönlicher Hinweis …")));
        scroll->setForm(content);
        dialog.addWidget(scroll);
        dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.reject(); });
        // Works like the handler of the negative event dialog, but tells the user why nothing was
        // saved.
        dialog.addConfirmButton(QStringLiteral("Speichern"), [&dialog, &fields, &draft] {
            draft = filledIn(fields);
            if (draft)
                dialog.finish(true);
            else
                showNotice(&dialog, QStringLiteral("Bitte Überschrift und Inhalt ausfüllen."));
        });
        EntryFormScrollArea::fitDialog(&dialog);
        // Focus is set again because the first call, in addNoteFields, ran before the form was
        // placed in the scroll area and the dialog.
        fields.title->setFocus();
    });
    return draft;
}

} // namespace lorvane
