#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <chrono>

namespace lorvane::bench {

// What the user feels of the UI thread: a 1 ms timer on the calling thread notes the longest
// gap between two of its ticks while the probe runs. A thread that does long work without
// returning to its event loop shows as one long gap. On a busy machine a gap also holds the
// time the thread waited for a processor; the longest stretch of the thread's own processor
// time between two ticks leaves that out.
class StallProbe {
public:
    StallProbe();

    void start();
    // Ends the measurement; the gap since the last tick counts too.
    void stop();

    double longestMs() const { return double(m_longest) / 1e6; }
    double longestCpuMs() const { return double(m_longestCpu.count()) / 1e6; }
    qint64 ticks() const { return m_ticks; }

private:
    void tick();

    QTimer m_ticker;
    QElapsedTimer m_sinceTick;
    std::chrono::nanoseconds m_cpuAtTick{};
    qint64 m_longest = 0;
    std::chrono::nanoseconds m_longestCpu{};
    qint64 m_ticks = 0;
};

} // namespace lorvane::bench
