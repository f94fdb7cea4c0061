#pragma once

namespace lorvane {

class AppShell;
class Shooter;

// A lived-in journal for the pictures of the dashboard, the statistics, the achievements and
// the rewards: two dozen persons with ratings, four years of encounters, goals, tags, a few
// emblems bought and one equipped. It is written once into the journal file of the shooter's
// store (the demo file the other pictures use stays as it is); the returned shell shows it.
AppShell& shellWithJournal(Shooter& shooter);

// Copies the built emblem pictures into the store's program folder, so that the emblems of the
// pictures show their art (the store lives in a temporary folder).
void provideEmblemPictures(Shooter& shooter);

} // namespace lorvane
