#pragma once

#include <QString>

namespace lorvane {

// How much a generated journal holds. The defaults are the "heavy journal" the benchmarks use.
struct HeavyJournalSize {
    int persons = 10000;
    int trashedPersons = 100;
    int ratedPersons = 8000;        // rated in every seeded category
    int events = 100000;
    int ratedEventPercent = 20;
    int taggedEventPercent = 30;
    int goals = 2000;
    int taggedGoalPercent = 30;
    int interviewedPersons = 2000;  // each with an answer to all 50 questions
    int tags = 200;
    int pictures = 0;               // files of pictureBytes in media/, linked to persons
    int pictureBytes = 1024 * 1024;
    int contactEndedEvery = 20;     // every n-th person has ended the contact
    int negativeEvents = 2000;      // spread over random persons
    int personalInsiders = 3000;
    bool notesEnabled = true;       // negative events and insiders switched on in the settings
};

// Writes a new journal below programFolder/portable_data through the store's own schema and
// seeding, then fills it deterministically (fixed seed). An existing journal there is replaced.
void writeHeavyJournal(const QString& programFolder, const HeavyJournalSize& size = {});

} // namespace lorvane
