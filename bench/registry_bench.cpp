// Reading and writing the settings file at 1,000, 10,000 and 100,000 values: all in one key,
// where a search per name would make reading grow with the square of the values, and one value
// each in keys of their own. The time of each must grow with the size of the file alone.
#include <benchmark/benchmark.h>

#include <string>

#include "registry/format.h"

namespace {

enum class Layout { OneKey, KeyEach };

// `count` string values, in one key or one in each of `count` keys.
std::string SettingsText(int count, Layout layout)
{
    std::string text = "winsys settings 1\n";
    if (layout == Layout::OneKey)
        text += "\n[HKEY_CURRENT_USER\\Software\\Bench\\Values]\n";
    for (int i = 0; i < count; ++i) {
        std::string number = std::to_string(i);
        if (layout == Layout::KeyEach)
            text += "\n[HKEY_CURRENT_USER\\Software\\Bench\\Key" + number + "]\n";
        text += "\"Value" + number + "\"=\"/home/user/documents/file" + number + ".txt\"\n";
    }
    return text;
}

void Parse(benchmark::State& state, Layout layout)
{
    const std::string text = SettingsText(static_cast<int>(state.range(0)), layout);
    for (auto _ : state) {
        registry::Tree tree;
        if (registry::ParseExport(text, tree))
            state.SkipWithError("the text did not parse");
        benchmark::DoNotOptimize(tree);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ParseValuesOfOneKey(benchmark::State& state) { Parse(state, Layout::OneKey); }
void BM_ParseOneValueInEachKey(benchmark::State& state) { Parse(state, Layout::KeyEach); }

void BM_WriteValuesOfOneKey(benchmark::State& state)
{
    registry::Tree tree;
    registry::ParseExport(SettingsText(static_cast<int>(state.range(0)), Layout::OneKey), tree);
    for (auto _ : state)
        benchmark::DoNotOptimize(registry::SerializeExport(tree));
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_ParseValuesOfOneKey)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ParseOneValueInEachKey)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_WriteValuesOfOneKey)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
