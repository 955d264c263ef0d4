// The five-image swipe row: the selected image in front, its neighbours at
// either side (wrapping round), the others out of sight.
#include <gtest/gtest.h>

#include "frontend/selectcat.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace {

TEST(SelectCatRow, SwipesWrapRoundAndPlaceTheNeighbours) {
    pw::World world;
    pw::GameObject* row = world.createObject("row");
    auto* select = row->addComponent<pawhouse::selectcat>();
    for (int i = 0; i < 5; ++i)
        select->_allcats.push_back(world.createObject("cat_" + std::to_string(i), row));
    auto x = [&](int i) {
        return select->_allcats[static_cast<std::size_t>(i)]->transform().localPosition();
    };

    select->select_cat(0);
    EXPECT_EQ(x(0), glm::vec3(0, -150, 0));
    EXPECT_EQ(x(4), glm::vec3(-500, 0, 0));
    EXPECT_EQ(x(1), glm::vec3(500, 0, 0));
    EXPECT_EQ(x(2), glm::vec3(5000, 0, 0));
    EXPECT_EQ(x(3), glm::vec3(5000, 0, 0));

    // Rightward drags step forward, leftward back, wrapping over five.
    const struct {
        float dx;
        int selected;
    } drags[] = {{-12, 4}, {-3, 3}, {8, 4}, {5, 0}, {0, 0}};
    for (const auto& d : drags) {
        pw::PointerEvent e;
        e.delta = {d.dx, 0};
        select->onDrag(e);
        EXPECT_EQ(select->selected, d.selected) << d.dx;
    }
    select->select_cat(7);  // not an image: nothing moves
    EXPECT_EQ(select->selected, 0);
    EXPECT_EQ(x(0), glm::vec3(0, -150, 0));
}

}  // namespace
