#include "app/store_loader.h"

#include "app/store_action.h"

#include <QFutureWatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QWidget>

namespace lorvane {

namespace {

// The notice a failed reload shows, through the same guard.
void showFailure(QWidget* owner, const std::exception_ptr& error)
{
    runStoreAction(owner, [&error] { std::rethrow_exception(error); }, reloadFailedPrefix);
}

} // namespace

QThreadPool& storeWorkers()
{
    // Owned by the application object, whose end waits for reads still running while the
    // database connections they use can still close.
    static QThreadPool* workers = new QThreadPool(QCoreApplication::instance());
    return *workers;
}

StoreLoader::StoreLoader(AppDatabase& store, QWidget* owner) : QObject(owner), m_store(store), m_owner(owner)
{
}

void StoreLoader::start(Request request)
{
    if (m_running) {
        m_next = std::move(request);
        return;
    }
    run(std::move(request));
}

void StoreLoader::run(Request request)
{
    // Taken on this thread: the worker's store needs nothing else from the UI thread's one.
    AppDatabase::WorkerAccess access;
    try {
        access = m_store.workerAccess();
    } catch (...) {
        showFailure(m_owner, std::current_exception());
        emit loaded();
        return;
    }
    m_running = true;
    m_revision = m_store.revision();
    auto* watcher = new QFutureWatcher<Outcome>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, request] {
        watcher->deleteLater();
        finish(watcher->result(), request);
    });
    watcher->setFuture(runOnStoreWorker([access, read = request.read] {
        Outcome outcome;
        try {
            AppDatabase reader(access);
            outcome.data = read(reader);
        } catch (...) {
            outcome.error = std::current_exception();
        }
        return outcome;
    }));
}

void StoreLoader::finish(Outcome outcome, const Request& request)
{
    m_running = false;
    if (m_next) {
        Request next = std::move(*m_next);
        m_next.reset();
        run(std::move(next));
        return;
    }
    if (m_store.revision() != m_revision) {
        emit outdated();
        return;
    }
    QPointer<StoreLoader> self(this);
    if (!outcome.error) {
        try {
            request.show(outcome.data);
        } catch (...) {
            outcome.error = std::current_exception();
        }
    }
    if (!self)
        return;
    if (outcome.error)
        showFailure(m_owner, outcome.error);
    emit loaded();
}

} // namespace lorvane
