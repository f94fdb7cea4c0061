#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace lorvane {

// One question of the interview catalogue.
struct InterviewQuestion {
    QString id;
    QString category;
    QString question;
    int position = 0;
    bool active = true;
};

// One active question with a person's answer to it (all answer fields none when unanswered).
struct InterviewAnswer {
    QString questionId;
    QString category;
    QString question;
    int position = 0;
    std::optional<QString> answer;  // stored trimmed; empty when only stars were given
    std::optional<int> rating;      // 1 … 5
    std::optional<QString> updatedAt;

    bool hasText() const { return answer && !answer->trimmed().isEmpty(); }
    // Answered: a text that is not blank, or a rating.
    bool isAnswered() const { return rating.has_value() || hasText(); }
};

// The answer dialog's stars: pressing star k sets the rating to k, or clears it when the
// rating already is k.
std::optional<int> toggledInterviewRating(std::optional<int> current, int pressedStar);

} // namespace lorvane
