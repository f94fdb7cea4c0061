#pragma once

#include "app/page.h"

namespace lorvane {

class AchievementBoard;
class AchievementModel;
class AppShell;
class HighlightPanel;

// The achievements destination: a panel with the number of unlocked achievements above the
// board of all 106. The metrics are counted afresh on every load.
class AchievementsPage : public Page {
    Q_OBJECT

public:
    explicit AchievementsPage(AppShell& shell);

    HighlightPanel* summaryPanel() const { return m_summary; }
    AchievementModel* model() const { return m_model; }
    AchievementBoard* board() const { return m_board; }

protected:
    void load() override;

private:
    void showMetrics(const AchievementMetrics& metrics);

    AppShell& m_shell;
    HighlightPanel* m_summary = nullptr;
    AchievementModel* m_model = nullptr;
    AchievementBoard* m_board = nullptr;
};

} // namespace lorvane
