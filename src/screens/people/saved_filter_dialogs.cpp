/*
 * Asks for the name of a filter to save, and lets the user pick a saved filter to apply or delete.
 * Both functions build their dialog in a callback of showDialog() and read the outcome once it
 * returns. Neither touches the store: they return the user's decision, and carrying it out is the
 * caller's part.
 */
#include "screens/people/saved_filter_dialogs.h"

#include "app/dialogs.h"
#include "app/icons.h"
#include "app/localization.h"
#include "screens/widgets/bottom_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace lorvane {

std::optional<QString> askFilterName(QWidget* parent)
{
    const auto answer = showDialog(parent, [](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("SaveFilterDialog"));
        dialog.setFixedWidth(420);
        dialog.setHeading(QStringLiteral("Filter speichern"));
        auto* caption = new QLabel(localizedText(QStringLiteral("Name")), &dialog);
        caption->setProperty("muted", true);
        caption->setProperty("textStyle", QStringLiteral("caption"));
        dialog.addWidget(caption);
        auto* name = new QLineEdit(&dialog);
        name->setObjectName(QStringLiteral("FilterName"));
        dialog.addWidget(name);
        dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.reject(); });
        // The raw text becomes the dialog's result; it is trimmed and checked only after closing.
        dialog.addConfirmButton(QStringLiteral("Speichern"), [&dialog, name] { dialog.finish(name->text()); });
        name->setFocus();
    });
    if (!answer)
        return std::nullopt;
    const QString name = answer->toString().trimmed();
    // A blank name counts as cancelling: "  " trims to nothing and gives none, while " Freunde "
    // is returned as "Freunde".
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

std::optional<SavedFilterChoice> askSavedFilter(QWidget* parent, const QList<SavedFilter>& filters)
{
    // The buttons write the decision here before they finish the dialog. Closing it any other way
    // leaves this empty, which is why the result of showDialog() is not needed.
    std::optional<SavedFilterChoice> choice;
    showDialog(parent, [&](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("SavedFiltersSheet"));
        dialog.setFixedWidth(520);
        dialog.setHeading(QStringLiteral("Gespeichert"), QStringLiteral("bookmarks"));
        if (filters.isEmpty()) {
            dialog.addText(QStringLiteral("Noch keine gespeicherten Filter."));
            // The early return skips the call at the end, so the empty sheet has to be placed
            // here.
            placeAsBottomSheet(dialog);
            return;
        }
        // Saved filters are few; a scroll area keeps a long list inside the window.
        auto* list = new QWidget;
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(2);
        for (const SavedFilter& filter : filters) {
            auto* line = new QHBoxLayout;
            line->setSpacing(4);
            auto* entry = IconTextButton::listEntry(QStringLiteral("bookmark"), filter.name, list);
            entry->setObjectName(QStringLiteral("SavedFilter"));
            // The filter is captured by copy, so the handler does not depend on the loop variable;
            // choice is captured by reference because it must outlive the dialog.
            QObject::connect(entry, &QPushButton::clicked, &dialog, [&dialog, &choice, filter] {
                choice = SavedFilterChoice{SavedFilterChoice::Action::Apply, filter};
                dialog.finish(true);
            });
            line->addWidget(entry, 1);
            QToolButton* remove = iconButton(QStringLiteral("delete_outline"), 20, list);
            remove->setObjectName(QStringLiteral("DeleteSavedFilter"));
            remove->setToolTip(localizedText(QStringLiteral("Löschen")));
            // Deletion is only reported, and the sheet closes just as it does for applying.
            QObject::connect(remove, &QToolButton::clicked, &dialog, [&dialog, &choice, filter] {
                choice = SavedFilterChoice{SavedFilterChoice::Action::Delete, filter};
                dialog.finish(true);
            });
            line->addWidget(remove);
            rows->addLayout(line);
        }
        auto* scroll = new QScrollArea(&dialog);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(list);
        scroll->viewport()->setObjectName(QStringLiteral("PageViewport"));
        scroll->viewport()->setAutoFillBackground(false);
        list->setAutoFillBackground(false);
        scroll->setMaximumHeight(420);
        // A list of 150 pixels asks for 150; one of 900 is held at 420, which is also the maximum,
        // and scrolls.
        scroll->setMinimumHeight(std::min(420, list->sizeHint().height()));
        dialog.addWidget(scroll);
        // Placed last, once the sheet has all its content.
        placeAsBottomSheet(dialog);
    });
    return choice;
}

} // namespace lorvane
