#pragma once

#include "app/page.h"

class QListView;
class QStackedWidget;

namespace lorvane {

class AppShell;
class Empty;
class InterviewAnalysisModel;

// "Interview-Analyse", opened on top of the shell from the interview page: the persons ranked
// by their average stars and the categories likewise. The shell reloads it after every change.
class InterviewAnalysisPage : public Page {
    Q_OBJECT

public:
    explicit InterviewAnalysisPage(AppShell& shell);

    QListView* list() const { return m_list; }
    InterviewAnalysisModel* model() const { return m_model; }
    bool showsPlaceholder() const;

protected:
    void load() override;

private:
    AppShell& m_shell;
    QStackedWidget* m_content = nullptr;
    Empty* m_empty = nullptr;
    QListView* m_list = nullptr;
    InterviewAnalysisModel* m_model = nullptr;
};

} // namespace lorvane
