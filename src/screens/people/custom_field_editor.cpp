/*
 * Edits one custom field of one person, with the value held as text whatever the field's type. The
 * type picks the control in the constructor: a switch for yes/no, otherwise a text line, which
 * gets a calendar button for dates. A toggle, Enter in the line and a day picked in the dialog
 * each store at once through save.
 */
#include "screens/people/custom_field_editor.h"

#include "app/dialogs.h"
#include "app/icons.h"
#include "app/journal_text.h"
#include "app/localization.h"
#include "app/store_action.h"
#include "app/theme.h"
#include "data/app_database.h"
#include "screens/widgets/toggle_switch.h"

#include <QCalendarWidget>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

namespace lorvane {

namespace {

// Compared with the field's type and not shown, so these words must stay as they are in each
// language. A field of another type gets a plain text line.
const QString yesNo = QStringLiteral("Ja/Nein");
const QString number = QStringLiteral("Zahl");
const QString date = QStringLiteral("Datum");

// The calendar in the theme's colours: weekends like other days, the month arrows as icons.
void styleCalendar(QCalendarWidget& calendar)
{
    const ThemeColors& theme = currentTheme();
    QTextCharFormat day;
    day.setForeground(theme.onSurface);
    calendar.setWeekdayTextFormat(Qt::Saturday, day);
    calendar.setWeekdayTextFormat(Qt::Sunday, day);
    QTextCharFormat header;
    header.setForeground(theme.muted);
    header.setFontWeight(QFont::DemiBold);
    calendar.setHeaderTextFormat(header);
    // These object names are the ones Qt gives the calendar's inner buttons. If a lookup finds
    // nothing, the arrow keeps its default icon.
    if (auto* previous = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")))
        previous->setIcon(materialIcon(QStringLiteral("chevron_left")));
    if (auto* next = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth")))
        next->setIcon(materialIcon(QStringLiteral("chevron_right")));
}

} // namespace

CustomFieldEditor::CustomFieldEditor(AppDatabase& store, const CustomField& field, const QString& storedValue,
                                     const QString& personId, QWidget* parent)
    : QWidget(parent), m_store(store), m_field(field), m_personId(personId)
{
    setObjectName(QStringLiteral("field_") + field.id);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    if (field.fieldType == yesNo) {
        m_switch = new SwitchRow(JournalText{shownReferenceName(field.name)}, this);
        // Set before the signal is connected, so that showing the stored value does not save it
        // again. Anything but exactly "true", an empty value included, shows as off.
        m_switch->setChecked(storedValue == QStringLiteral("true"));
        connect(m_switch->toggle(), &ToggleSwitch::toggled, this,
                [this](bool on) { save(on ? QStringLiteral("true") : QStringLiteral("false")); });
        layout->addWidget(m_switch);
        // A yes/no field gets no text line, so m_text may be used only where m_switch is not set.
        return;
    }

    auto* caption = new QLabel(shownReferenceName(field.name), this);
    caption->setProperty("muted", true);
    caption->setProperty("textStyle", QStringLiteral("caption"));
    caption->setTextFormat(Qt::PlainText);
    layout->addWidget(caption);

    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    m_text = new QLineEdit(storedValue, this);
    m_text->setObjectName(QStringLiteral("CustomFieldText"));
    m_text->setAccessibleName(caption->text());
    // The hints only suggest a fitting on-screen keyboard. They reject nothing, so the text that
    // is saved need not be a number or a date.
    if (field.fieldType == number)
        m_text->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    else if (field.fieldType == date)
        m_text->setInputMethodHints(Qt::ImhDate);
    // Only a submit stores; leaving the field keeps the stored value.
    connect(m_text, &QLineEdit::returnPressed, this, [this] { save(m_text->text()); });
    line->addWidget(m_text, 1);
    if (field.fieldType == date) {
        QToolButton* calendar = iconButton(QStringLiteral("calendar_month"), 22, this);
        calendar->setObjectName(QStringLiteral("PickDate"));
        calendar->setToolTip(localizedText(QStringLiteral("Datum wählen")));
        connect(calendar, &QToolButton::clicked, this, guarded(this, [this] { pickDate(); }));
        line->addWidget(calendar);
    }
    layout->addLayout(line);
}

QString CustomFieldEditor::value() const
{
    // Reads the control, not the store: for a text line this includes input that has not been
    // submitted yet.
    if (m_switch)
        return m_switch->isChecked() ? QStringLiteral("true") : QStringLiteral("false");
    return m_text->text();
}

QDate CustomFieldEditor::dateOf(const QString& text)
{
    // Only the first ten characters count, so "2024-03-05T14:30" gives 5 March 2024. An empty or
    // unreadable text gives today, which means the calendar opens with a valid day in any case.
    const QDate parsed = QDate::fromString(text.trimmed().left(10), Qt::ISODate);
    return parsed.isValid() ? parsed : QDate::currentDate();
}

void CustomFieldEditor::save(const QString& value)
{
    runStoreAction(this, [&] { m_store.saveCustomValue(m_field.id, m_personId, value); });
}

void CustomFieldEditor::pickDate()
{
    // The editor may be destroyed while the dialog is open; the QPointer then turns null.
    QPointer<CustomFieldEditor> self(this);
    const QDate start = dateOf(m_text->text());
    const auto answer = showDialog(this, [&](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("DatePicker"));
        dialog.setHeading(JournalText{shownReferenceName(m_field.name)});
        auto* calendar = new QCalendarWidget(&dialog);
        calendar->setObjectName(QStringLiteral("Calendar"));
        // The locale first: it moves the first day of the week, which must not shift the selection.
        calendar->setLocale(QLocale(AppLanguage::instance().isItalian() ? QLocale::Italian : QLocale::German));
        calendar->setGridVisible(false);
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        styleCalendar(*calendar);
        calendar->setSelectedDate(start);
        dialog.addWidget(calendar);
        // A double click or Enter on a day picks it, like the confirm button.
        QObject::connect(calendar, &QCalendarWidget::activated, &dialog, [&dialog](QDate day) { dialog.finish(day); });
        dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.reject(); });
        dialog.addConfirmButton(QStringLiteral("Übernehmen"), [&dialog, calendar] { dialog.finish(calendar->selectedDate()); });
    });
    // self is tested before any member is touched. Without an answer both the text and the stored
    // value stay as they were.
    if (!self || !answer)
        return;
    // Written in ISO form, such as "2024-03-05", which dateOf can read back the next time the
    // calendar opens.
    const QString text = answer->toDate().toString(Qt::ISODate);
    // Setting the text does not emit returnPressed, so the picked day has to be saved explicitly.
    m_text->setText(text);
    save(text);
}

} // namespace lorvane
