#pragma once

#include <QList>
#include <QString>

namespace lorvane {

// One question of the fixed interview catalogue (German texts; shown through the localization).
struct InterviewQuestionSeed {
    QString category;
    QString question;
};

// The 50 questions in list order; question n has the id interviewQuestionId(n) and position n - 1.
const QList<InterviewQuestionSeed>& interviewQuestionCatalog();

// "interview_" followed by the number as two digits.
QString interviewQuestionId(int number);

} // namespace lorvane
