/*
 * Defines the pictures of the ranking and compatibility pages as a list of named surfaces, each
 * with a callback that prepares the store, opens a page and captures the window or a dialog. The
 * helpers first make sure the demo rows exist, then drive the shell, and the callbacks adjust the
 * page before the capture. They all work on the store and shell of the Shooter they receive, so
 * data has to be written before the page that shows it is opened. Pages that lay out late are
 * waited for, not captured at once.
 */
#include "shooter.h"

#include "app/app_shell.h"
#include "data/app_database.h"
#include "data/sql.h"
#include "goal_interview_demo.h"
#include "people_demo.h"
#include "screens/evaluation/compatibility_model.h"
#include "screens/evaluation/compatibility_page.h"
#include "screens/evaluation/ranking_list_model.h"
#include "screens/evaluation/ranking_profile_page.h"
#include "screens/evaluation/rankings_page.h"

#include <QDate>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>

namespace lorvane {

namespace {

// Used both to show the destination and to fetch its page, and the cast in rankingsPage relies on
// a RankingsPage sitting at this position.
constexpr int rankingsIndex = 3;

// Settings are stored as text, so a switch is written as the word true or false.
void setSwitch(AppDatabase& store, const QString& key, bool on)
{
    store.setSetting(key, on ? QStringLiteral("true") : QStringLiteral("false"));
}

// The demo persons, their goals and answers, and a recorded ranking of ten days ago in which
// the order was turned around, so a comparison has movements to show.
void ensureEvaluationDemo(AppDatabase& store)
{
    ensurePeopleDemo(store);
    addGoalAndInterviewDemo(store);
    // The snapshot lies ten days back and so is older than the seven-day period that the movement
    // pictures use.
    const QString day = QDate::currentDate().addDays(-10).toString(Qt::ISODate);
    const QList<Person> ranked = store.rankedPersons();
    for (qsizetype index = 0; index < ranked.size(); ++index) {
        // Swaps the first and third place and leaves the others alone: indexes 0, 1, 2, 3 get the
        // old ranks 3, 2, 1, 4. Index 0 is today's leader, who therefore appears to have climbed
        // from place 3.
        const int oldRank = static_cast<int>(index == 0 ? 3 : index == 2 ? 1 : index + 1);
        // Several surfaces run this against the store, and OR IGNORE skips a row that would break
        // a uniqueness constraint instead of failing.
        sql::exec(store.db(),
                  QStringLiteral("INSERT OR IGNORE INTO ranking_snapshots (snapshot_date, person_id, rank, score) VALUES (?, ?, ?, ?)"),
                  {day, ranked.at(index).id, oldRank, ranked.at(index).score.value_or(0)});
    }
}

// An empty period gives the plain list without a comparison; a number is the period in days.
RankingsPage& rankingsPage(Shooter& s, std::optional<int> period)
{
    ensureEvaluationDemo(s.store());
    s.shell().showDestination(rankingsIndex);
    // The cast is unchecked, so the destination index must keep pointing at the rankings page.
    auto& page = *static_cast<RankingsPage*>(s.shell().destinationPage(rankingsIndex));
    page.setPeriod(period);
    return page;
}

// Does not add demo data itself. Callers that want a filled profile run ensureEvaluationDemo
// first.
RankingProfilePage& profilePage(Shooter& s, const QString& personId)
{
    auto* page = new RankingProfilePage(s.shell(), personId);
    s.shell().openPage(page);
    return *page;
}

} // namespace

// The flag after the name is bothThemes: true yields a dark and a light picture per language,
// false only a dark one.
QList<Surface> evaluationSurfaces()
{
    return {
        {QStringLiteral("rankings_plain"), true, [](Shooter& s) {
             rankingsPage(s, std::nullopt);
             s.capture(s.shell().window());
         }},
        {QStringLiteral("rankings_movements"), true, [](Shooter& s) {
             rankingsPage(s, 7);
             s.capture(s.shell().window());
         }},
        {QStringLiteral("rankings_commentary"), false, [](Shooter& s) {
             RankingsPage& page = rankingsPage(s, 7);
             QListView* list = page.list();
             // The seeded persons give the model its rows. With no rows the index would be
             // invalid, its rectangle would stay empty and the wait below could not be met.
             const QModelIndex last = page.model()->index(page.model()->rowCount() - 1);
             // Rows are laid out in batches: wait for the last one before scrolling to it.
             s.waitFor([list, last] { return list->visualRect(last).height() > 0; });
             list->scrollToBottom();
             s.capture(s.shell().window());
         }},
        {QStringLiteral("rankings_custom_period"), false, [](Shooter& s) {
             RankingsPage& page = rankingsPage(s, std::nullopt);
             // The dialog is opened from inside the callback, so captureDialog is in charge when
             // it appears.
             s.captureDialog([&page] { page.chooseCustomPeriod(); });
         }},
        {QStringLiteral("ranking_profile"), true, [](Shooter& s) {
             ensureEvaluationDemo(s.store());
             // Both switches are set before the profile is built, so that the page is created with
             // them on.
             setSwitch(s.store(), QStringLiteral("negative_events_enabled"), true);
             setSwitch(s.store(), QStringLiteral("personal_insiders_enabled"), true);
             profilePage(s, demoDetailPerson(s.store()).id);
             s.capture(s.shell().window());
             // Turned off again after the capture, so later surfaces do not inherit the extra
             // content. They are set to false, not to whatever value they had before.
             setSwitch(s.store(), QStringLiteral("negative_events_enabled"), false);
             setSwitch(s.store(), QStringLiteral("personal_insiders_enabled"), false);
         }},
        {QStringLiteral("ranking_profile_lower"), false, [](Shooter& s) {
             ensureEvaluationDemo(s.store());
             RankingProfilePage& page = profilePage(s, demoDetailPerson(s.store()).id);
             QScrollBar* bar = page.findChild<QScrollArea*>()->verticalScrollBar();
             // Until the content is laid out the range of the bar is 0, and setValue would be
             // clamped to the top.
             s.waitFor([bar] { return bar->maximum() > 0; });
             bar->setValue(bar->maximum());
             s.capture(s.shell().window());
         }},
        {QStringLiteral("ranking_profile_unavailable"), false, [](Shooter& s) {
             // The id is a fixed literal, not one looked up in the store, and no demo data is
             // ensured first.
             profilePage(s, QStringLiteral("00000000-0000-4000-8000-000000000000"));
             s.capture(s.shell().window());
         }},
        {QStringLiteral("compatibility"), true, [](Shooter& s) {
             ensureEvaluationDemo(s.store());
             openCompatibilityAnalysis(s.shell());
             // Relies on openCompatibilityAnalysis having made its page the current one.
             auto* page = static_cast<CompatibilityAnalysisPage*>(s.shell().currentPage());
             page->toggleCard(CompatibilityModel::firstProfileRow);
             s.capture(s.shell().window());
         }},
        {QStringLiteral("compatibility_cards"), false, [](Shooter& s) {
             ensureEvaluationDemo(s.store());
             openCompatibilityAnalysis(s.shell());
             auto* page = static_cast<CompatibilityAnalysisPage*>(s.shell().currentPage());
             // Toggles the fourth profile row, counted from firstProfileRow, and only then
             // scrolls, so the position is worked out with the card already toggled.
             page->toggleCard(CompatibilityModel::firstProfileRow + 3);
             page->list()->scrollTo(page->model()->index(CompatibilityModel::firstProfileRow + 3), QAbstractItemView::PositionAtTop);
             s.capture(s.shell().window());
         }},
    };
}

} // namespace lorvane
