#include "app/bootstrap.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace pawhouse::app {

void installContent(const Options&, pw::World&, Runtime&) {
    PW_WARN("this build has no document loader: scenes cannot be loaded");
}

}  // namespace pawhouse::app
