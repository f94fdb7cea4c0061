// PIN derivation next to OpenSSL's own command-line PBKDF2 with the same parameters.
#include "core/app_security.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

using namespace lorvane;

namespace {

const QString benchmarkPin = QStringLiteral("2468");

QByteArray benchmarkSalt()
{
    return QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
}

// One run of `openssl kdf ... PBKDF2`, in seconds, or a negative value when it cannot run.
double opensslSeconds()
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        return -1;
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(openssl, {QStringLiteral("kdf"), QStringLiteral("-keylen"), QStringLiteral("32"),
                            QStringLiteral("-kdfopt"), QStringLiteral("digest:SHA256"),
                            QStringLiteral("-kdfopt"), QStringLiteral("pass:") + benchmarkPin,
                            QStringLiteral("-kdfopt"), QStringLiteral("hexsalt:") + QString::fromLatin1(benchmarkSalt().toHex()),
                            QStringLiteral("-kdfopt"), QStringLiteral("iter:%1").arg(AppSecurity::iterations),
                            QStringLiteral("PBKDF2")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return -1;
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

void BM_PinDerivation(benchmark::State& state)
{
    const QByteArray salt = benchmarkSalt();
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state)
        benchmark::DoNotOptimize(AppSecurity::deriveKey(benchmarkPin, salt));
    const double ours = static_cast<double>(clock.nsecsElapsed()) / 1e9 / static_cast<double>(state.iterations());

    // The fastest of a few command-line runs; the baseline includes starting the process (a few
    // milliseconds next to ~150 ms of derivation).
    double baseline = -1;
    for (int run = 0; run < 3; ++run) {
        const double seconds = opensslSeconds();
        if (seconds > 0 && (baseline < 0 || seconds < baseline))
            baseline = seconds;
    }
    if (baseline < 0) {
        state.SkipWithError("openssl kdf did not run");
        return;
    }
    state.counters["openssl_ms"] = baseline * 1000;
    state.counters["ratio_to_openssl"] = ours / baseline;
}
BENCHMARK(BM_PinDerivation)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PinDerivation_OffTheUiThread(benchmark::State& state)
{
    const QByteArray salt = benchmarkSalt();
    for (auto _ : state)
        benchmark::DoNotOptimize(AppSecurity::derive(benchmarkPin, salt).result());
}
BENCHMARK(BM_PinDerivation_OffTheUiThread)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
