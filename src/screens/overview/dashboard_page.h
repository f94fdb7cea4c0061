#pragma once

#include "app/page.h"
#include "data/overview/overview_figures.h"

#include <QList>
#include <functional>

class QLabel;
class QVBoxLayout;

namespace lorvane {

class AppShell;
class FigureLine;
class MetricTile;
class ResponsiveColumns;
class TwoLineRow;
class ValueBar;
class ValueRow;

// The dashboard destination: four key figures and, outside privacy mode, the quick check,
// the activity at a glance, the top three of the ranking, the newest goals and the latest
// encounters. Everything is read anew on every load; the widgets are made once and refilled.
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
    // A heading and a card with up to three rows and the text shown when there is none.
    struct Section {
        QLabel* heading = nullptr;
        QWidget* card = nullptr;
        QVBoxLayout* rows = nullptr;
        QLabel* empty = nullptr;
    };
    Section addSection(int wideColumn, const QString& objectName, const QString& emptyText = {});
    QList<TwoLineRow*> addRows(Section& section, const std::function<QWidget*()>& trailing);
    static void showRows(const Section& section, const QList<TwoLineRow*>& rows, qsizetype shown);
    void showFigures(const QHash<QString, int>& counts, const DashboardFigures& figures);

    AppShell& m_shell;
    QList<MetricTile*> m_tiles;
    ResponsiveColumns* m_details = nullptr;
    Section m_quickCheck;
    QList<FigureLine*> m_checks;
    Section m_activity;
    QList<ValueRow*> m_activityRows;
    Section m_ranking;
    QList<TwoLineRow*> m_rankingRows;
    QList<QLabel*> m_scores;
    Section m_goals;
    QList<TwoLineRow*> m_goalRows;
    QList<ValueBar*> m_goalBars;
    Section m_latestEvents;
    QList<TwoLineRow*> m_eventRows;
};

} // namespace lorvane
