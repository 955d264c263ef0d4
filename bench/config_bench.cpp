// Reading the shipped configuration asset, as start-up does.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "data/config_reader.h"

namespace {

// Opening the file, copying it to a string, parsing and checking are all timed, with fresh tables
// in each pass.
void BM_ReadShippedConfig(benchmark::State& state) {
    for (auto _ : state) {
        std::ifstream in(pawhouse::configPath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        pawhouse::ConfigTables tables;
        std::string error;
        // The row check runs only after a successful parse, so error holds the message of
        // whichever step failed first.
        bool ok = pawhouse::parseConfig(text.str(), "config.xml", tables, &error) &&
                  pawhouse::checkRequiredRows(tables, "config.xml", &error);
        if (!ok) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(tables);
    }
}
BENCHMARK(BM_ReadShippedConfig)->Unit(benchmark::kMicrosecond);

}  // namespace
