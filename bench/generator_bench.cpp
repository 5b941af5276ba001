// ComposeAttack against its floor: the same number of timer-mixed draws and the
// same appends into a reserved string, without any of the rules. Run with
//   build-bench/bench/generator_bench --benchmark_counters_tabular=true
// and, on a busy machine, pinned to one core with repetitions interleaved:
//   taskset -c 3 build-bench/bench/generator_bench --benchmark_repetitions=30
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
// (one command line).
#include <vostrimel/attack_composer.hpp>
#include <vostrimel/random_index.hpp>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vostrimel;

std::uint64_t allocations = 0;

const WordTables& Tables(WordLanguage language) {
    static const WordTables english = [] {
        WordTables t;
        FillWordLists(t, WordLanguage::English);
        return t;
    }();
    static const WordTables german = [] {
        WordTables t;
        FillWordLists(t, WordLanguage::German);
        return t;
    }();
    return language == WordLanguage::English ? english : german;
}

// What an average composition of one setting does, so that the floor can
// repeat exactly that much work.
struct Shape {
    double draws;
    double characters;
};

Shape MeasureShape(const WordTables& tables, std::int16_t maxLength, bool allowDoubles) {
    constexpr std::uint64_t Attacks = 20000;
    std::uint64_t draws = 0;
    std::uint64_t characters = 0;
    auto countingDraw = [&draws](std::uint8_t max) {
        ++draws;
        return RandomIndex(max);
    };
    for (std::uint64_t i = 0; i < Attacks; ++i) {
        characters += ComposeAttack(tables, maxLength, allowDoubles, countingDraw).size();
    }
    return {static_cast<double>(draws) / Attacks, static_cast<double>(characters) / Attacks};
}

void Report(benchmark::State& state, const Shape& shape, std::uint64_t allocationsBefore) {
    state.counters["draws"] = shape.draws;
    state.counters["chars"] = shape.characters;
    state.counters["allocs"] = benchmark::Counter(
        static_cast<double>(allocations - allocationsBefore), benchmark::Counter::kAvgIterations);
}

void ComposeBench(benchmark::State& state, WordLanguage language, std::int16_t maxLength,
                  bool allowDoubles) {
    const WordTables& tables = Tables(language);
    const Shape shape = MeasureShape(tables, maxLength, allowDoubles);
    const std::uint64_t before = allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComposeAttack(tables, maxLength, allowDoubles));
    }
    Report(state, shape, before);
}

// The floor: as many draws and as many appended characters as an average
// composition of the same setting, with no rules, searches or breaks.
void FloorBench(benchmark::State& state, WordLanguage language, std::int16_t maxLength,
                bool allowDoubles) {
    const Shape shape = MeasureShape(Tables(language), maxLength, allowDoubles);
    const auto charactersPerDraw = static_cast<std::size_t>(shape.characters / shape.draws + 0.5);
    const std::u32string_view word = U"abcdefghijklmnopqrstuvwxyz";
    const std::uint64_t before = allocations;
    // Averages are fractional: each iteration draws the whole draws it owes.
    double owed = 0;
    for (auto _ : state) {
        owed += shape.draws;
        const auto draws = static_cast<std::uint64_t>(owed);
        owed -= static_cast<double>(draws);
        std::u32string attack;
        attack.reserve(255);
        for (std::uint64_t d = 0; d < draws; ++d) {
            const std::uint8_t index = RandomIndex(39);
            attack.append(word.substr(index % 8, charactersPerDraw));
        }
        benchmark::DoNotOptimize(attack);
    }
    Report(state, shape, before);
}

void RandomIndexBench(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(RandomIndex(39));
    }
}

// The clock that RandomIndex reads, on its own.
void TimerBench(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::chrono::system_clock::now());
    }
}

} // namespace

// Counts heap allocations, to show that a composition makes none per draw. The
// replacement pairs new with malloc and delete with free, which GCC cannot see.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

BENCHMARK(RandomIndexBench)->Name("RandomIndex");
BENCHMARK(TimerBench)->Name("system_clock::now");

double Minimum(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

#define VOSTRIMEL_COMPOSE_PAIR(lang, len, doubles)                                                 \
    BENCHMARK_CAPTURE(ComposeBench, lang##_##len##_doubles_##doubles, WordLanguage::lang, len,     \
                      doubles)                                                                     \
        ->ComputeStatistics("min", Minimum);                                                       \
    BENCHMARK_CAPTURE(FloorBench, lang##_##len##_doubles_##doubles, WordLanguage::lang, len,       \
                      doubles)                                                                     \
        ->ComputeStatistics("min", Minimum)

VOSTRIMEL_COMPOSE_PAIR(English, 3, false);
VOSTRIMEL_COMPOSE_PAIR(English, 3, true);
VOSTRIMEL_COMPOSE_PAIR(English, 9, false);
VOSTRIMEL_COMPOSE_PAIR(English, 9, true);
VOSTRIMEL_COMPOSE_PAIR(German, 3, false);
VOSTRIMEL_COMPOSE_PAIR(German, 3, true);
VOSTRIMEL_COMPOSE_PAIR(German, 9, false);
VOSTRIMEL_COMPOSE_PAIR(German, 9, true);

namespace {

// The console report, followed by each composition's time over its floor's:
// with --benchmark_repetitions, the ratio of the fastest repetitions, and that
// of the medians. On a shared machine the other guests only ever add time, so
// the fastest repetitions come nearest to what the code itself takes.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            std::string name = run.benchmark_name();
            std::string statistic = "single";
            if (run.run_type == Run::RT_Aggregate) {
                statistic = run.aggregate_name;
                name.resize(name.size() - statistic.size() - 1);
            } else if (run.run_type != Run::RT_Iteration) {
                continue;
            }
            const std::size_t slash = name.find('/');
            if (slash != std::string::npos) {
                times[statistic][name.substr(slash + 1)][name.substr(0, slash)] =
                    run.GetAdjustedRealTime();
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        // Without repetitions there is one run of each, and its ratio.
        const bool repeated = times.count("min") != 0;
        GetOutputStream() << "\ncomposition time / floor time"
                          << (repeated ? " (fastest repetitions; medians)" : "") << "\n";
        for (const auto& [setting, byKind] : times[repeated ? "min" : "single"]) {
            GetOutputStream() << "  " << setting << ": " << Ratio(byKind);
            if (repeated) {
                GetOutputStream() << "; " << Ratio(times["median"][setting]);
            }
            GetOutputStream() << "\n";
        }
    }

private:
    static double Ratio(const std::map<std::string, double>& byKind) {
        const auto compose = byKind.find("ComposeBench");
        const auto floor = byKind.find("FloorBench");
        if (compose == byKind.end() || floor == byKind.end() || floor->second <= 0) {
            return 0;
        }
        return compose->second / floor->second;
    }

    // Statistic ("single" for a run without repetitions), setting, kind: time.
    std::map<std::string, std::map<std::string, std::map<std::string, double>>> times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
