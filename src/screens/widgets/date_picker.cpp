/*
 * Shows a modal-style question with a calendar and turns the answer into an optional date. pickDay
 * works out the allowed range, builds the calendar inside the dialog, and lets fitToTheme recolour
 * it before it is added. A day leaves the dialog through finish(), either from activating it in
 * the calendar or from the confirm button, and is read back from the answer at the end.
 */
#include "screens/widgets/date_picker.h"

#include "app/dialogs.h"
#include "app/icons.h"
#include "app/localization.h"
#include "app/theme.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

namespace lorvane {

QDate firstPickableDay()
{
    return QDate(2000, 1, 1);
}

// Counts days, not a calendar year: from 1 March 2023 the last day is 29 February 2024.
QDate lastPickableDay(const QDate& today)
{
    return today.addDays(365);
}

namespace {

// The calendar in the program's colours: a quiet navigation bar with Material arrows, weekends
// like the other days, muted day names.
void fitToTheme(QCalendarWidget* calendar)
{
    const ThemeColors& theme = currentTheme();
    // The bar and its arrow buttons are found by the object names Qt gives them internally. These
    // are not public API, so each lookup is checked and a missing child just keeps its default
    // look.
    if (auto* bar = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"))) {
        QPalette palette = bar->palette();
        palette.setColor(QPalette::Highlight, theme.card);
        palette.setColor(QPalette::HighlightedText, theme.onSurface);
        palette.setColor(QPalette::ButtonText, theme.onSurface);
        palette.setColor(QPalette::WindowText, theme.onSurface);
        bar->setPalette(palette);
        // The month and year buttons carry a palette of their own.
        for (QWidget* child : bar->findChildren<QWidget*>())
            child->setPalette(palette);
    }
    for (const auto& [name, icon] : {std::pair{"qt_calendar_prevmonth", "chevron_left"}, std::pair{"qt_calendar_nextmonth", "chevron_right"}}) {
        if (auto* button = calendar->findChild<QToolButton*>(QString::fromLatin1(name))) {
            button->setIcon(materialIcon(QString::fromLatin1(icon)));
            button->setIconSize(QSize(22, 22));
        }
    }
    QTextCharFormat days;
    days.setForeground(theme.onSurface);
    // QCalendarWidget shows Saturday and Sunday in red by default; an explicit format for both
    // days overrides that.
    calendar->setWeekdayTextFormat(Qt::Saturday, days);
    calendar->setWeekdayTextFormat(Qt::Sunday, days);
    QTextCharFormat header;
    header.setForeground(theme.muted);
    calendar->setHeaderTextFormat(header);
}

} // namespace

// today must be a valid date, since it sets the end of the range and replaces an invalid shown
// date.
std::optional<QDate> pickDay(QWidget* parent, const QDate& shown, const QDate& today)
{
    const QDate first = firstPickableDay();
    const QDate last = lastPickableDay(today);
    const auto answer = showDialog(parent, [&](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("DatePicker"));
        dialog.setHeading(QStringLiteral("Datum"));
        auto* calendar = new QCalendarWidget(&dialog);
        calendar->setObjectName(QStringLiteral("DatePickerCalendar"));
        calendar->setLocale(AppLanguage::instance().isItalian() ? QLocale(QLocale::Italian, QLocale::Italy)
                                                                : QLocale(QLocale::German, QLocale::Germany));
        calendar->setFirstDayOfWeek(Qt::Monday);
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
        calendar->setGridVisible(false);
        calendar->setDateRange(first, last);
        // An imported date of 5 May 1995 opens on 1 January 2000, and an invalid one opens on
        // today. std::clamp needs first <= last, which holds when today is 1 January 1999 or
        // later.
        calendar->setSelectedDate(std::clamp(shown.isValid() ? shown : today, first, last));
        calendar->setMinimumSize(340, 280);
        fitToTheme(calendar);
        dialog.addWidget(calendar);
        // A double click or Enter on a day picks it at once.
        QObject::connect(calendar, &QCalendarWidget::activated, &dialog, [&dialog](const QDate& day) { dialog.finish(day); });
        dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.reject(); });
        dialog.addConfirmButton(QStringLiteral("Übernehmen"), [&dialog, calendar] { dialog.finish(calendar->selectedDate()); });
        // With the focus on the calendar, the arrow keys move between days as soon as the dialog
        // opens.
        calendar->setFocus();
    });
    if (!answer)
        return std::nullopt;
    const QDate day = answer->toDate();
    // An answer that does not convert to a valid date counts as no choice, so callers never get an
    // invalid QDate inside the optional.
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

} // namespace lorvane
