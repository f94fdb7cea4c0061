/*
 * Shows how many achievements are unlocked above the board of all of them. The constructor only
 * builds the widgets; load() fetches the metrics from the store and hands them to showMetrics(),
 * which updates the panel and the board.
 */
#include "screens/rewards/achievements_page.h"

#include "app/app_shell.h"
#include "app/localization.h"
#include "data/app_database.h"
#include "screens/rewards/achievement_board.h"
#include "screens/rewards/highlight_panel.h"

#include <QVBoxLayout>

namespace lorvane {

AchievementsPage::AchievementsPage(AppShell& shell)
    : Page(QStringLiteral("Achievements"), QStringLiteral("Kleine Meilensteine für große Datenbank-Energie.")), m_shell(shell)
{
    setObjectName(QStringLiteral("AchievementsPage"));
    // The board keeps half its gap at its edges; the panel above stands in as far.
    auto* panelRow = new QVBoxLayout;
    panelRow->setContentsMargins(AchievementBoard::edge, 0, AchievementBoard::edge, 0);
    m_summary = new HighlightPanel(QStringLiteral("emoji_events"), body());
    panelRow->addWidget(m_summary);
    bodyLayout()->addLayout(panelRow);
    // Together with the edge the board keeps itself this makes 7 + 7 = 14, the gap between two
    // cards.
    bodyLayout()->setSpacing(AchievementBoard::edge);
    // A view does not own its model, so the page does.
    m_model = new AchievementModel(this);
    m_board = new AchievementBoard(m_model, body());
    bodyLayout()->addWidget(m_board, 1);
}

void AchievementsPage::load()
{
    // The first lambda captures nothing and uses only the store it is given; widgets are touched
    // in the second alone.
    loadInBackground(m_shell.store(), [](AppDatabase& store) { return store.achievements(); },
                     [this](const AchievementMetrics& metrics) { showMetrics(metrics); });
}

void AchievementsPage::showMetrics(const AchievementMetrics& metrics)
{
    // Both get the same metrics, so the panel's count agrees with the cards.
    m_model->setMetrics(metrics);
    m_summary->setTexts(QStringLiteral("%1 / %2").arg(unlockedAchievementCount(metrics)).arg(achievementBoard().size()),
                        localizedText(QStringLiteral("Erfolge freigeschaltet \u00B7 Stufen wachsen mit deinem Archiv.")));
}

} // namespace lorvane
