/*
 * Lets the user enter or change a person's basic data in a dialog and returns what was entered.
 * The status list, the setting for the checkbox and the starting values are read from the store
 * first; the builder given to showDialog then creates the controls from them. The confirm handler
 * checks the name, collects the controls into a PersonEditorValues and writes it to a local of the
 * calling function, which is returned once showDialog comes back. That hand-over depends on
 * showDialog not returning before the dialog is closed, because the handlers hold references to
 * that local.
 */
#include "screens/people/person_editor_dialog.h"

#include "app/dialogs.h"
#include "app/icons.h"
#include "app/journal_text.h"
#include "app/localization.h"
#include "app/notices.h"
#include "app/theme.h"
#include "data/app_database.h"
#include "screens/widgets/check_box.h"
#include "screens/widgets/choice_box.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

namespace lorvane {

namespace {

// Width in pixels of the scrolled form column; the widths of the scroll area and of the dialog are
// derived from it further down.
constexpr int contentWidth = 640;
// Bounds for NotesEdit::fitHeight. The minimum must not exceed the maximum, as std::clamp
// requires.
constexpr int notesMinimumLines = 6;
constexpr int notesMaximumLines = 10;

// The round badge before the dialog title.
class IconBadge : public QWidget {
public:
    IconBadge(QString icon, QWidget* parent) : QWidget(parent), m_icon(std::move(icon)) { setFixedSize(48, 48); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The theme is read at each paint, so a repaint after a theme change picks up the new
        // colours.
        const ThemeColors& theme = currentTheme();
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.primaryContainer);
        painter.drawEllipse(rect());
        painter.setPen(theme.onPrimaryContainer);
        painter.setFont(iconFont(24));
        // The icon is drawn as text in the icon font, so m_icon has to be a name that font knows.
        painter.drawText(rect(), Qt::AlignCenter, m_icon);
    }

private:
    QString m_icon;
};

// The notes field: six lines high, growing with its text up to ten, then it scrolls.
class NotesEdit : public QPlainTextEdit {
public:
    explicit NotesEdit(QWidget* parent) : QPlainTextEdit(parent)
    {
        // Tab moves on to the next control instead of typing a tab character, so the keyboard can
        // leave the field.
        setTabChangesFocus(true);
        // Two signals are needed: this one reports added or removed paragraphs, the next also
        // reports a paragraph that wraps onto more lines while the block count stays the same.
        connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { fitHeight(); });
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] { fitHeight(); });
        fitHeight();
    }

private:
    // Counts lines as displayed, not paragraphs: one paragraph wrapped over five lines plus two
    // short ones gives 7, which lies between 6 and 10 and is used as it is. Twelve lines are cut
    // to 10, and the rest scrolls.
    void fitHeight()
    {
        int lines = 0;
        // A block that has not been laid out yet reports no lines and counts as one, so an early
        // call still gets a usable height.
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
            lines += block.layout() && block.layout()->lineCount() > 0 ? block.layout()->lineCount() : 1;
        lines = std::clamp(lines, notesMinimumLines, notesMaximumLines);
        const QMargins margins = contentsMargins();
        // The document margin applies above and below the text, hence twice.
        const int height = lines * fontMetrics().lineSpacing() + margins.top() + margins.bottom()
                           + static_cast<int>(2 * document()->documentMargin()) + 22;
        // Setting the height only on a real change avoids needless layout passes, which could send
        // the size signal and lead back here.
        if (height != this->height())
            setFixedHeight(height);
    }
};

// Expects the untranslated German text and localizes it itself, so callers must not pass text that
// is already translated.
QLabel* caption(const QString& german, QWidget* parent)
{
    auto* label = new QLabel(localizedText(german), parent);
    label->setProperty("muted", true);
    label->setProperty("textStyle", QStringLiteral("caption"));
    return label;
}

// Turns "  Berlin " into "Berlin" and a text of blanks into none, so an empty optional field is
// never returned as an empty string.
std::optional<QString> trimmedOrNone(const QString& text)
{
    const QString trimmed = text.trimmed();
    // The second branch names the optional type because nullopt and a QString have no common type
    // for the conditional.
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

} // namespace

PersonProfile PersonEditorValues::profile() const
{
    // The values are passed by position, so their order has to match PersonProfile: name, place,
    // notes, status id, flag.
    return {name, location, notes, statusId, contactEndedOffered ? std::optional<bool>(contactEnded) : std::nullopt};
}

std::optional<PersonEditorValues> showPersonEditorDialog(QWidget* screen, AppDatabase& store, const std::optional<Person>& person)
{
    if (!screen)
        return std::nullopt;
    // Becomes null if the screen is destroyed while the store is being read; it is tested before
    // the dialog uses the screen as its parent.
    QPointer<QWidget> guard(screen);

    // Preparation: statuses, the switch, the starting values.
    const QList<Status> statuses = store.statuses();
    const bool offerContactEnded = store.settingIsOn(QStringLiteral("negative_events_enabled"));
    std::optional<QString> startStatus = person ? person->statusId : std::nullopt;
    // A status id that is not in the list cannot be selected. It is dropped here, so the form
    // starts without a status and saving it unchanged returns none.
    const bool knownStatus = startStatus && std::any_of(statuses.begin(), statuses.end(), [&](const Status& status) {
        return status.id == *startStatus;
    });
    if (!knownStatus)
        startStatus.reset();
    // Needed even when the checkbox is not offered, since the confirm handler then returns this
    // value.
    const bool startContactEnded = person && person->contactEnded;
    if (!guard)
        return std::nullopt;

    // Stays none unless the confirm handler fills it, which makes cancelling and closing return
    // none without extra code.
    std::optional<PersonEditorValues> values;
    showDialog(screen, [&](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("PersonEditor"));
        const QString title = person ? QStringLiteral("Profil bearbeiten") : QStringLiteral("Neue Person");
        dialog.setWindowTitle(localizedText(title));

        auto* heading = new QHBoxLayout;
        heading->setSpacing(14);
        heading->addWidget(new IconBadge(person ? QStringLiteral("edit") : QStringLiteral("person_add"), &dialog));
        auto* titleLabel = new QLabel(localizedText(title), &dialog);
        titleLabel->setProperty("textStyle", QStringLiteral("dialogTitle"));
        heading->addWidget(titleLabel, 1);
        dialog.contentLayout()->addLayout(heading);

        // The fields scroll inside the dialog when the window is low.
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("PersonEditorContent"));
        auto* fields = new QVBoxLayout(content);
        fields->setContentsMargins(0, 4, 4, 4);
        fields->setSpacing(8);

        auto* intro = new QLabel(localizedText(person ? QStringLiteral("Ändere hier die grundlegenden Profildaten. Bewertungen, Timeline "
                                                                       "und Tags bleiben auf der Profilseite.")
                                                      : QStringLiteral("Lege einen Kontakt an. Status, Ort und Notizen kannst du "
                                                                       "jederzeit ergänzen.")),
                                 content);
        intro->setWordWrap(true);
        intro->setProperty("muted", true);
        fields->addWidget(intro);
        fields->addSpacing(8);

        fields->addWidget(caption(QStringLiteral("Name *"), content));
        auto* name = new QLineEdit(person ? person->name.value_or(QString()) : QString(), content);
        name->setObjectName(QStringLiteral("NameField"));
        name->addAction(materialIcon(QStringLiteral("person"), IconTone::Muted), QLineEdit::LeadingPosition);
        fields->addWidget(name);

        // Null means the checkbox was not offered; the confirm handler tells the two cases apart
        // by this pointer.
        CheckBox* contactEnded = nullptr;
        if (offerContactEnded) {
            fields->addSpacing(4);
            contactEnded = new CheckBox(localizedText(QStringLiteral("Kontakt beendet")), content);
            contactEnded->setObjectName(QStringLiteral("ContactEndedField"));
            contactEnded->setChecked(startContactEnded);
            fields->addWidget(contactEnded);
            auto* explanation = caption(QStringLiteral("Markiert das Profil als nicht mehr relevant für neue Kontakte und Analysen."), content);
            explanation->setWordWrap(true);
            fields->addWidget(explanation);
        }

        fields->addSpacing(4);
        fields->addWidget(caption(QStringLiteral("Status"), content));
        auto* status = new ChoiceBox(content);
        status->setObjectName(QStringLiteral("StatusField"));
        // This entry has to stay first and carries no id: the confirm handler reads index 0 as no
        // status.
        status->addItem(materialIcon(QStringLiteral("flag"), IconTone::Muted), localizedText(QStringLiteral("Ohne Status")));
        // The id travels as item data, so the shown name can differ from the stored one without
        // affecting what is saved.
        for (const Status& row : statuses)
            status->addItem(materialIcon(QStringLiteral("flag"), IconTone::Muted), shownReferenceName(row.name), row.id);
        if (startStatus)
            status->setCurrentIndex(status->findData(*startStatus));
        fields->addWidget(status);

        fields->addSpacing(4);
        fields->addWidget(caption(QStringLiteral("Ort (optional)"), content));
        auto* location = new QLineEdit(person ? person->location.value_or(QString()) : QString(), content);
        location->setObjectName(QStringLiteral("LocationField"));
        location->addAction(materialIcon(QStringLiteral("place"), IconTone::Muted), QLineEdit::LeadingPosition);
        fields->addWidget(location);

        fields->addSpacing(12);
        auto* notesHeading = new QLabel(localizedText(QStringLiteral("Notizen")), content);
        notesHeading->setProperty("textStyle", QStringLiteral("title"));
        fields->addWidget(notesHeading);
        fields->addWidget(caption(QStringLiteral("Private Notiz (optional)"), content));
        auto* notes = new NotesEdit(content);
        notes->setObjectName(QStringLiteral("NotesField"));
        notes->setPlaceholderText(localizedText(QStringLiteral("Platz für ausführliche private Notizen …")));
        notes->setPlainText(person ? person->notes.value_or(QString()) : QString());
        fields->addWidget(notes);

        auto* scroll = new QScrollArea(&dialog);
        scroll->setObjectName(QStringLiteral("PersonEditorScroll"));
        // Lets the content's height follow the notes field as it grows; the width stays put
        // because it is fixed below.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The scroll area takes ownership of the content, which was created without a parent.
        scroll->setWidget(content);
        scroll->viewport()->setObjectName(QStringLiteral("PageViewport"));
        // With both backgrounds off, the dialog's own surface shows behind the fields.
        scroll->viewport()->setAutoFillBackground(false);
        content->setAutoFillBackground(false);
        content->setFixedWidth(contentWidth);
        // Room for the vertical scroll bar is added beside the column, so the bar does not cover
        // the fields. With a bar 14 px wide this gives 654, and the dialog becomes 702 wide.
        const int scrollWidth = contentWidth + scroll->verticalScrollBar()->sizeHint().width();
        scroll->setFixedWidth(scrollWidth);
        // The dialog's own width, so a small screen cannot squeeze the fields (24 px margins).
        dialog.setFixedWidth(scrollWidth + 48);
        // Keeps 220 px of the window's height free for what lies outside the scroll area; without
        // a parent, 600 is assumed.
        const int available = dialog.parentWidget() ? dialog.parentWidget()->window()->height() - 220 : 600;
        // The form asks for its full height if that fits. For content 700 high, a window of 800
        // leaves 580, so the minimum is 580; a window of 400 leaves 180, which is raised to 240.
        scroll->setMinimumHeight(std::min(content->sizeHint().height(), std::max(240, available)));
        dialog.addWidget(scroll);

        dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.reject(); });
        // The controls are captured by pointer: the builder's locals are gone when this runs.
        dialog.addConfirmButton(QStringLiteral("Speichern"), [&dialog, &values, name, status, location, notes, contactEnded,
                                                              startContactEnded] {
            // Trimming comes before the test, so a name made of blanks is refused like an empty
            // one.
            const QString trimmedName = name->text().trimmed();
            if (trimmedName.isEmpty()) {
                showNotice(&dialog, QStringLiteral("Bitte gib einen Namen ein."));
                name->setFocus();
                return;
            }
            PersonEditorValues result;
            result.name = trimmedName;
            // Index 0 is the entry without a status and -1 means no selection; both become none.
            result.statusId = status->currentIndex() > 0 ? std::optional<QString>(status->currentData().toString()) : std::nullopt;
            result.location = trimmedOrNone(location->text());
            result.notes = trimmedOrNone(notes->toPlainText());
            result.contactEndedOffered = contactEnded != nullptr;
            // Without a checkbox the starting flag is passed through, and contactEndedOffered
            // tells profile() to leave it out.
            result.contactEnded = contactEnded ? contactEnded->isChecked() : startContactEnded;
            // The result is stored before the dialog is finished, so it is in place when
            // showDialog returns.
            values = result;
            dialog.finish(true);
        });
        name->setFocus();
    });
    return values;
}

} // namespace lorvane
