// Every saved key the game names has its type and range in the rule table,
// so export and import carry it.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "data/saved_key_specs.h"

namespace {

TEST(SavedKeySpecs, EveryKeyNamedInSavedKeysHasItsLine) {
    int seen = 0;
    for (const char* file : {"saved_keys.h", "saved_keys.cpp"}) {
        std::ifstream in(std::string(PAWHOUSE_TEST_DATA) + "/../../src/data/" + file);
        ASSERT_TRUE(in) << file;
        std::stringstream s;
        s << in.rdbuf();
        const std::string text = s.str();
        const std::regex literal("\"((cat1_|player_cat1)[a-z0-9_]*)\"");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator();
             ++it) {
            const std::string name = (*it)[1];
            ++seen;
            // A prefix of a composed key ("cat1_items_") is covered by a pattern beginning with it.
            bool covered = pawhouse::keys::specOf(name) != nullptr;
            for (const auto& rule : pawhouse::keys::keySpecs())
                covered = covered || (std::string(rule.pattern).rfind(name, 0) == 0 &&
                                      std::string(rule.pattern).find('#') != std::string::npos);
            EXPECT_TRUE(covered) << name << " has no line in saved_key_specs.cpp";
        }
    }
    EXPECT_GT(seen, 40);
}

TEST(SavedKeySpecs, ComposedKeysMatchOnlyTheirNumbers) {
    using pawhouse::keys::specOf;
    EXPECT_NE(specOf("cat1_colth_2_5"), nullptr);
    EXPECT_NE(specOf("cat1_task_type3_count"), nullptr);
    EXPECT_EQ(specOf("cat1_task_type7_count"), nullptr);
    EXPECT_EQ(specOf("cat1_items_07"), nullptr);
    EXPECT_EQ(specOf("cat1_items_"), nullptr);
    EXPECT_EQ(specOf("cat1_colth_6_1"), nullptr);
    EXPECT_EQ(specOf("cat1_coin_golds_"), nullptr);
}

}  // namespace
