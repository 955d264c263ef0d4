// Time stamps: whole seconds from the local epoch (1970-01-01 00:00 UTC in the
// local zone) to a local wall-clock time.
#include <cstdint>
#include <string>

#include "core/game_root.h"
#include "data/stamps.h"
#include "platform/scene/world.h"

namespace pawhouse {

int GameRoot::DateTimeToStamp(const pw::LocalDateTime& time) {
    return ::pawhouse::DateTimeToStamp(time);
}

pw::LocalDateTime GameRoot::StampToDateTime(const std::string& text) {
    return ::pawhouse::StampToDateTime(text);
}

int GameRoot::nowStamp() const {
    return DateTimeToStamp(world().clock().local());
}

}  // namespace pawhouse
