/*
 * Lets the user link tags to a person through a list of checkboxes. All tags and the person's
 * linked ones are read before the dialog opens, and the linked ids decide which boxes start
 * ticked. From then on each toggle goes to the store by itself, so the dialog's result carries no
 * information and is ignored.
 */
#include "screens/people/person_tag_dialog.h"

#include "app/dialogs.h"
#include "app/journal_text.h"
#include "app/localization.h"
#include "app/store_action.h"
#include "data/app_database.h"
#include "screens/widgets/check_box.h"

#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

namespace lorvane {

void editPersonTags(QWidget* parent, AppDatabase& store, const QString& personId)
{
    const QList<Tag> tags = store.tags();
    QSet<QString> linked;
    for (const Tag& tag : store.tagsForPerson(personId))
        linked.insert(tag.id);

    showDialog(parent, [&](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("PersonTagDialog"));
        dialog.setFixedWidth(360);
        dialog.setHeading(QStringLiteral("Tags zuordnen"));
        if (tags.isEmpty()) {
            dialog.addText(QStringLiteral("Lege zuerst in den Einstellungen Tags an."));
        } else {
            auto* list = new QWidget;
            auto* rows = new QVBoxLayout(list);
            rows->setContentsMargins(0, 0, 0, 0);
            rows->setSpacing(6);
            for (const Tag& tag : tags) {
                auto* box = new CheckBox(shownReferenceName(tag.name), list);
                box->setObjectName(QStringLiteral("tag_") + tag.id);
                // Set before toggled is connected, so the initial ticks are not stored again.
                box->setChecked(linked.contains(tag.id));
                QObject::connect(box, &CheckBox::toggled, &dialog, [&store, &dialog, box, personId, tagId = tag.id](bool on) {
                    if (!runStoreAction(&dialog, [&] { store.togglePersonTag(personId, tagId, on); })) {
                        // Turning the box back would emit toggled again and send the opposite
                        // change to the store; the blocker keeps the correction purely visual.
                        const QSignalBlocker blocker(box);
                        box->setChecked(!on);
                    }
                });
                rows->addWidget(box);
            }
            rows->addStretch(1);
            auto* scroll = new QScrollArea(&dialog);
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            scroll->setWidget(list);
        scroll->viewport()->setObjectName(QStringLiteral("PageViewport"));
        scroll->viewport()->setAutoFillBackground(false);
        list->setAutoFillBackground(false);
            // A short list asks for just its own height, say 90 pixels; a long one asks for 360,
            // may grow to 420 and scrolls beyond that.
            scroll->setMinimumHeight(std::min(360, list->sizeHint().height()));
            scroll->setMaximumHeight(420);
            dialog.addWidget(scroll);
        }
        dialog.addConfirmButton(QStringLiteral("Fertig"), [&dialog] { dialog.finish(true); });
    });
}

} // namespace lorvane
