#pragma once

#include "app/page.h"

#include <QList>
#include <optional>

class QListView;
class QStackedWidget;
class QPushButton;

namespace lorvane {

class AppShell;
class Empty;
class RankingListModel;
class ToggleChip;

// "Rankings": the rated persons in ranking order with the podium, and, for a chosen comparison
// period, each person's movement since the reference day and the chart commentary. The period
// lives as long as the page (the shell keeps its pages) and is never stored. Reading a
// comparison records today's ranking; the plain ranking records nothing.
class RankingsPage : public Page {
    Q_OBJECT

public:
    explicit RankingsPage(AppShell& shell);

    std::optional<int> periodDays() const { return m_period; }
    // Sets the comparison period (none hides the changes) and reloads.
    void setPeriod(std::optional<int> days);
    // "Eigener Zeitraum": asks for a number of days; anything but a whole number above 0 keeps
    // the period.
    void chooseCustomPeriod();
    // Opens the ranking profile of the person in a row of the list.
    void openProfile(int row);

    // For tests and pictures.
    QListView* list() const { return m_list; }
    RankingListModel* model() const { return m_model; }
    bool showsPlaceholder() const;
    // The chips in order: "Veränderungen ausblenden", the presets.
    const QList<ToggleChip*>& periodChips() const { return m_chips; }
    QPushButton* customPeriodButton() const { return m_custom; }

protected:
    void load() override;

private:
    QWidget* buildPeriodSelector();
    void syncChips();

    AppShell& m_shell;
    std::optional<int> m_period;
    QStackedWidget* m_content = nullptr;
    Empty* m_empty = nullptr;
    QWidget* m_ranking = nullptr;
    QList<ToggleChip*> m_chips;
    QPushButton* m_custom = nullptr;
    QListView* m_list = nullptr;
    RankingListModel* m_model = nullptr;
};

} // namespace lorvane
