/*
 * Asks for one day with a calendar in a dialog and returns it, or nothing when the dialog is left
 * without a choice. The allowed range runs from firstPickableDay to lastPickableDay and is applied
 * both to the calendar and to the day it opens on.
 */
#include "screens/date_picker.h"

#include "app/dialogs.h"
#include "app/localization.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QVBoxLayout>

namespace lorvane {

QDate firstPickableDay()
{
    return QDate(2000, 1, 1);
}

QDate lastPickableDay(const QDate& today)
{
    // 365 days, not a calendar year: from 1 January 2024, in a leap year, the last day is 31
    // December 2024.
    return today.addDays(365);
}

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
        // An invalid day opens on today, and one outside the range on its nearest end, so 5 May
        // 1995 opens on 1 January 2000.
        calendar->setSelectedDate(std::clamp(shown.isValid() ? shown : today, first, last));
        calendar->setMinimumSize(340, 280);
        dialog.addWidget(calendar);
        // A double click or Enter on a day picks it at once.
        QObject::connect(calendar, &QCalendarWidget::activated, &dialog, [&dialog](const QDate& day) { dialog.finish(day); });
        dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.reject(); });
        // calendar is copied into the lambda because the local pointer is gone once this setup
        // function returns.
        dialog.addConfirmButton(QStringLiteral("Übernehmen"), [&dialog, calendar] { dialog.finish(calendar->selectedDate()); });
        calendar->setFocus();
    });
    if (!answer)
        return std::nullopt;
    const QDate day = answer->toDate();
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

} // namespace lorvane
