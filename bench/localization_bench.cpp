// The Italian lookup per shown text, next to a plain hash lookup of the same kind of key.
#include "app/localization.h"
#include "app/translation_tables.h"

#include <QHash>

#include <benchmark/benchmark.h>

using namespace lorvane;

namespace {

const QString italian = QStringLiteral("it");

void lookUp(benchmark::State& state, const QString& german)
{
    benchmark::DoNotOptimize(localizedText(german, italian)); // builds the tables outside the timing
    for (auto _ : state)
        benchmark::DoNotOptimize(localizedText(german, italian));
}

void BM_Localization_FirstTableHit(benchmark::State& state)
{
    lookUp(state, QStringLiteral("Einstellungen"));
}
BENCHMARK(BM_Localization_FirstTableHit);

void BM_Localization_SecondTableHit(benchmark::State& state)
{
    lookUp(state, QStringLiteral("Profil liegt jetzt im Papierkorb."));
}
BENCHMARK(BM_Localization_SecondTableHit);

void BM_Localization_TemplateHit(benchmark::State& state)
{
    lookUp(state, QStringLiteral("Anna ist der größte Aufsteiger: 3 Plätze nach vorn."));
}
BENCHMARK(BM_Localization_TemplateHit);

void BM_Localization_ShortTemplateHit(benchmark::State& state)
{
    lookUp(state, QStringLiteral("Platz 12"));
}
BENCHMARK(BM_Localization_ShortTemplateHit);

void BM_Localization_WordReplacements(benchmark::State& state)
{
    lookUp(state, QStringLiteral("Kontaktarchiv Gold"));
}
BENCHMARK(BM_Localization_WordReplacements);

void BM_Localization_Miss(benchmark::State& state)
{
    lookUp(state, QStringLiteral("Anna Beispiel aus Hamburg"));
}
BENCHMARK(BM_Localization_Miss);

// Baseline: one lookup in a plain QHash holding both tables, with a first-table key.
void BM_Localization_Baseline_QHashLookup(benchmark::State& state)
{
    QHash<QString, QString> hash;
    for (const auto table : {secondTranslationTable(), firstTranslationTable()}) {
        for (const TextPair& pair : table)
            hash.insert(pair.german.toString(), pair.italian.toString());
    }
    const QString german = QStringLiteral("Einstellungen");
    for (auto _ : state)
        benchmark::DoNotOptimize(hash.value(german));
}
BENCHMARK(BM_Localization_Baseline_QHashLookup);

} // namespace
