#pragma once

#include "data/goals/goal_row.h"

#include <QFrame>
#include <QList>
#include <optional>

class QLabel;
class QPushButton;

namespace lorvane {

// The card in the goal dialogs that links a goal to a person: the linked person's label (or
// "Keine Person verknüpft"), "Verknüpfung entfernen" while one is shown, and "Person suchen",
// which (like a click on the card) opens the person search.
class LorvanePersonSelector : public QFrame {
    Q_OBJECT

public:
    LorvanePersonSelector(QList<LorvanePersonChoice> persons, std::optional<QString> selectedPersonId,
                          QWidget* parent = nullptr);

    // The person the goal will be linked to. An id that is not among the persons (a person in
    // the trash) stays until another is chosen or the link is removed, but shows as none.
    const std::optional<QString>& selectedPersonId() const { return m_selectedPersonId; }
    void select(const std::optional<QString>& personId);

    QPushButton* searchButton() const { return m_search; }
    QPushButton* unlinkButton() const { return m_unlink; }
    QString shownText() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showPersonSearch();
    void render();

    QList<LorvanePersonChoice> m_persons;
    std::optional<QString> m_selectedPersonId;
    QLabel* m_person = nullptr;
    QPushButton* m_unlink = nullptr;
    QPushButton* m_search = nullptr;
};

} // namespace lorvane
