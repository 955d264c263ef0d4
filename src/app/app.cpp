#include "app/app.h"

#include <cstdio>
#include <cstring>

#include "platform/scene/world.h"

namespace pawhouse::app {

int run(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("Usage: pawhouse [--headless] [--automation]");
            return 0;
        }
    }
    pw::World world;
    for (int i = 0; i < 60; ++i) world.step(1.0 / 60.0);
    return 0;
}

}  // namespace pawhouse::app
