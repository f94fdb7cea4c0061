/*
 * Gives the people and timeline tests short ways to write rows through a store and read them back.
 * Ids and logged actions come back as plain string lists, so a test can compare a whole list at
 * once. Direct SQL serves where a test sets columns itself or needs the first row.
 */
#pragma once

// Small helpers shared by the people and timeline tests.
#include "data/app_database.h"
#include "support/test_store.h"

#include <QStringList>

namespace lorvane::test {

// A missing name is passed as a null QVariant, not as an empty string. The extra columns arrive by
// value, so prepending leaves the caller's list unchanged.
inline QString addPerson(AppDatabase& store, const std::optional<QString>& name, ColumnValues extra = {})
{
    extra.prepend({QStringLiteral("name"), name ? QVariant(*name) : QVariant()});
    return store.savePerson(extra);
}

// The seeded rating categories by position.
inline QStringList categoryIds(AppDatabase& store)
{
    QStringList ids;
    for (const Row& row : store.table(QStringLiteral("rating_categories")))
        ids.append(row.value(u"id").toString());
    return ids;
}

inline void setCategory(AppDatabase& store, const QString& id, double weight, bool active)
{
    execSql(store, QStringLiteral("UPDATE rating_categories SET weight = ?, active = ? WHERE id = ?"), {weight, active ? 1 : 0, id});
}

inline QString firstId(AppDatabase& store, const QString& table)
{
    // The table name is pasted in, since SQL placeholders can bind values but not identifiers.
    return scalarSql(store, QStringLiteral("SELECT id FROM %1 ORDER BY rowid LIMIT 1").arg(table)).toString();
}

template <typename RowType>
QStringList idsOf(const QList<RowType>& rows)
{
    QStringList ids;
    for (const RowType& row : rows)
        ids.append(row.id);
    return ids;
}

inline QStringList rewardActions(AppDatabase& store)
{
    QStringList actions;
    for (const Row& row : store.table(QStringLiteral("activity_log")))
        actions.append(row.value(u"action").toString());
    return actions;
}

inline void enableNegativeEvents(AppDatabase& store, bool on)
{
    store.setSetting(QStringLiteral("negative_events_enabled"), on ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace lorvane::test
