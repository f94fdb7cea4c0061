#include "screens/backup/work_progress_dialog.h"

#include "app/app_text.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace lorvane {

namespace {

constexpr int barSteps = 1000;
// How often the bar follows a worker, and how often UI-thread work lets the window paint.
constexpr int pollMilliseconds = 50;

} // namespace

WorkProgressDialog::WorkProgressDialog(QWidget* parent, const QString& germanTitle)
    : AppDialog(parent, false)
{
    setObjectName(QStringLiteral("WorkProgress"));
    setWindowModality(Qt::ApplicationModal);
    setMinimumWidth(420);
    setHeading(germanTitle, QStringLiteral("hourglass_top"));
    m_step = new AppText(this);
    m_step->setProperty("muted", true);
    m_step->setWordWrap(true);
    addWidget(m_step);
    m_bar = new QProgressBar(this);
    m_bar->setTextVisible(false);
    m_bar->setRange(0, 0);
    addWidget(m_bar);

    m_poll = new QTimer(this);
    m_poll->setInterval(pollMilliseconds);
    connect(m_poll, &QTimer::timeout, this, [this] {
        if (m_counters)
            setProgress(m_counters->done.load(), m_counters->total.load());
    });
}

WorkProgressDialog::~WorkProgressDialog() = default;

void WorkProgressDialog::reject()
{
    // The work cannot be abandoned halfway; the window goes when it is done.
}

void WorkProgressDialog::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

void WorkProgressDialog::appear()
{
    if (!isVisible())
        show();
}

void WorkProgressDialog::showStep(const QString& germanStep)
{
    m_step->setGermanText(germanStep);
    setProgress(0, 0);
    appear();
}

QString WorkProgressDialog::stepText() const
{
    return m_step->text();
}

void WorkProgressDialog::setProgress(qint64 done, qint64 total)
{
    if (total <= 0) {
        m_bar->setRange(0, 0);
        return;
    }
    m_bar->setRange(0, barSteps);
    m_bar->setValue(int(std::clamp<qint64>(done, 0, total) * barSteps / total));
}

WorkProgress WorkProgressDialog::uiThreadProgress()
{
    auto sincePaint = std::make_shared<QElapsedTimer>();
    sincePaint->start();
    return [this, sincePaint](qint64 done, qint64 total) {
        if (sincePaint->elapsed() < pollMilliseconds)
            return;
        setProgress(done, total);
        // Input stays blocked by the modal window; painting and timers go on.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        sincePaint->restart();
    };
}

void WorkProgressDialog::runInWorker(const QString& germanStep, std::function<void(const WorkProgress&)> work)
{
    showStep(germanStep);
    auto counters = std::make_shared<Counters>();
    auto failure = std::make_shared<std::exception_ptr>();
    m_counters = counters;
    m_poll->start();

    QEventLoop loop;
    QFutureWatcher<void> watcher;
    connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run([work = std::move(work), counters, failure] {
        try {
            work([counters](qint64 done, qint64 total) {
                counters->done.store(done);
                counters->total.store(total);
            });
        } catch (...) {
            *failure = std::current_exception();
        }
    }));
    if (!watcher.isFinished())
        loop.exec();
    // A loop ended by the application quitting still waits for the worker: its result is ours.
    watcher.waitForFinished();

    m_poll->stop();
    m_counters.reset();
    if (*failure)
        std::rethrow_exception(*failure);
}

} // namespace lorvane
