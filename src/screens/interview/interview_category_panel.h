#pragma once

#include "data/interview/interview_row.h"

#include <QFrame>
#include <QList>

class QLabel;

namespace lorvane {

class ClampedLabel;

// One question of a category panel: a check mark (green with text, neutral with stars only) or
// an empty speech bubble, the question, the answer below it, a pencil at the right. A click
// asks for the answer dialog.
class InterviewQuestionRow : public QFrame {
    Q_OBJECT

public:
    explicit InterviewQuestionRow(QWidget* parent = nullptr);

    void setAnswer(const InterviewAnswer& answer);
    const InterviewAnswer& answer() const { return m_answer; }
    QString answerText() const;

signals:
    void clicked(const lorvane::InterviewAnswer& answer);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    InterviewAnswer m_answer;
    QWidget* m_icon = nullptr;  // the place of the leading icon, painted by the row
    QLabel* m_question = nullptr;
    ClampedLabel* m_line = nullptr;
    bool m_hovered = false;
};

// A collapsible card with the questions of one category: a header with a quiz icon, the
// category name and "{answered} von {total} Fragen beantwortet"; the rows while it is open.
class InterviewCategoryPanel : public QFrame {
    Q_OBJECT

public:
    InterviewCategoryPanel(const QString& category, int questionCount, QWidget* parent = nullptr);

    const QString& category() const { return m_category; }
    // The category's answers, in question order (as many as the panel was made for).
    void setAnswers(const QList<InterviewAnswer>& answers);
    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }
    QWidget* header() const { return m_header; }
    const QList<InterviewQuestionRow*>& rows() const { return m_rows; }
    QString countText() const;

signals:
    void expandedChanged(const QString& category, bool expanded);
    void answerRequested(const lorvane::InterviewAnswer& answer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_category;
    QWidget* m_header = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_chevron = nullptr;
    QWidget* m_body = nullptr;
    QList<InterviewQuestionRow*> m_rows;
    bool m_expanded = false;
};

// "{answered} von {total} Fragen beantwortet" (German; shown localized).
QString answeredCountText(int answered, int total);

} // namespace lorvane
