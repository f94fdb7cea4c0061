#pragma once

#include "data/interview/interview_analysis.h"

#include <QAbstractListModel>

namespace lorvane {

// The rows of the interview analysis page: the best match, the heading and rows of the
// ranking, the heading and rows of the categories, and the reflection hint when at least two
// persons are ranked. Empty without a rated answer.
class InterviewAnalysisModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum class Kind { BestMatch, Heading, Person, Category, Reflection };
    enum Role {
        KindRole = Qt::UserRole + 1,  // int(Kind)
        DetailRole,                   // the line below a name, or the value at the right
        AverageRole,                  // "{average} ★"
        PositionRole,                 // 1, 2, … in the ranking
        FirstInGroupRole,             // first and last row of a card made of rows
        LastInGroupRole,
        ContactEndedRole,
        CaptionRole,                  // the line above the best match's name
    };

    explicit InterviewAnalysisModel(QObject* parent = nullptr);

    void setAnalysis(InterviewAnalysis analysis);
    const InterviewAnalysis& analysis() const { return m_analysis; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // Rows: 0 best match, 1 heading, persons, heading, categories, reflection.
    int personStart() const { return 2; }
    int categoryHeadingRow() const { return personStart() + static_cast<int>(m_analysis.persons.size()); }
    int categoryStart() const { return categoryHeadingRow() + 1; }
    int reflectionRow() const { return categoryStart() + static_cast<int>(m_analysis.categories.size()); }

    InterviewAnalysis m_analysis;
};


} // namespace lorvane
