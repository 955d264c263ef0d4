/*
 * Translates one SDL event into at most one queue call on the input service, and tells the caller
 * whether the event was of a kind it handles. Pointer positions are scaled to screen pixels; wheel
 * steps and keycodes are not.
 */
#include "platform/input/sdl_input.h"

#include <SDL.h>

#include "platform/input/input.h"

namespace pw {

bool queueSdlEvent(Input& input, const SDL_Event& e, glm::vec2 scale) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Other buttons are reported as unhandled, so they cannot press or release pointer 0.
            if (e.button.button != SDL_BUTTON_LEFT) return false;
            const glm::vec2 at =
                glm::vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * scale;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input.queuePointerDown(at, 0);
            else
                input.queuePointerUp(at, 0);
            return true;
        }
        case SDL_MOUSEMOTION:
            input.queuePointerMove(
                glm::vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)) * scale, 0);
            return true;
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports its steps negated; multiplying by -1 undoes that, so a
            // flipped y of -1 queues +1.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.queueScroll(glm::vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip);
            return true;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat) return true;  // a held key is one press
            input.queueKeyDown(static_cast<int>(e.key.keysym.sym));
            return true;
        case SDL_KEYUP:
            input.queueKeyUp(static_cast<int>(e.key.keysym.sym));
            return true;
        default:
            return false;
    }
}

}  // namespace pw
