#pragma once

#include <QDate>
#include <optional>

class QWidget;

namespace lorvane {

// The calendar of the event dialogs and the timeline filters: days from 1 January 2000 to 365
// days after today, month and day names in the program's language. It opens on shown (held
// within those days, for imported dates outside them). Returns the picked day, or none when
// the user cancels.
std::optional<QDate> pickDay(QWidget* parent, const QDate& shown, const QDate& today);

QDate firstPickableDay();
QDate lastPickableDay(const QDate& today);

} // namespace lorvane
