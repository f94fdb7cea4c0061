#pragma once

#include <QList>
#include <QString>
#include <optional>

class QWidget;

namespace lorvane {

// One row of the command palette: the key the palette answers, German label, icon.
struct PaletteEntry {
    QString key;
    QString label;
    QString icon;
};

// The palette's rows; "Jetzt sperren" only while the journal can be locked.
QList<PaletteEntry> paletteEntries(bool withLock);

// The command palette: the key of the chosen entry, none when it was closed without a choice.
std::optional<QString> askCommandPalette(QWidget* parent, bool withLock);

// The one-time welcome dialog: true for "Lorvane initialisieren", false otherwise.
bool askOnboarding(QWidget* parent);

} // namespace lorvane
