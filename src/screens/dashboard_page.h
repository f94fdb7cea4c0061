#pragma once

#include "app/page.h"

#include <QList>

class QLabel;
class QVBoxLayout;

namespace lorvane {

class AppShell;
class FigureLine;
class MetricTile;
class ResponsiveColumns;

// The dashboard destination: four key figures and, outside privacy mode, the quick check,
// the activity at a glance, the top three of the ranking, the newest goals and the latest
// encounters. Everything is read anew on every load.
class DashboardPage : public Page {
    Q_OBJECT

public:
    explicit DashboardPage(AppShell& shell);

    const QList<MetricTile*>& tiles() const { return m_tiles; }
    // The details below the tiles (hidden in privacy mode).
    QWidget* details() const;

protected:
    void load() override;

private:
    struct Section {
        QLabel* heading = nullptr;
        QVBoxLayout* rows = nullptr;
    };
    Section addSection(int wideColumn, const QString& objectName);

    AppShell& m_shell;
    QList<MetricTile*> m_tiles;
    ResponsiveColumns* m_details = nullptr;
    Section m_quickCheck;
    Section m_activity;
    Section m_latestEvents;
    Section m_ranking;
    Section m_goals;
};

} // namespace lorvane
