/*
 * Closes one interval and opens the next at each tick, keeping the larger wall and processor
 * times; nothing resets these maxima, so a second start() carries them on.
 */
#include "stall_probe.h"

#include "core/platform.h"

#include <algorithm>

namespace lorvane::bench {

StallProbe::StallProbe()
{
    m_ticker.setTimerType(Qt::PreciseTimer);
    m_ticker.setInterval(1);
    QObject::connect(&m_ticker, &QTimer::timeout, [this] {
        tick();
        // Counted here and not in tick(), so the closing call from stop() adds no tick.
        ++m_ticks;
    });
}

void StallProbe::start()
{
    m_sinceTick.start();
    m_cpuAtTick = platform::threadCpuTime();
    m_ticker.start();
}

void StallProbe::stop()
{
    tick();
    m_ticker.stop();
}

void StallProbe::tick()
{
    m_longest = std::max(m_longest, m_sinceTick.nsecsElapsed());
    m_sinceTick.restart();
    const std::chrono::nanoseconds cpu = platform::threadCpuTime();
    m_longestCpu = std::max(m_longestCpu, cpu - m_cpuAtTick);
    m_cpuAtTick = cpu;
}

} // namespace lorvane::bench
