#pragma once

#include "core/platform.h"
#include "data/app_database.h"

#include <QObject>
#include <QtConcurrent/QtConcurrentRun>
#include <any>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

class QThreadPool;
class QWidget;

namespace lorvane {

// The threads that read for the screens (and open the store at start). Not Qt's global pool:
// the raster paint engine hands parts of its fills to that one and waits for them, so reads
// there would hold up painting.
QThreadPool& storeWorkers();

// Runs work on storeWorkers(), giving way to the UI thread when both want a processor.
template <typename Work>
auto runOnStoreWorker(Work work)
{
    return QtConcurrent::run(&storeWorkers(), [work = std::move(work)]() mutable {
        platform::lowerThreadPriority();
        return work();
    });
}

// Loads one screen's data off the UI thread. load() hands a read to a worker, which runs it over
// a store of its own on the same journal (AppDatabase::workerAccess); the result comes back to
// the UI thread and goes to show, unless
//   - a newer load was asked for meanwhile: the result is dropped and the newest load runs
//     (one load at a time; of the loads asked for while one runs only the last follows it, so
//     bursts coalesce), or
//   - the store changed meanwhile (its revision): the result is dropped and outdated() tells
//     the owner, which loads again now or when it is shown next.
// A failure in the read or in show becomes the owner's usual notice. The loader belongs to its
// owner widget; when the owner goes, a result still on its way is dropped unseen.
class StoreLoader : public QObject {
    Q_OBJECT

public:
    StoreLoader(AppDatabase& store, QWidget* owner);

    // read runs on a worker and must touch nothing but the store it is given and what it
    // captured by value; show runs on the UI thread with read's result.
    template <typename Read, typename Show>
    void load(Read read, Show show)
    {
        using Data = std::invoke_result_t<Read, AppDatabase&>;
        start({[read = std::move(read)](AppDatabase& reader) { return std::any(read(reader)); },
               [show = std::move(show)](std::any& data) { show(std::move(*std::any_cast<Data>(&data))); }});
    }

    // A load runs or waits to run.
    bool isLoading() const { return m_running || m_next.has_value(); }
    QWidget* owner() const { return m_owner; }

signals:
    // A result arrived and was shown (or its failure was).
    void loaded();
    // A result was dropped because the store changed while it was read.
    void outdated();

private:
    struct Request {
        std::function<std::any(AppDatabase&)> read;
        std::function<void(std::any&)> show;
    };
    struct Outcome {
        std::any data;
        std::exception_ptr error;
    };

    void start(Request request);
    void run(Request request);
    void finish(Outcome outcome, const Request& request);

    AppDatabase& m_store;
    QWidget* m_owner = nullptr;
    bool m_running = false;
    int m_revision = 0;
    std::optional<Request> m_next;
};

} // namespace lorvane
