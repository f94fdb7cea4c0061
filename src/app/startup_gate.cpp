#include "app/startup_gate.h"

#include "app/app_shell.h"
#include "app/lorvane_app.h"
#include "app/cross_fade.h"
#include "app/localization.h"
#include "app/notices.h"
#include "app/startup_screen.h"
#include "app/store_loader.h"
#include "app/theme.h"
#include "core/assets.h"
#include "data/app_database.h"
#include "data/errors.h"
#include "data/backup/backup_envelope.h"
#include "screens/backup/backup_file_dialogs.h"
#include "screens/backup/recovery_code_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFutureWatcher>
#include <QStackedLayout>
#include <QTimer>
#include <optional>

namespace lorvane {

namespace {

constexpr std::chrono::milliseconds openFallbackDelay(300);
// How often the gate looks again whether the root's first page shows its data.
constexpr std::chrono::milliseconds preparedCheckInterval(20);

// What a step of opening threw, as the error screen tells it; none when it went through.
template <typename Step>
std::optional<QString> failureOf(Step step)
{
    try {
        step();
    } catch (const LorvaneError& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return std::nullopt;
}

} // namespace

StartupGate::StartupGate(AppDatabase& store, std::chrono::milliseconds minimumDuration, QWidget* parent)
    : QWidget(parent), m_store(store), m_chooseBackup(chooseBackupFile)
{
    setObjectName(QStringLiteral("StartupGate"));
    setWindowTitle(applicationTitle());
    setMinimumSize(420, 560);
    resize(1180, 780);
    applyTheme(themeColors(AppAccent::instance().color(), true));

    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_startupScreen = new StartupScreen(assetFilePath(store.programFolder(), QStringLiteral("assets/app_icon.png")), this);
    m_stack->addWidget(m_startupScreen);

    // Opening starts once the start screen is on screen, so the window never appears blank - or
    // after a short while in case the window is never painted (started minimised).
    connect(m_startupScreen, &StartupScreen::firstPainted, this, &StartupGate::requestOpen, Qt::QueuedConnection);
    QTimer::singleShot(openFallbackDelay, this, &StartupGate::requestOpen);
    QTimer::singleShot(minimumDuration, this, [this] {
        m_minimumElapsed = true;
        continueWhenPrepared();
    });
}

LorvaneApp* StartupGate::lorvaneApp() const
{
    return m_ready ? m_app : nullptr;
}

void StartupGate::requestOpen()
{
    if (m_openRequested)
        return;
    m_openRequested = true;
    openStore();
}

// The heavy part of opening - the check of the file, an upgrade, the seeding - runs on a worker
// while the start screen animates; the UI thread's connection then only connects.
void StartupGate::openStore()
{
    auto* watcher = new QFutureWatcher<std::optional<QString>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        if (const std::optional<QString> failure = watcher->result())
            showError(*failure);
        else
            connectStore();
    });
    watcher->setFuture(runOnStoreWorker([&store = m_store] { return failureOf([&store] { store.prepareOpening(); }); }));
}

void StartupGate::connectStore()
{
    if (const std::optional<QString> failure = failureOf([this] { m_store.db(); })) {
        showError(*failure);
        return;
    }
    emit storeOpened();
    buildRoot();
}

// The root is built behind the start screen, so that its first page reads its data while the
// start screen still animates.
void StartupGate::buildRoot()
{
    if (!m_app) {
        if (const std::optional<QString> failure = failureOf([this] { m_app = new LorvaneApp(m_store, this); })) {
            showError(*failure);
            return;
        }
        m_stack->addWidget(m_app);
    }
    continueWhenPrepared();
}

void StartupGate::continueWhenPrepared()
{
    if (!m_app || !m_minimumElapsed || m_ready)
        return;
    // The stored language applies now; the root's page then reads its texts again.
    if (const std::optional<QString> failure = failureOf([this] {
            AppLanguage::instance().setCode(m_store.setting(QStringLiteral("app_language")).value_or(QStringLiteral("de")));
        })) {
        showError(*failure);
        return;
    }
    if (m_app->shell()->isLoading()) {
        QTimer::singleShot(preparedCheckInterval, this, &StartupGate::continueWhenPrepared);
        return;
    }
    m_ready = true;
    if (m_startupScreen)
        m_startupScreen->stop();
    fadeFromSnapshot(this, startFadeDuration);
    m_stack->setCurrentWidget(m_app);
    for (QWidget* gone : {static_cast<QWidget*>(m_startupScreen), static_cast<QWidget*>(m_errorScreen)}) {
        if (gone)
            gone->deleteLater();
    }
    m_startupScreen = nullptr;
    m_errorScreen = nullptr;
    emit ready();
    m_app->start();
    if (m_restored)
        showNotice(m_app, QStringLiteral("Backup wurde erfolgreich wiederhergestellt. Die alte Datenbankdatei liegt daneben."),
                   NoticeOptions::untilDismissed());
}

void StartupGate::showError(const QString& reason)
{
    if (m_startupScreen)
        m_startupScreen->stop();
    // The file the store opens at start (demo mode is never on at start). Computed here rather
    // than asked from the store, which would retry copying legacy data.
    const QString file = QDir::toNativeSeparators(
        QDir(m_store.programFolder()).filePath(QStringLiteral("portable_data/lorvane.sqlite")));
    auto* screen = new StartupErrorScreen(file, reason, this);
    connect(screen, &StartupErrorScreen::quitRequested, this, &QWidget::close);
    connect(screen, &StartupErrorScreen::retryRequested, this, &StartupGate::openStore, Qt::QueuedConnection);
    connect(screen, &StartupErrorScreen::restoreRequested, this, &StartupGate::restoreFromError, Qt::QueuedConnection);
    m_stack->addWidget(screen);
    m_stack->setCurrentWidget(screen);
    if (m_errorScreen)
        m_errorScreen->deleteLater();
    m_errorScreen = screen;
    emit failed(reason);
}

// The journal that would not open is moved aside, never overwritten; the backup goes into a new
// one, which then opens the usual way.
void StartupGate::restoreFromError()
{
    const std::optional<QString> archive = m_chooseBackup(this);
    if (!archive)
        return;
    // The journal that would not open cannot lend its key: an encrypted backup needs its code.
    std::optional<QByteArray> key;
    try {
        if (envelope::keyFit(*archive, std::nullopt) == envelope::KeyFit::Missing) {
            key = askRecoveryCode(this, *archive);
            if (!key)
                return;
        }
    } catch (const LorvaneError& error) {
        showError(localizedText(QStringLiteral("Restore fehlgeschlagen: ") + error.message()));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_store.restoreAsNewJournal(*archive, key);
    } catch (const LorvaneError& error) {
        QApplication::restoreOverrideCursor();
        showError(localizedText(QStringLiteral("Restore fehlgeschlagen: ") + error.message()));
        return;
    }
    QApplication::restoreOverrideCursor();
    m_restored = true;
    openStore();
}

} // namespace lorvane
