// ComposeAttack against its floor: the same number of timer-mixed draws and the
// same appends into a reserved string, without any of the rules. Run with
//   build/bench/generator_bench --benchmark_counters_tabular=true
#include "generator/attack_composer.hpp"
#include "generator/random_index.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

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

// What one composition did, so that the floor can repeat exactly that much work.
struct Shape {
    std::uint64_t draws = 0;
    std::uint64_t characters = 0;
    std::uint64_t attacks = 0;
};

void ComposeBench(benchmark::State& state, WordLanguage language, std::int16_t maxLength,
                  bool allowDoubles) {
    const WordTables& tables = Tables(language);
    Shape shape;
    auto countingDraw = [&shape](std::uint8_t max) {
        ++shape.draws;
        return RandomIndex(max);
    };
    // The counting pass sizes the floor; the timed loop draws straight from RandomIndex.
    for (int i = 0; i < 2000; ++i) {
        shape.characters += ComposeAttack(tables, maxLength, allowDoubles, countingDraw).size();
        ++shape.attacks;
    }
    const std::uint64_t before = allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComposeAttack(tables, maxLength, allowDoubles));
    }
    state.counters["draws"] = static_cast<double>(shape.draws) / static_cast<double>(shape.attacks);
    state.counters["chars"] =
        static_cast<double>(shape.characters) / static_cast<double>(shape.attacks);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations - before),
                                                  benchmark::Counter::kAvgIterations);
}

// The floor: as many draws and as many appended characters as an average
// composition of the same setting, with no rules, searches or breaks.
void FloorBench(benchmark::State& state, WordLanguage language, std::int16_t maxLength,
                bool allowDoubles) {
    const WordTables& tables = Tables(language);
    Shape shape;
    auto countingDraw = [&shape](std::uint8_t max) {
        ++shape.draws;
        return RandomIndex(max);
    };
    for (int i = 0; i < 2000; ++i) {
        shape.characters += ComposeAttack(tables, maxLength, allowDoubles, countingDraw).size();
        ++shape.attacks;
    }
    const std::uint64_t draws = (shape.draws + shape.attacks / 2) / shape.attacks;
    const std::uint64_t characters = shape.characters / shape.attacks;
    const std::uint64_t charactersPerDraw = characters / draws;
    const std::u32string_view word = U"abcdefghijklmnopqrstuvwxyz";
    for (auto _ : state) {
        std::u32string attack;
        attack.reserve(255);
        for (std::uint64_t d = 0; d < draws; ++d) {
            const std::uint8_t index = RandomIndex(39);
            attack.append(word.substr(index % 8, charactersPerDraw));
        }
        benchmark::DoNotOptimize(attack);
    }
}

void RandomIndexBench(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(RandomIndex(39));
    }
}

void TimerBench(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(TimeOfDay());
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
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

BENCHMARK(RandomIndexBench)->Name("RandomIndex");
BENCHMARK(TimerBench)->Name("TimeOfDay");

#define VOSTRIMEL_COMPOSE_PAIR(lang, len, doubles)                                               \
    BENCHMARK_CAPTURE(ComposeBench, lang##_##len##_doubles_##doubles, WordLanguage::lang, len,    \
                      doubles);                                                                  \
    BENCHMARK_CAPTURE(FloorBench, lang##_##len##_doubles_##doubles, WordLanguage::lang, len, doubles)

VOSTRIMEL_COMPOSE_PAIR(English, 3, false);
VOSTRIMEL_COMPOSE_PAIR(English, 3, true);
VOSTRIMEL_COMPOSE_PAIR(English, 9, false);
VOSTRIMEL_COMPOSE_PAIR(English, 9, true);
VOSTRIMEL_COMPOSE_PAIR(German, 3, false);
VOSTRIMEL_COMPOSE_PAIR(German, 3, true);
VOSTRIMEL_COMPOSE_PAIR(German, 9, false);
VOSTRIMEL_COMPOSE_PAIR(German, 9, true);

BENCHMARK_MAIN();
