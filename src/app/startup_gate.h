#pragma once

#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>

class QStackedLayout;

namespace lorvane {

class AppDatabase;
class LorvaneApp;
class StartupScreen;
class StartupErrorScreen;

// The program's window. It shows the start screen while the store opens on a worker and the
// application root is built behind it and its first page reads its data (at least
// minimumDuration), applies the stored language and then cross-fades to the root, once and
// never back. When the store cannot be opened it shows the error screen instead: the
// application is never shown without an open store.
class StartupGate : public QWidget {
    Q_OBJECT

public:
    explicit StartupGate(AppDatabase& store,
                         std::chrono::milliseconds minimumDuration = std::chrono::milliseconds(3000),
                         QWidget* parent = nullptr);

    // The backup archive the user picks for restoring from the error screen, or none when
    // cancelled. Tests replace the platform's open dialog with their own answer.
    using BackupChooser = std::function<std::optional<QString>(QWidget* parent)>;
    void setBackupChooser(BackupChooser chooser) { m_chooseBackup = std::move(chooser); }

    bool isReady() const { return m_ready; }
    StartupScreen* startupScreen() const { return m_startupScreen; }
    // The application root once it is shown, else null.
    LorvaneApp* lorvaneApp() const;
    StartupErrorScreen* errorScreen() const { return m_errorScreen; }

signals:
    void storeOpened();
    void ready();
    void failed(const QString& reason);

private:
    void requestOpen();
    void openStore();
    void connectStore();
    void buildRoot();
    void continueWhenPrepared();
    void showError(const QString& reason);
    void restoreFromError();

    AppDatabase& m_store;
    QStackedLayout* m_stack = nullptr;
    StartupScreen* m_startupScreen = nullptr;
    StartupErrorScreen* m_errorScreen = nullptr;
    LorvaneApp* m_app = nullptr;
    bool m_openRequested = false;
    bool m_minimumElapsed = false;
    bool m_ready = false;
    bool m_restored = false;
    BackupChooser m_chooseBackup;
};

} // namespace lorvane
