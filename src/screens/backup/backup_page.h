#pragma once

#include "app/page.h"

class QPushButton;

namespace lorvane {

class AppDatabase;
class IconTextButton;
class SettingsRow;
struct BackupInfo;

// The Backup & data destination: saving a complete backup archive, restoring one after it has
// been verified and confirmed, and the one-time CSV import of persons. Long work runs on a
// worker thread behind a progress window; results and failures are shown as notices.
class BackupPage : public Page {
    Q_OBJECT

public:
    explicit BackupPage(AppDatabase& store, QWidget* parent = nullptr);

    // The three actions, as the buttons run them.
    void backup();
    void restore();
    void importCsv();
    // The switch "Backups verschlüsseln": switching it on the first time makes the journal's key
    // and shows its recovery code, which the user must confirm.
    void switchEncryption(bool on);

    QPushButton* saveButton() const;
    QPushButton* restoreButton() const;
    QPushButton* importButton() const;
    SettingsRow* encryptionRow() const { return m_encryption; }

protected:
    void load() override;

private:
    // Keeps one action from starting while another runs.
    class Busy;

    void setActionsEnabled(bool enabled);

    AppDatabase& m_store;
    IconTextButton* m_save = nullptr;
    IconTextButton* m_restore = nullptr;
    IconTextButton* m_import = nullptr;
    SettingsRow* m_encryption = nullptr;
    bool m_busy = false;
};

// The archive name a save dialog's answer stands for: ".lorvanebackup" is appended unless the
// name already ends with it in any letter case.
QString backupFileName(const QString& chosen);

// The text of the restore confirmation for what a verified archive holds.
QString restoreConfirmationText(const BackupInfo& info);

} // namespace lorvane
