/*
 * Serves search hits to a list view, with everything shown derived from the hit's kind. Texts are
 * built in data() on each request and not stored, so m_hits keeps the hits as they were given.
 * setHits() replaces them as a whole.
 */
#include "screens/people/search_hit_model.h"

#include "app/journal_text.h"
#include "app/localization.h"

namespace lorvane {

namespace {

// Decides the icon, the label, selectability and OpensRole alike, so these cannot disagree.
bool isPerson(const SearchHit& hit)
{
    return hit.kind == QStringLiteral("Person");
}

QString iconOf(const SearchHit& hit)
{
    if (isPerson(hit))
        return QStringLiteral("person");
    if (hit.kind == QStringLiteral("Timeline"))
        return QStringLiteral("timeline");
    // Any other kind, known or not, gets the flag.
    return QStringLiteral("flag");
}

// What the hit's detail shows: the notes or description as typed; a timeline hit names the
// person first ("{name} · {description}").
QString detailOf(const SearchHit& hit)
{
    static const QString separator = QStringLiteral(" · ");
    if (hit.kind != QStringLiteral("Timeline"))
        return hit.detail;
    // Only the part before the first separator is a name. In "Ohne Namen · Umzug" end is 10: the
    // first 10 characters go through shownPersonLabel(), and mid(10) keeps the separator with the
    // rest.
    const qsizetype end = hit.detail.indexOf(separator);
    return end < 0 ? hit.detail : shownPersonLabel(hit.detail.left(end)) + hit.detail.mid(end);
}

} // namespace

SearchHitModel::SearchHitModel(QObject* parent) : QAbstractListModel(parent) {}

void SearchHitModel::setHits(QList<SearchHit> hits)
{
    // The reset invalidates persistent indexes too, including a press the delegate remembers.
    beginResetModel();
    m_hits = std::move(hits);
    endResetModel();
}

int SearchHitModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_hits.size());
}

Qt::ItemFlags SearchHitModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    if (isPerson(m_hits.at(index.row())))
        flags |= Qt::ItemIsSelectable;
    return flags;
}

QVariant SearchHitModel::data(const QModelIndex& index, int role) const
{
    // Rejects foreign and out-of-range indexes, so the at() below stays within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SearchHit& hit = m_hits.at(index.row());
    switch (role) {
    case TitleRole:
        return isPerson(hit) ? shownPersonLabel(hit.title) : hit.title;
    case DetailRole:
        return localizedText(hit.kind) + QStringLiteral(" · ") + detailOf(hit);
    case IconRole:
        return iconOf(hit);
    case OpensRole:
        return isPerson(hit);
    default:
        return {};
    }
}

} // namespace lorvane
