#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QList>

namespace lorvane {

// A generic result row: columns in the order the query returned them. Used by the generic
// operations (table, update, backup, restore); screens use the typed rows.
class Row {
public:
    void append(const QString& column, const QVariant& value)
    {
        m_columns.append(column);
        m_values.append(value);
    }

    // The value of a column, or an invalid QVariant when the row has no such column.
    QVariant value(QStringView column) const
    {
        const qsizetype index = indexOf(column);
        return index < 0 ? QVariant() : m_values.at(index);
    }
    bool contains(QStringView column) const { return indexOf(column) >= 0; }
    bool isNull(QStringView column) const { return value(column).isNull(); }

    const QStringList& columns() const { return m_columns; }
    const QVariantList& values() const { return m_values; }
    qsizetype size() const { return m_columns.size(); }

    bool operator==(const Row&) const = default;

private:
    qsizetype indexOf(QStringView column) const
    {
        for (qsizetype i = 0; i < m_columns.size(); ++i) {
            if (m_columns.at(i) == column)
                return i;
        }
        return -1;
    }

    QStringList m_columns;
    QVariantList m_values;
};

using Rows = QList<Row>;

} // namespace lorvane
