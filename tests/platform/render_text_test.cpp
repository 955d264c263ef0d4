#include <gtest/gtest.h>

#include "platform/render/text.h"

namespace {

using pw::render::TextRenderer;
using pw::render::TextStyle;

struct Case {
    const char* text;
    float size;
    bool bold;
};

// The fonts are opened once and resized as each text needs: text of one size
// and weight lays out the same whatever sizes came before it.
TEST(RenderText, LayoutsAreTheSameWhateverSizesWereLaidOutBefore) {
    const Case cases[] = {
        {"Kitten 12", 20, false}, {"你好，小猫！", 64, true}, {"Kitten 12", 64, false},
        {"Bath 9", 20, true},     {"小猫 Bath", 20, false},   {"Kitten 12", 20, false},
    };
    TextRenderer mixed;
    std::string error;
    ASSERT_TRUE(mixed.init(pw::render::latinFontPath(), pw::render::chineseFontPath(), error)) << error;
    for (const Case& c : cases) {
        TextStyle style;
        style.size = c.size;
        style.bold = c.bold;
        TextRenderer alone;
        ASSERT_TRUE(alone.init(pw::render::latinFontPath(), pw::render::chineseFontPath(), error));
        const auto expected = alone.layout(c.text, {2000, 400}, style);
        const auto got = mixed.layout(c.text, {2000, 400}, style);
        ASSERT_FALSE(expected.glyphs.empty()) << c.text;
        EXPECT_EQ(got.size, expected.size) << c.text << " at " << c.size;
        ASSERT_EQ(got.glyphs.size(), expected.glyphs.size()) << c.text;
        for (std::size_t i = 0; i < got.glyphs.size(); ++i)
            EXPECT_EQ(got.glyphs[i].rect, expected.glyphs[i].rect) << c.text << " glyph " << i;
    }
}

}  // namespace
