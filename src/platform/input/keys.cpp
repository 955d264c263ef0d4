/*
 * Resolves key names to keycodes, and checks at compile time that the hand-written constants it
 * compares match SDL's.
 */
#include "platform/input/keys.h"

#include <SDL.h>

#include <string>

namespace pw::key {

static_assert(Escape == SDLK_ESCAPE && Return == SDLK_RETURN && Space == SDLK_SPACE);
static_assert(F11 == SDLK_F11 && AcBack == SDLK_AC_BACK && Left == SDLK_LEFT && Up == SDLK_UP);

int fromName(std::string_view name) {
    if (name.empty()) return -1;
    std::string text(name);
    for (char& ch : text)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    // Settled before SDL is asked: "BACK" is lowered to "back" and gives Escape, 27.
    if (text == "back" || text == "esc") return Escape;
    // The table lookup needs no initialised video subsystem.
    const SDL_Keycode k = SDL_GetKeyFromName(text.c_str());
    return k == SDLK_UNKNOWN ? -1 : static_cast<int>(k);
}

}  // namespace pw::key
