#pragma once

#include "app/page.h"

#include <QList>

class QLabel;
class QVBoxLayout;

namespace lorvane {

class AppShell;
class DistributionRow;
class FigureLine;
class MetricTile;
class ResponsiveColumns;
class StatusRow;

// The statistics destination: the link to the compatibility analysis, five key figures, the
// ratings, the distribution of the top scores, the active years with the most encounters and
// the persons per status. An empty journal shows only the placeholder.
class StatisticsPage : public Page {
    Q_OBJECT

public:
    explicit StatisticsPage(AppShell& shell);

    const QList<MetricTile*>& tiles() const { return m_tiles; }
    Empty* placeholder() const { return m_empty; }
    QWidget* content() const { return m_content; }
    QWidget* distribution() const { return m_distribution; }

protected:
    void load() override;

private:
    void showFigures(const StatisticsFigures& figures);
    QWidget* section(QLabel*& heading, QVBoxLayout*& rows);

    AppShell& m_shell;
    Empty* m_empty = nullptr;
    QWidget* m_content = nullptr;
    QLabel* m_linkTitle = nullptr;
    QLabel* m_linkText = nullptr;
    QList<MetricTile*> m_tiles;
    ResponsiveColumns* m_columns = nullptr;
    QLabel* m_ratingsHeading = nullptr;
    QList<FigureLine*> m_ratingValues;
    QWidget* m_distribution = nullptr;
    QLabel* m_distributionHeading = nullptr;
    QVBoxLayout* m_distributionRows = nullptr;
    // Rows are made once and refilled on each load; the pools grow with the longest list shown.
    QList<DistributionRow*> m_distributionPool;
    QLabel* m_activityHeading = nullptr;
    QList<FigureLine*> m_activityValues;
    QLabel* m_statusHeading = nullptr;
    QVBoxLayout* m_statusRows = nullptr;
    QList<StatusRow*> m_statusPool;
};

} // namespace lorvane
