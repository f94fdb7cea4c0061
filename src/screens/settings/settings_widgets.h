#pragma once

#include "screens/widgets/settings_row.h"

#include <QFrame>

class QVBoxLayout;

namespace lorvane {

// A card of the settings page: icon, title and subtitle on a first row, a divider, then rows.
class SettingsSection : public QFrame {
    Q_OBJECT

public:
    SettingsSection(const QString& icon, const QString& germanTitle, const QString& germanSubtitle, QWidget* parent = nullptr);

    void addRow(QWidget* row);

private:
    QVBoxLayout* m_rows = nullptr;
};

// The card above the sections: what the page is and that changes are saved at once.
class SettingsIntro : public QFrame {
    Q_OBJECT

public:
    SettingsIntro(const QString& icon, const QString& germanTitle, const QString& germanText, QWidget* parent = nullptr);
};

} // namespace lorvane
