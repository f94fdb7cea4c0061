/*
 * Holds the rows of a configuration list and draws them as lines of a list view. The model keeps
 * the entries as it was given them and localizes name and detail when a role is read. The delegate
 * reads its content through those roles, so painting and line height depend on whether the detail
 * text is empty. Painting, clicks and tooltips take the delete button's place from one shared
 * rectangle; a click there leaves as a signal with the entry's id, and the model is not changed
 * here.
 */
#include "screens/settings/config_list_model.h"

#include "app/icons.h"
#include "app/journal_text.h"
#include "app/localization.h"
#include "app/theme.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace lorvane {

// ---- Model ----

void ConfigEntryModel::setEntries(QList<ConfigEntry> entries)
{
    // The swap has to happen between the two reset calls, so that attached views drop their old
    // indexes and read the new row count together.
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

int ConfigEntryModel::rowCount(const QModelIndex& parent) const
{
    // Entries have no children, so a valid parent must report 0 rows; otherwise the flat list
    // would look like a tree.
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant ConfigEntryModel::data(const QModelIndex& index, int role) const
{
    // Rejects an invalid index, a row out of range or an index of another model, which keeps the
    // at() below within bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ConfigEntry& entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return shownReferenceName(entry.name);
    case DetailRole:
        return entry.detail.isEmpty() ? QString() : localizedText(entry.detail);
    // Returned as stored, not localized, because deleteRequested hands it on as the key of the
    // entry.
    case IdRole:
        return entry.id;
    case IconRole:
        return entry.icon;
    default:
        return {};
    }
}

// ---- Delegate ----

namespace {

constexpr int iconSize = 22;
// Larger than the 22 px glyph, so the button is easier to hit than the icon it shows.
constexpr int buttonSize = 36;
constexpr int sidePadding = 16;

} // namespace

ConfigEntryDelegate::ConfigEntryDelegate(QString icon, bool deletable, QObject* parent)
    : QStyledItemDelegate(parent), m_icon(std::move(icon)), m_deletable(deletable)
{
}

// Expects the line already shrunk by 1 px at top and bottom; painting, clicks and tooltips must
// all pass it that way to agree. For a line with x 0 to 399 and y 1 to 50, the button starts at
// 399 - 16 + 6 - 36 = 353 and at 25 - 18 + 1 = 8, leaving 7 px above and below.
QRect ConfigEntryDelegate::deleteButtonRect(const QRect& line)
{
    return {line.right() - sidePadding + 6 - buttonSize, line.center().y() - buttonSize / 2 + 1, buttonSize, buttonSize};
}

QSize ConfigEntryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool twoLines = !index.data(ConfigEntryModel::DetailRole).toString().isEmpty();
    // Fixed heights, independent of the font; the larger one makes room for the detail line.
    return {option.rect.width(), twoLines ? 64 : 52};
}

void ConfigEntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ThemeColors& colors = currentTheme();
    // The view paints its lines with the same painter, so font, pen and brush are restored at the
    // end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect line = option.rect.adjusted(0, 1, 0, -1);

    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    const bool focused = option.state.testFlag(QStyle::State_HasFocus);
    if (hovered || focused) {
        QColor fill = colors.onSurface;
        fill.setAlphaF(hovered ? 0.06f : 0.04f);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(QRectF(line), 14, 14);
    }

    int left = line.left() + sidePadding;
    painter->setFont(iconFont(iconSize));
    painter->setPen(colors.primary);
    const QString icon = index.data(ConfigEntryModel::IconRole).toString();
    painter->drawText(QRect(left, line.top(), iconSize, line.height()), Qt::AlignCenter, icon.isEmpty() ? m_icon : icon);
    left += iconSize + 16;

    int right = line.right() - sidePadding;
    const QRect button = deleteButtonRect(line);
    if (m_deletable) {
        // The text must end before the button: with the button at 353 it stops at 345.
        right = button.left() - 8;
        painter->setFont(iconFont(iconSize));
        painter->setPen(hovered ? colors.danger : colors.muted);
        painter->drawText(button, Qt::AlignCenter, QStringLiteral("delete"));
    }

    const QString name = index.data(Qt::DisplayRole).toString();
    const QString detail = index.data(ConfigEntryModel::DetailRole).toString();
    QFont nameFont = option.font;
    nameFont.setWeight(QFont::DemiBold);
    const QFontMetrics nameMetrics(nameFont);
    const QFontMetrics detailMetrics(option.font);
    // A very narrow line would give a negative width, so it is held at 0 and the text is elided
    // away.
    const int width = std::max(0, right - left);
    painter->setPen(colors.onSurface);
    painter->setFont(nameFont);
    if (detail.isEmpty()) {
        painter->drawText(QRect(left, line.top(), width, line.height()), Qt::AlignVCenter | Qt::AlignLeft,
                          nameMetrics.elidedText(name, Qt::ElideRight, width));
    } else {
        // Name, a 2 px gap and detail are centred as one block: with two 18 px fonts in a 62 px
        // line the block is 38 px high and starts 12 px down.
        const int block = nameMetrics.height() + 2 + detailMetrics.height();
        const int top = line.top() + (line.height() - block) / 2;
        painter->drawText(QRect(left, top, width, nameMetrics.height()), Qt::AlignVCenter | Qt::AlignLeft,
                          nameMetrics.elidedText(name, Qt::ElideRight, width));
        painter->setFont(option.font);
        painter->setPen(colors.muted);
        painter->drawText(QRect(left, top + nameMetrics.height() + 2, width, detailMetrics.height()),
                          Qt::AlignVCenter | Qt::AlignLeft, detailMetrics.elidedText(detail, Qt::ElideRight, width));
    }
    painter->restore();
}

bool ConfigEntryDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    if (m_deletable && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && deleteButtonRect(option.rect.adjusted(0, 1, 0, -1)).contains(mouse->position().toPoint())) {
            // The id is sent rather than the row, since rows may have shifted by the time a queued
            // receiver runs.
            emit deleteRequested(index.data(ConfigEntryModel::IdRole).toString());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool ConfigEntryDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    if (m_deletable && event->type() == QEvent::ToolTip && deleteButtonRect(option.rect.adjusted(0, 1, 0, -1)).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), localizedText(QStringLiteral("Löschen")), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace lorvane
