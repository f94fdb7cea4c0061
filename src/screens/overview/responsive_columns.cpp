/*
 * Places sections in one or two columns and moves them when the width crosses a threshold.
 * addSection and resizeEvent both go through arrange, which rebuilds the column layouts from the
 * stored section list.
 */
#include "screens/overview/responsive_columns.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace lorvane {

namespace {

constexpr int gap = 24;

} // namespace

ResponsiveColumns::ResponsiveColumns(int twoColumnWidth, QWidget* parent) : QWidget(parent), m_twoColumnWidth(twoColumnWidth)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(gap);
    for (QVBoxLayout*& column : m_columns) {
        column = new QVBoxLayout;
        column->setSpacing(gap);
        row->addLayout(column, 1);
    }
}

void ResponsiveColumns::addSection(QWidget* section, int wideColumn)
{
    section->setParent(this);
    m_sections.append({section, std::clamp(wideColumn, 0, 1)});
    arrange(m_twoColumns);
}

void ResponsiveColumns::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool twoColumns = event->size().width() >= m_twoColumnWidth;
    if (twoColumns != m_twoColumns)
        arrange(twoColumns);
}

void ResponsiveColumns::arrange(bool twoColumns)
{
    m_twoColumns = twoColumns;
    for (QVBoxLayout* column : m_columns) {
        // Deleting a layout item frees the item alone, not the section widget it holds, so the
        // widgets can be added again below.
        while (QLayoutItem* item = column->takeAt(0))
            delete item;
    }
    for (const Section& section : std::as_const(m_sections))
        m_columns[twoColumns ? section.column : 0]->addWidget(section.widget);
    for (QVBoxLayout* column : m_columns)
        column->addStretch(1);
    // With a stretch of 1 the second column would still claim half the width while it holds no
    // section.
    static_cast<QHBoxLayout*>(layout())->setStretch(1, twoColumns ? 1 : 0);
}

} // namespace lorvane
