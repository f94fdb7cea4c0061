/*
 * Builds two shell dialogs, the command palette and the welcome dialog, and turns their answers
 * into plain values. Neither carries out what was chosen: the caller gets a key or a yes or no and
 * acts on it.
 */
#include "app/shell_dialogs.h"

#include "app/dialogs.h"
#include "app/localization.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace lorvane {

// The keys are what askCommandPalette returns, so a caller that compares them must change along
// with them. The lock entry is appended last and leaves the order of the others as it is.
QList<PaletteEntry> paletteEntries(bool withLock)
{
    QList<PaletteEntry> entries = {
        {QStringLiteral("person"), QStringLiteral("Person hinzufügen"), QStringLiteral("person_add")},
        {QStringLiteral("lorvane"), QStringLiteral("Lorvane öffnen"), QStringLiteral("flag")},
        {QStringLiteral("backup"), QStringLiteral("Backup erstellen"), QStringLiteral("backup")},
        {QStringLiteral("privacy"), QStringLiteral("Privacy Mode"), QStringLiteral("visibility_off")},
        {QStringLiteral("settings"), QStringLiteral("Einstellungen"), QStringLiteral("settings")},
    };
    if (withLock)
        entries.append({QStringLiteral("lock"), QStringLiteral("Jetzt sperren"), QStringLiteral("lock")});
    return entries;
}

std::optional<QString> askCommandPalette(QWidget* parent, bool withLock)
{
    const auto answer = showDialog(parent, [withLock](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("CommandPalette"));
        dialog.setFixedWidth(430);
        dialog.setHeading(QStringLiteral("Command Palette"));
        dialog.addText(QStringLiteral("Schnell zu einer Aktion springen."));
        auto* list = new QVBoxLayout;
        list->setSpacing(2);
        for (const PaletteEntry& entry : paletteEntries(withLock)) {
            auto* row = IconTextButton::listEntry(entry.icon, entry.label, &dialog);
            row->setObjectName(QStringLiteral("palette_") + entry.key);
            // The key is copied into the handler because the list of entries is gone once the
            // dialog is set up, long before a click. Clicking "Backup erstellen", for example,
            // finishes the dialog with "backup".
            QObject::connect(row, &QPushButton::clicked, &dialog, [&dialog, key = entry.key] { dialog.finish(key); });
            list->addWidget(row);
        }
        dialog.contentLayout()->addLayout(list);
    });
    if (!answer)
        return std::nullopt;
    return answer->toString();
}

bool askOnboarding(QWidget* parent)
{
    const auto answer = showDialog(
        parent,
        [](AppDialog& dialog) {
            dialog.setObjectName(QStringLiteral("Onboarding"));
            dialog.setFixedWidth(480);
            dialog.setHeading(QStringLiteral("Willkommen, Lorvane."), QStringLiteral("auto_awesome"), 42);
            dialog.addText(QStringLiteral("Gedächtnis war gestern. Datenbank ist heute.\n\nDeine Daten bleiben ausschließlich lokal auf "
                                          "diesem Gerät. Du kannst jederzeit ein vollständiges Backup erstellen."));
            dialog.addButton(QStringLiteral("Später einrichten"), [&dialog] { dialog.finish(false); });
            dialog.addConfirmButton(QStringLiteral("Lorvane initialisieren"), [&dialog] { dialog.finish(true); });
        },
        false);
    // "Später einrichten" answers false and a dialog closed without an answer gives none; both
    // come out as false, so the caller cannot tell them apart.
    return answer && answer->toBool();
}

} // namespace lorvane
