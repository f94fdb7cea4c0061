#pragma once

#include "data/people/person_row.h"

#include <QAbstractListModel>
#include <QList>

namespace lorvane {

// The hits of the global search in the order the store returns them.
class SearchHitModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        TitleRole = Qt::DisplayRole,
        DetailRole = Qt::UserRole + 1,  // "{kind} · {detail}"
        IconRole,                       // Material ligature by kind
        OpensRole,                      // true for person hits, the only ones a tap opens
    };

    explicit SearchHitModel(QObject* parent = nullptr);

    void setHits(QList<SearchHit> hits);
    const SearchHit& hit(int row) const { return m_hits.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<SearchHit> m_hits;
};

} // namespace lorvane
