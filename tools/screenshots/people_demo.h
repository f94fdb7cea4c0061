#pragma once

#include "data/people/person_row.h"

#include <QString>

namespace lorvane {

class AppDatabase;

// Invented persons for the pictures of the People page and the person detail page, added once
// to the demo journal: statuses, places, ratings, tags, custom values, pictures, an ended
// contact, a saved filter. Only adult, respectful example entries.
void ensurePeopleDemo(AppDatabase& store);

// The demo person the detail pictures show (with picture, tags and custom values).
Person demoDetailPerson(AppDatabase& store);

} // namespace lorvane
