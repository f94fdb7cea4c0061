#pragma once

#include <QString>

namespace lorvane {

// A negative event or a personal insider: two kinds of private note on one person with the
// same columns.
struct PersonNote {
    QString id;
    QString personId;
    QString title;
    QString content;
    QString createdAt;  // time of the last save: a save rewrites the whole row
    QString updatedAt;
};

using NegativeEvent = PersonNote;
using PersonalInsider = PersonNote;

} // namespace lorvane
