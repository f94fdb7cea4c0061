#pragma once

#include "app/page.h"
#include "data/goals/goal_row.h"
#include "data/interview/interview_row.h"

#include <QList>
#include <QSet>
#include <optional>

class QComboBox;
class QLabel;
class QVBoxLayout;

namespace lorvane {

class AppShell;
class Empty;
class IconTextButton;
class InterviewCategoryPanel;
class LinearProgress;
class PersonChoiceModel;

// The interview (a destination of the shell): a person drop-down, the progress over the
// active questions, and one collapsible card per category whose rows open the answer dialog.
// Privacy mode hides the content; without persons a placeholder asks for one.
class InterviewPage : public Page {
    Q_OBJECT

public:
    explicit InterviewPage(AppShell& shell);

    // The person whose answers are shown: the one chosen last while it is listed, else the first.
    std::optional<QString> shownPersonId() const { return m_shownPersonId; }
    void choosePerson(const QString& personId);
    // Opens or closes a category's panel, as a click on its header does.
    void setCategoryExpanded(const QString& category, bool expanded);
    const QList<InterviewCategoryPanel*>& panels() const { return m_panels; }
    QComboBox* personChoice() const { return m_person; }
    IconTextButton* analysisButton() const { return m_analysis; }
    QString progressText() const;

    // _editAnswer: the answer dialog for a question of the shown person; saves on "Speichern".
    void editAnswer(InterviewAnswer answer);
    void openAnalysis();

protected:
    void load() override;

private:
    // The persons to choose from and, unless hidden, the shown person's row and answers.
    struct Loaded {
        QList<LorvanePersonChoice> persons;
        int row = 0;
        QList<InterviewAnswer> answers;
    };
    void showLoaded(Loaded loaded, bool hidden);
    void showAnswers(const QList<InterviewAnswer>& answers);
    void rebuildPanels(const QList<InterviewAnswer>& answers);

    AppShell& m_shell;
    std::optional<QString> m_chosenPersonId;
    std::optional<QString> m_shownPersonId;
    // Category names whose panel the user opened; kept while the page lives, for all persons.
    QSet<QString> m_expanded;

    Empty* m_noPersons = nullptr;
    Empty* m_private = nullptr;
    QWidget* m_content = nullptr;
    QLabel* m_note = nullptr;
    IconTextButton* m_analysis = nullptr;
    QLabel* m_personCaption = nullptr;
    QComboBox* m_person = nullptr;
    PersonChoiceModel* m_persons = nullptr;
    QLabel* m_ended = nullptr;
    LinearProgress* m_progress = nullptr;
    QLabel* m_progressText = nullptr;
    QVBoxLayout* m_panelLayout = nullptr;
    QList<InterviewCategoryPanel*> m_panels;
    QStringList m_questionIds;
};

// A thin rounded progress bar in the theme's colours.
class LinearProgress : public QWidget {
    Q_OBJECT

public:
    explicit LinearProgress(QWidget* parent = nullptr);
    void setFraction(double fraction);
    double fraction() const { return m_fraction; }
    QSize sizeHint() const override { return {200, 8}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fraction = 0;
};

} // namespace lorvane
