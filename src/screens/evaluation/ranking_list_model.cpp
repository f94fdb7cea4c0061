/*
 * Offers the ranked persons as rows and, when there is one, the chart commentary as the last row.
 * data sends each request to personData or commentaryData by comparing the row with the number of
 * persons. Texts are translated when they are read, so they follow the current language, and the
 * commentary is built on first use and then kept.
 */
#include "screens/evaluation/ranking_list_model.h"

#include "app/journal_text.h"
#include "app/localization.h"
#include "data/values/number_text.h"

namespace lorvane {

namespace {

QString leadingText(int rank)
{
    switch (rank) {
    case 1: return QStringLiteral("🥇");
    case 2: return QStringLiteral("🥈");
    case 3: return QStringLiteral("🥉");
    default: return QStringLiteral("%1.").arg(rank);
    }
}

} // namespace

// Translates sentence by sentence and joins afterwards; a commentary without sentences gives an
// empty text.
QString localizedCommentary(const ChartCommentary& commentary)
{
    QStringList sentences;
    for (const QString& sentence : commentary.sentences)
        sentences.append(localizedText(sentence));
    return sentences.join(QLatin1Char(' '));
}

RankingListModel::RankingListModel(QObject* parent) : QAbstractListModel(parent) {}

void RankingListModel::setRanking(QList<RankedPersonWithChange> rows, std::optional<int> periodDays)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_period = periodDays;
    // The commentary was built from the old rows and period, so it is dropped and built again when
    // next asked for.
    m_commentary.reset();
    endResetModel();
}

int RankingListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return static_cast<int>(m_rows.size()) + (hasCommentaryRow() ? 1 : 0);
}

QVariant RankingListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this || index.row() >= rowCount())
        return {};
    if (index.row() < m_rows.size())
        return personData(m_rows.at(index.row()), role);
    // With ten persons, rows 0 to 9 are persons and row 10 is the commentary.
    return commentaryData(role);
}

QVariant RankingListModel::personData(const RankedPersonWithChange& row, int role) const
{
    switch (role) {
    case KindRole: return static_cast<int>(Kind::Person);
    case TitleRole: return shownPersonLabel(row.person);
    case SubtitleRole:
        // With a period the line tells the movement from the previous rank, without one just the
        // place. Ranks up to 3 are worded as a podium place.
        if (m_period)
            return localizedText(rankMovement(row.rank, row.previousRank));
        return localizedText(row.rank <= 3 ? QStringLiteral("Podiumsplatz %1").arg(row.rank) : QStringLiteral("Platz %1").arg(row.rank));
    case LeadingRole: return leadingText(row.rank);
    // A person without a score gets an empty text, not a zero.
    case ScoreRole: return row.person.score ? oneDecimalText(*row.person.score) : QString();
    case RankRole: return row.rank;
    case FavoriteRole: return row.person.favorite;
    case ContactEndedRole: return row.person.contactEnded;
    case GoalReachedRole: return row.person.completedLorvaneCount > 0;
    case PersonIdRole: return row.person.id;
    default: return {};
    }
}

QVariant RankingListModel::commentaryData(int role) const
{
    if (role == KindRole)
        return static_cast<int>(Kind::Commentary);
    // Other roles return before the commentary is built.
    if (role != TitleRole && role != SubtitleRole)
        return {};
    // Built again only after setRanking or a change of language. m_period is dereferenced below,
    // so the commentary row may only exist with a period set.
    if (!m_commentary || m_commentaryLanguage != AppLanguage::instance().code()) {
        // Names are put in already shown, so "Ohne Namen" follows the language too.
        m_commentary = chartCommentary(*m_period, m_rows, [](const Person& person) { return shownPersonLabel(person); });
        m_commentaryLanguage = AppLanguage::instance().code();
    }
    return role == TitleRole ? localizedText(m_commentary->title) : localizedCommentary(*m_commentary);
}

Qt::ItemFlags RankingListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || index.row() >= rowCount())
        return Qt::NoItemFlags;
    // Only persons can be selected; the commentary row is enabled for display.
    if (index.row() < m_rows.size())
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    return Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

} // namespace lorvane
