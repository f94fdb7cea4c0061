#pragma once

#include "data/evaluation/ranking_change.h"

#include <QAbstractListModel>
#include <QList>
#include <optional>

namespace lorvane {

// The cards of the rankings page: one row per ranked person in ranking order and, while a
// comparison period is chosen, the chart commentary as the last row. Texts are made when they
// are asked for, so a language switch needs only a repaint.
class RankingListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum class Kind { Person, Commentary };
    enum Role {
        TitleRole = Qt::DisplayRole,  // the person's label, or the commentary's title
        KindRole = Qt::UserRole + 1,  // int(Kind)
        SubtitleRole,                 // "Platz {r}", "Podiumsplatz {r}" or the movement; the commentary's paragraph
        LeadingRole,                  // "🥇", "🥈", "🥉" or "{r}."
        ScoreRole,                    // the score with one decimal
        RankRole,
        FavoriteRole,
        ContactEndedRole,
        GoalReachedRole,              // at least one linked goal reached
        PersonIdRole,
    };

    explicit RankingListModel(QObject* parent = nullptr);

    // Replaces every row in one reset; a period shows movements and the commentary.
    void setRanking(QList<RankedPersonWithChange> rows, std::optional<int> periodDays);
    const QList<RankedPersonWithChange>& ranking() const { return m_rows; }
    std::optional<int> periodDays() const { return m_period; }
    bool hasCommentaryRow() const { return m_period.has_value() && !m_rows.isEmpty(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QVariant personData(const RankedPersonWithChange& row, int role) const;
    QVariant commentaryData(int role) const;

    QList<RankedPersonWithChange> m_rows;
    std::optional<int> m_period;
    // The commentary walks every row; it is made once per ranking and language.
    mutable std::optional<ChartCommentary> m_commentary;
    mutable QString m_commentaryLanguage;
};

// The chart commentary's paragraph in the current language: every sentence localized by
// itself, joined with one space.
QString localizedCommentary(const ChartCommentary& commentary);

} // namespace lorvane
