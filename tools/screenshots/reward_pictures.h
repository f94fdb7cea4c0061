#pragma once

class QWidget;

namespace lorvane {

class AppShell;
class Page;
class RewardsPage;
class Shooter;

// Helpers for the pictures of the rewards, achievements, dashboard and statistics surfaces.

// Opens the rewards page from the top bar's reward button and waits for its emblem pictures.
RewardsPage* openRewardsPage(Shooter& shooter, AppShell& shell);
// Scrolls a page with a scrolling body so that the widget's top is near the top of the view,
// moved down by `below` pixels (or to the end of the page for none).
void scrollPageTo(Page* page, QWidget* widget, int below = 0);
// Lets the emblems below root load their pictures (at most two seconds).
void waitForEmblemPictures(Shooter& shooter, QWidget* root);
// A shell over an empty journal of its own (kept for the rest of the run).
AppShell& shellWithEmptyJournal(Shooter& shooter);
// A window with one emblem per effect level (0 to 5), each with its level and effect label.
QWidget* emblemEffectsWindow(Shooter& shooter);

} // namespace lorvane
