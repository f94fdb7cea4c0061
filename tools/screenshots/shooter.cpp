/*
 * Renders one surface at a time into a PNG: shoot() sets the file name, runs the surface's
 * function and tears the window down again. The function brings up the shell or another window and
 * calls capture() or captureDialog(), which record in m_written whether the file was saved.
 * Changes to the store carry over from picture to picture, while windows do not. Both capture
 * paths call settle() before grabbing, so loaders and posted layout events have finished or timed
 * out by then.
 */
#include "shooter.h"

#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/store_loader.h"
#include "data/app_database.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace lorvane {

namespace {

bool anythingLoading()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::ranges::any_of(windows, [](const QWidget* window) {
        const QList<StoreLoader*> loaders = window->findChildren<StoreLoader*>();
        return std::ranges::any_of(loaders, [](const StoreLoader* loader) { return loader->isLoading(); });
    });
}

void settle()
{
    // Pages read their data on workers; layouts, polish and the first paint happen in posted
    // events; animations are not waited for.
    QElapsedTimer clock;
    clock.start();
    // After 20 seconds the picture is taken with whatever has arrived, so a stuck loader cannot
    // hang the run.
    while (anythingLoading() && clock.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
}

} // namespace

Shooter::Shooter(QString outputFolder) : m_outputFolder(std::move(outputFolder))
{
    // m_folder is declared before m_store, so the directory exists here and is removed only after
    // the store is gone.
    m_store = std::make_unique<AppDatabase>(m_folder.path());
    m_store->useDemoMode(true);
}

Shooter::~Shooter()
{
    reset();
}

void Shooter::reset()
{
    // m_shell points into the widget tree that m_window owns, so it is cleared before the tree is
    // deleted.
    m_shell = nullptr;
    m_window.reset();
}

AppShell& Shooter::shell()
{
    if (!m_shell) {
        auto* root = new QWidget;
        auto* layout = new QVBoxLayout(root);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* shell = new AppShell(*m_store, {}, root);
        layout->addWidget(shell);
        window(root);
        // window() clears m_shell, so the pointer can only be set after that call.
        m_shell = shell;
        m_shell->setDemoMode(true);
        settle();
    }
    return *m_shell;
}

QWidget* Shooter::window(QWidget* widget, int width, int height)
{
    m_shell = nullptr;
    m_window.reset(widget);
    widget->resize(width, height);
    widget->show();
    settle();
    return widget;
}

void Shooter::waitFor(const std::function<bool()>& ready)
{
    QElapsedTimer clock;
    clock.start();
    while (!ready() && clock.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void Shooter::capture(QWidget* widget)
{
    settle();
    const QString path = QDir(m_outputFolder).filePath(m_fileName + QStringLiteral(".png"));
    m_written = widget->grab().save(path);
}

void Shooter::captureDialog(const std::function<void()>& open, const std::function<void(AppDialog&)>& prepare)
{
    DialogHooks::instance().answerNext([this, prepare](AppDialog& dialog) {
        if (prepare)
            prepare(dialog);
        settle();
        QWidget* behind = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
        const QPixmap dialogPicture = dialog.grab();
        // Without a parent window the dialog gets a black border of 80 pixels on each side.
        QPixmap picture = behind ? behind->grab() : QPixmap(dialogPicture.size() + QSize(160, 160));
        if (!behind)
            picture.fill(Qt::black);
        QPainter painter(&picture);
        painter.fillRect(picture.rect(), QColor(0, 0, 0, 140));
        const QPoint corner((picture.width() - dialogPicture.width()) / 2, (picture.height() - dialogPicture.height()) / 2);
        painter.drawPixmap(corner, dialogPicture);
        painter.end();
        m_written = picture.save(QDir(m_outputFolder).filePath(m_fileName + QStringLiteral(".png")));
        dialog.reject();
    });
    open();
    // Drops a handler left over when open() showed no dialog, so it cannot answer one in a later
    // picture.
    DialogHooks::instance().clear();
}

bool Shooter::shoot(const QString& fileName, const std::function<void(Shooter&)>& surface)
{
    m_fileName = fileName;
    // A surface that never captures anything is thereby reported as failed.
    m_written = false;
    surface(*this);
    reset();
    return m_written;
}

} // namespace lorvane
