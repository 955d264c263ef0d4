#pragma once
// Watches whether the saved progress reaches the disk: when the disk refuses
// (full, or another write error) the player is told at once, calmly, in the
// hint box, and the held changes are retried every few seconds until they land.
#include <string>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pawhouse {

class SaveWatch : public pw::Component {
    PW_COMPONENT(SaveWatch)
public:
    float retrySeconds = 5.0f;  // between retries while the disk refuses

    void start() override;
    void update() override;

    // The words for a refusing disk in the game's language (empty while saving works).
    static std::string refusalText(bool diskFull, bool isChinese);

private:
    bool told_ = false;
    float sinceRetry_ = 0.0f;
};

}  // namespace pawhouse
