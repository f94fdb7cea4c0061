#pragma once

#include "app/dialogs.h"
#include "data/app_database.h"

#include <atomic>
#include <memory>
#include <optional>

class QProgressBar;
class QTimer;

namespace lorvane {

class AppText;

// A small window over the program while long work runs: a title, the current step and a
// progress bar. It blocks input to the program (no double starts) but the program keeps
// painting; it cannot be closed by the user and disappears when the object goes.
class WorkProgressDialog : public AppDialog {
    Q_OBJECT

public:
    WorkProgressDialog(QWidget* parent, const QString& germanTitle);
    ~WorkProgressDialog() override;

    // Runs work(progress) on a worker thread, showing germanStep until it returns, and hands
    // back its result; what it throws is thrown here. Work must not touch the store's
    // connection or any widget.
    template <typename Work>
    auto run(const QString& germanStep, Work work) -> decltype(work(WorkProgress{}))
    {
        using Result = decltype(work(WorkProgress{}));
        auto result = std::make_shared<std::optional<Result>>();
        runInWorker(germanStep, [work = std::move(work), result](const WorkProgress& progress) { result->emplace(work(progress)); });
        return std::move(**result);
    }

    // For work on the UI thread: shows the step, and a progress callback that also lets the
    // window repaint between its calls.
    void showStep(const QString& germanStep);
    WorkProgress uiThreadProgress();

    // Shows done of total (busy while total is 0).
    void setProgress(qint64 done, qint64 total);
    QString stepText() const;
    QProgressBar* progressBar() const { return m_bar; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Counters {
        std::atomic<qint64> done{0};
        std::atomic<qint64> total{0};
    };

    void runInWorker(const QString& germanStep, std::function<void(const WorkProgress&)> work);
    void appear();

    AppText* m_step = nullptr;
    QProgressBar* m_bar = nullptr;
    QTimer* m_poll = nullptr;
    std::shared_ptr<Counters> m_counters;
};

} // namespace lorvane
