#pragma once

#include "data/interview/interview_row.h"

#include <QAbstractButton>
#include <QList>
#include <optional>

namespace lorvane {

// The amber of the interview's stars in the current theme.
QColor interviewStarColor();

// Five star buttons; the first r are filled for a rating r. Pressing star k sets the rating
// to k, or clears it when the rating already is k.
class StarRating : public QWidget {
    Q_OBJECT

public:
    explicit StarRating(std::optional<int> rating, QWidget* parent = nullptr);

    std::optional<int> rating() const { return m_rating; }
    QAbstractButton* star(int number) const { return m_stars.at(number - 1); }

private:
    void press(int star);

    std::optional<int> m_rating;
    QList<QAbstractButton*> m_stars;
};

// What "Speichern" hands back: the text as typed and the rating.
struct InterviewAnswerInput {
    QString text;
    std::optional<int> rating;
};

// "Interview-Antwort" for one question, preset with the current answer; none when closed
// without "Speichern".
std::optional<InterviewAnswerInput> askInterviewAnswer(QWidget* parent, const InterviewAnswer& answer);

} // namespace lorvane
