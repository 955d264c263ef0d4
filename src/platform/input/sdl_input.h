#pragma once
// The window loop's side of input: SDL events into the input service. The mouse
// is the finger (left button = pointer 0), Esc is the back key.
#include <glm/glm.hpp>

union SDL_Event;

namespace pw {

class Input;

// Queues what an SDL event means for the game; true when it was an input event.
// scale converts window coordinates to the screen pixels the world uses
// (drawable size / window size on high-density displays).
bool queueSdlEvent(Input& input, const SDL_Event& event, glm::vec2 scale = glm::vec2(1.0f));

}  // namespace pw
