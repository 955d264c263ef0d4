// Feeds arbitrary documents to the configuration reader: it must answer with
// tables or one error line, never crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/config_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    pawhouse::ConfigTables tables;
    std::string error;
    if (pawhouse::parseConfig(text, "fuzz.xml", tables, &error)) {
        pawhouse::checkRequiredRows(tables, "fuzz.xml", &error);
        // Walk what was read, as consumers do.
        long sum = 0;
        for (const auto& [key, row] : tables.RewardInfos) sum += row.MaxReward - row.MiniReward;
        for (const auto& [key, row] : tables.StateInfos) sum += static_cast<long>(row.Play);
        (void)sum;
    } else if (error.empty()) {
        __builtin_trap();  // a refusal always says why
    }
    return 0;
}
