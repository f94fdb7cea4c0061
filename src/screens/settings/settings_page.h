#pragma once

#include "app/page.h"
#include "screens/settings/settings_dialogs.h"

#include <QList>
#include <functional>

class QLabel;
class QVBoxLayout;

namespace lorvane {

class AppShell;
class SettingsRow;
class ToggleSwitch;

// The last destination: appearance and language, rating categories, reference lists and custom
// fields, the optional person features, backups, the PIN lock, the trash, updates and demo mode.
// Every change is stored at once; the page reads everything again in load().
class SettingsPage : public Page {
    Q_OBJECT

public:
    explicit SettingsPage(AppShell& shell);

protected:
    void load() override;

private:
    // A switch bound to a settings key; an inverted switch is on while the key is not "true".
    struct SwitchBinding {
        ToggleSwitch* toggle = nullptr;
        QString key;
        bool inverted = false;
    };

    void buildAppearance();
    void buildProfiles();
    void buildData();
    void buildUpdates();
    void buildDemo();
    SettingsRow* actionRow(const QString& objectName, const QString& icon, const QString& title, const QString& subtitle,
                           const std::function<void()>& action);
    SettingsRow* switchRow(const QString& objectName, const QString& icon, const QString& title, const QString& subtitle,
                           const QString& key, bool inverted = false);

    void showCategoryRows(const QList<RatingCategoryEntry>& categories);
    void setCategoriesExpanded(bool expanded);
    void showLanguageLine();

    void themeDialog();
    void languageDialog();
    void addCategory();
    void editCategory(RatingCategoryEntry category);
    void manage(const QString& tableName, const QString& germanTitle);
    void manageCustomFields();
    void checkForUpdate();
    void switchDemoMode(bool enabled);
    // Runs a store action; a failure is shown as a notice and the page shows the stored state again.
    void run(const std::function<void()>& action, const QString& germanPrefix = {});

    AppShell& m_shell;
    QList<SwitchBinding> m_switches;
    SettingsRow* m_languageRow = nullptr;
    SettingsRow* m_demoRow = nullptr;
    SettingsRow* m_categoryGroup = nullptr;
    QLabel* m_categoryChevron = nullptr;
    QWidget* m_categoryList = nullptr;
    QVBoxLayout* m_categoryRows = nullptr;
    QList<QWidget*> m_categoryWidgets;
};

} // namespace lorvane
