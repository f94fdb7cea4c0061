/*
 * Asks for confirmation in a dialog and reports the result as a bool; deleting is left to the
 * caller.
 */
#include "screens/widgets/entry_deletion.h"

#include "app/dialogs.h"

#include <QPushButton>

namespace lorvane {

bool confirmEntryDeletion(QWidget* caller, const QString& germanTitle, const QString& germanText)
{
    // Without a caller no question is shown, and the result is the same as for a refusal.
    if (!caller)
        return false;
    const auto answer = showDialog(caller, [&](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("DeleteEntryDialog"));
        dialog.setFixedWidth(440);
        dialog.setHeading(germanTitle);
        dialog.addText(germanText);
        dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.reject(); });
        QPushButton* remove = dialog.addButton(QStringLiteral("Löschen"), [&dialog] { dialog.finish(true); });
        remove->setObjectName(QStringLiteral("ConfirmDelete"));
        remove->setProperty("tonal", true);
    });
    // Only the presence of an answer counts, not its value.
    return answer.has_value();
}

} // namespace lorvane
