/*
 * Takes an app update from the check to the hand-over to the installer, as a chain of dialogs in
 * which each step waits for the answer to the one before. A check, run at start-up or by hand,
 * continues on the shell and opens the offer; the offer stores a refusal or opens the progress
 * dialog, where an InstallSession drives the installation through its signals and puts the
 * confirmation on top. The offer and the progress dialog share a counter of open flows, which both
 * checks read before they offer anything. Widgets can go away during these waits, so QPointers are
 * tested afterwards.
 */
#include "screens/updates/update_dialogs.h"

#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/icons.h"
#include "app/localization.h"
#include "app/notices.h"
#include "app/page.h"
#include "core/app_updater.h"
#include "data/app_database.h"
#include "data/errors.h"
#include "screens/updates/update_progress_panel.h"
#include "screens/updates/update_texts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace lorvane {

namespace {

// Counted in timer ticks, so the real length is this number times the session's tick: 5 × 1000 ms
// with the default settings.
constexpr int countdownSeconds = 5;
constexpr int offerWidth = 480;

// Offers and progress dialogs on screen. A check that ends while one is open offers nothing
// more, so that two installations never run side by side.
int openUpdateFlows = 0;

// Counts a flow for as long as the enclosing function runs, also when an exception leaves it. An
// installation started from the offer nests two scopes, so the counter goes 0, 1, 2 and back to 0;
// a plain flag would be cleared by the inner scope while the outer one still runs. A copy would
// decrement without having incremented, hence the deleted operations.
struct UpdateFlowScope {
    UpdateFlowScope() { ++openUpdateFlows; }
    ~UpdateFlowScope() { --openUpdateFlows; }
    UpdateFlowScope(const UpdateFlowScope&) = delete;
    UpdateFlowScope& operator=(const UpdateFlowScope&) = delete;
};

// One run of the progress dialog: connects the installation to the panel, asks for the
// confirmation, counts down and lets the installation hand over. Lives as long as its dialog;
// closing the dialog before the hand-over ends the installation with it.
class InstallSession : public QObject {
public:
    // Makes all connections before start() is called, so no signal of the installation is missed.
    // A cancellation closes the dialog directly, while a failure goes through fail(), which keeps
    // it open with the error.
    InstallSession(AppDialog& dialog, UpdateProgressPanel& panel, AppDatabase& store, UpdateInstallation* installation,
                   std::chrono::milliseconds tick)
        : QObject(&dialog), m_dialog(dialog), m_panel(panel), m_store(store), m_installation(installation)
    {
        m_countdown.setInterval(tick);
        connect(&m_countdown, &QTimer::timeout, this, &InstallSession::tick);
        connect(installation, &UpdateInstallation::progress, &panel, &UpdateProgressPanel::showProgress);
        connect(installation, &UpdateInstallation::readyToInstall, this, [this](const UpdateInstallInfo& info) {
            // Asked after the installation's signal has returned, not inside it.
            QTimer::singleShot(0, this, [this, info] { askToInstall(info); });
        });
        connect(installation, &UpdateInstallation::cancelled, &dialog, &QDialog::reject);
        connect(installation, &UpdateInstallation::failed, this, &InstallSession::fail);
    }

    void start() { m_installation->start(); }

private:
    // The confirmation is a dialog of its own that is waited for here, so the progress dialog, and
    // this session with it, may be gone when it returns. No member may be touched until self has
    // been tested, in the error path as well.
    void askToInstall(const UpdateInstallInfo& info)
    {
        const QPointer<InstallSession> self(this);
        bool install = false;
        try {
            install = confirmUpdateInstallation(&m_dialog, m_store, info);
        } catch (const LorvaneError& error) {
            if (self)
                abandon(error.message());
            return;
        }
        if (!self)
            return;
        if (!install) {
            // Nothing here closes the dialog; the connection from cancelled to reject does that.
            m_installation->decline();
            return;
        }
        // Set and shown before the timer starts, so the 5 stays visible for a full tick.
        m_secondsLeft = countdownSeconds;
        showCountdown();
        m_countdown.start();
    }

    // Starting from 5, four ticks show 4, 3, 2 and 1; the fifth reaches 0 and confirms.
    void tick()
    {
        if (--m_secondsLeft > 0) {
            showCountdown();
            return;
        }
        // The timer repeats: left running, it would count on to -1 and confirm a second time.
        m_countdown.stop();
        // Any desktop copy was made when the user confirmed.
        m_installation->confirm(false);
    }

    void showCountdown()
    {
        m_panel.showStatus(QStringLiteral("Installation startet in %1 Sekunden …").arg(m_secondsLeft));
    }

    // A failure of the dialog's own step (the desktop copy): the installation ends unused.
    void abandon(const QString& error)
    {
        // Cut before the failure is shown, so that a late signal from the dropped installation can
        // neither close the dialog nor report another error. The progress connection may stay,
        // since the panel ignores reports after a failure.
        m_installation->disconnect(this);
        m_installation->disconnect(&m_dialog);
        m_installation->deleteLater();
        m_installation = nullptr;
        fail(error);
    }

    // Reached from the installation's failed signal and from abandon(). A failure can arrive
    // during the countdown, so the timer stops first; otherwise a later tick would still confirm.
    void fail(const QString& error)
    {
        m_countdown.stop();
        m_panel.showFailure(error);
        // A repeated failure replaces the text but adds no second button.
        if (!m_closeButton)
            m_closeButton = m_dialog.addButton(QStringLiteral("Schließen"), [this] { m_dialog.reject(); });
    }

    AppDialog& m_dialog;
    UpdateProgressPanel& m_panel;
    AppDatabase& m_store;
    // Null once abandon() has dropped it.
    UpdateInstallation* m_installation;
    QTimer m_countdown;
    int m_secondsLeft = 0;
    QPushButton* m_closeButton = nullptr;
};

} // namespace

// One object for the whole program, created on the first call. Changes to it count for later
// flows: config is called anew for each updater, and the tick is read while a progress dialog is
// being built.
UpdateDialogSettings& UpdateDialogSettings::instance()
{
    static UpdateDialogSettings settings;
    return settings;
}

// Each button ends the dialog with a short key that is matched after showDialog has returned. A
// dismissed dialog gives no answer, and "later" matches no branch, so both leave the settings
// untouched.
void showUpdateOffer(QWidget* context, AppDatabase& store, const UpdateCheck& check, bool automatic)
{
    // Held until the function returns, and so also during a download started from here.
    const UpdateFlowScope flow;
    const QPointer<QWidget> guard(context);
    const auto answer = showDialog(
        context,
        [&check, automatic](AppDialog& dialog) {
            dialog.setObjectName(QStringLiteral("UpdateOffer"));
            // The title is composed of localized pieces already.
            dialog.setHeading(updateOfferTitle(check), QStringLiteral("system_update"));
            dialog.addText(QString())->setText(updateOfferBody(check));
            // Makes the click handler for a key. Keeping the bare pointer works because the keys
            // are string literals, which live as long as the program.
            const auto choose = [&dialog](const char* choice) {
                return [&dialog, choice] { dialog.finish(QString::fromLatin1(choice)); };
            };
            QList<QPushButton*> buttons;
            if (automatic)
                buttons.append(dialog.addButton(QStringLiteral("Hinweise ausschalten"), choose("disable")));
            buttons.append(dialog.addButton(QStringLiteral("Diese Version überspringen"), choose("skip")));
            buttons.append(dialog.addButton(QStringLiteral("Später"), choose("later")));
            buttons.append(dialog.addConfirmButton(QStringLiteral("Jetzt aktualisieren"), choose("install")));
            buttons.last()->setIcon(materialIcon(QStringLiteral("download"), IconTone::OnPrimary));
            // Up to four long labels: the dialog is as wide as they need, never squeezing them.
            for (QPushButton* button : buttons)
                button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
            // Polishing applies the style and invalidate() drops sizes the layout has cached, so
            // the minimum is measured with the buttons' final look. A minimum of 560 px gives a
            // width of 560, one of 430 px gives 480.
            dialog.ensurePolished();
            dialog.layout()->invalidate();
            dialog.setFixedWidth(std::max(offerWidth, dialog.layout()->minimumSize().width()));
            QTimer::singleShot(0, &dialog, [&dialog] { fitDialogHeight(dialog); });
        },
        !automatic);
    if (!answer)
        return;
    const QString choice = answer->toString();
    // Both settings are written even if the context has gone meanwhile; only the installation
    // needs it, as the context of the next dialog.
    if (choice == QStringLiteral("disable"))
        store.setSetting(QStringLiteral("update_popups_disabled"), QStringLiteral("true"));
    else if (choice == QStringLiteral("skip"))
        store.setSetting(QStringLiteral("skipped_update_id"), check.identifier());
    else if (choice == QStringLiteral("install") && guard)
        showUpdateDownloadProgress(guard, store, check);
}

UpdateProgressPanel* addUpdateProgressPanel(AppDialog& dialog, std::optional<qint64> totalBytes)
{
    dialog.setObjectName(QStringLiteral("UpdateProgress"));
    dialog.setFixedWidth(480);
    dialog.setHeading(QStringLiteral("Update wird geladen"), QStringLiteral("downloading"));
    auto* panel = new UpdateProgressPanel(totalBytes, &dialog);
    dialog.addWidget(panel);
    return panel;
}

void showUpdateDownloadProgress(QWidget* context, AppDatabase& store, const UpdateCheck& check)
{
    // The scope, the updater and the captured references stay valid throughout the dialog, because
    // showDialog returns only after it has ended.
    const UpdateFlowScope flow;
    const UpdateDialogSettings& settings = UpdateDialogSettings::instance();
    const AppUpdater updater(store, settings.config());
    showDialog(
        context,
        [&](AppDialog& dialog) {
            UpdateProgressPanel* panel = addUpdateProgressPanel(dialog, check.size);
            auto* session = new InstallSession(dialog, *panel, store, updater.downloadAndInstall(check, &dialog),
                                               settings.countdownTick);
            // Starts once the dialog is on screen.
            QTimer::singleShot(0, session, &InstallSession::start);
        },
        false);
}

// Chooses one of three explanations by the schema versions. With a current version of 7, an update
// without a version says that nothing is known, one with 7 says that the schema stays, and one
// with 9 announces the change and adds the check box.
bool confirmUpdateInstallation(QWidget* context, AppDatabase& store, const UpdateInstallInfo& info)
{
    bool desktopCopy = true;
    const auto answer = showDialog(
        context,
        [&info, &desktopCopy](AppDialog& dialog) {
            dialog.setObjectName(QStringLiteral("UpdateConfirmation"));
            dialog.setFixedWidth(500);
            dialog.setHeading(QStringLiteral("Update jetzt installieren?"), QStringLiteral("system_update"));
            dialog.addText(QStringLiteral("Der Download ist abgeschlossen. Nach deiner Zustimmung wird die App geschlossen und "
                                          "der Updater installiert die neue Version."));
            // Tested first because the last branch dereferences the optional.
            if (!info.updateSchemaVersion) {
                dialog.addText(QStringLiteral("Für dieses Update liegen keine Datenbankinformationen vor. Deine portable_data "
                                              "bleibt vom Updater unverändert."));
            } else if (!info.schemaGrows()) {
                dialog.addText(QStringLiteral("Keine Datenbankanpassung nötig. Datenbankschema bleibt bei Version %1.")
                                   .arg(info.currentSchemaVersion));
            } else {
                QLabel* change = dialog.addText(QStringLiteral("Datenbankanpassung erkannt: Version %1 wird auf Version %2 "
                                                               "erweitert. Bestehende Einträge bleiben erhalten.")
                                                    .arg(info.currentSchemaVersion)
                                                    .arg(*info.updateSchemaVersion));
                change->setObjectName(QStringLiteral("SchemaChange"));
                change->setProperty("muted", false);
                change->setProperty("iconTone", QStringLiteral("primary"));

                auto* copy = new QCheckBox(localizedText(QStringLiteral("Datenbankkopie auf dem Desktop erstellen")), &dialog);
                copy->setChecked(desktopCopy);
                // Mirrored into the local, so the choice can be read after the dialog has ended
                // without touching the check box.
                QObject::connect(copy, &QCheckBox::toggled, &dialog, [&desktopCopy](bool on) { desktopCopy = on; });
                auto* hint = new QLabel(
                    localizedText(QStringLiteral("Empfohlen: Eine zusätzliche .sqlite-Kopie wird vor der Anpassung angelegt.")),
                    &dialog);
                hint->setWordWrap(true);
                hint->setProperty("muted", true);
                hint->setProperty("textStyle", QStringLiteral("caption"));
                // Aligned with the check box's label.
                hint->setIndent(copy->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, copy)
                                + copy->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, copy));
                auto* option = new QVBoxLayout;
                option->setSpacing(2);
                option->addWidget(copy);
                option->addWidget(hint);
                dialog.contentLayout()->addSpacing(4);
                dialog.contentLayout()->addLayout(option);
            }
            dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.finish(false); });
            dialog.addConfirmButton(QStringLiteral("Installieren"), [&dialog] { dialog.finish(true); })
                ->setIcon(materialIcon(QStringLiteral("install_desktop"), IconTone::OnPrimary));
            QTimer::singleShot(0, &dialog, [&dialog] { fitDialogHeight(dialog); });
        },
        false);
    // Closing the dialog without an answer counts as a refusal.
    if (!answer || !answer->toBool())
        return false;
    // desktopCopy is still true when no check box was shown, so the schema test keeps other
    // updates from making a copy. An exception here leaves before consent is returned, and the
    // installation is not confirmed.
    if (info.schemaGrows() && desktopCopy)
        store.copyDatabaseToDesktop();
    return true;
}

// Calls next at most once: immediately with true when no check is made, with true after the check
// and a possible offer, or with false after a store error. If the shell has gone, next is not
// called.
void checkForStartupUpdate(AppShell& shell, const std::function<void(bool)>& next)
{
    AppDatabase& store = shell.store();
    if (store.settingIsOn(QStringLiteral("update_popups_disabled")))
        return next(true);
    const AppUpdater updater(store, UpdateDialogSettings::instance().config());
    if (!updater.isConfigured())
        return next(true);

    // The window stays usable while the check runs; nothing happens if the shell went away.
    const QPointer<AppShell> guard(&shell);
    updater.check().then(&shell, [guard, next](const UpdateCheck& check) {
        if (!guard)
            return;
        try {
            AppDatabase& store = guard->store();
            // Without a stored skipped_update_id the optional is empty and differs from any
            // identifier, so the update is offered.
            if (check.available && openUpdateFlows == 0
                && store.setting(QStringLiteral("skipped_update_id")) != std::optional<QString>(check.identifier()))
                showUpdateOffer(guard, store, check, true);
        } catch (const LorvaneError& error) {
            if (guard)
                showNotice(guard, error.message());
            next(false);
            return;
        }
        // Outside the try block, so an error thrown by next itself is not caught here and cannot
        // lead to a second call with false.
        next(true);
    });
}

void checkForUpdatesManually(AppShell& shell)
{
    showNotice(&shell, QStringLiteral("Prüfe auf Updates …"));
    // The page that asked; its answer is dropped when it went away meanwhile.
    const QPointer<QWidget> page = shell.currentPage() ? static_cast<QWidget*>(shell.currentPage()) : &shell;
    AppDatabase& store = shell.store();
    const AppUpdater updater(store, UpdateDialogSettings::instance().config());
    updater.check().then(&shell, [page, &store](const UpdateCheck& check) {
        if (!page)
            return;
        // The message appears even while another update flow is open; only a second offer is held
        // back.
        if (!check.available) {
            showNotice(page, check.message);
            return;
        }
        if (openUpdateFlows > 0)
            return;
        // The offer is waited for inside this call, so the page may have closed before an error
        // arrives; the error is then dropped.
        try {
            showUpdateOffer(page, store, check, false);
        } catch (const LorvaneError& error) {
            if (page)
                showNotice(page, error.message());
        }
    });
}

} // namespace lorvane
