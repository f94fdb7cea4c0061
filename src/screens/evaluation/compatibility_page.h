#pragma once

#include "app/page.h"

class QListView;
class QStackedWidget;

namespace lorvane {

class AppShell;
class CompatibilityDelegate;
class CompatibilityModel;
class Empty;

// "Kompatibilitäts-Analyse", opened on top of the shell: the best overall match, what the score
// means, and one collapsible card per person, best first. The whole analysis is computed again
// on every reload.
class CompatibilityAnalysisPage : public Page {
    Q_OBJECT

public:
    explicit CompatibilityAnalysisPage(AppShell& shell);

    // Expands or collapses the card in a row of the list.
    void toggleCard(int row);

    // For tests and pictures.
    QListView* list() const { return m_list; }
    CompatibilityModel* model() const { return m_model; }
    bool showsPlaceholder() const;

protected:
    void load() override;

private:
    AppShell& m_shell;
    QStackedWidget* m_content = nullptr;
    Empty* m_empty = nullptr;
    QListView* m_list = nullptr;
    CompatibilityModel* m_model = nullptr;
    CompatibilityDelegate* m_delegate = nullptr;
};

// Opens the compatibility analysis on top of the shell (from the statistics page).
void openCompatibilityAnalysis(AppShell& shell);

} // namespace lorvane
