#pragma once
// Key codes the game can name without the windowing library. The values are
// those of SDL's keycodes (checked where the two meet), so the window loop
// passes its codes through unchanged.
#include <string_view>

namespace pw::key {

constexpr int kScancodeBit = 1 << 30;

constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Escape = 27;  // the desktop's back key
constexpr int Space = 32;
constexpr int Right = 79 | kScancodeBit;
constexpr int Left = 80 | kScancodeBit;
constexpr int Down = 81 | kScancodeBit;
constexpr int Up = 82 | kScancodeBit;
constexpr int F11 = 68 | kScancodeBit;
constexpr int AcBack = 270 | kScancodeBit;  // a phone's back button

// A key by name: "back" (the back key), or any name the windowing library knows
// ("Escape", "Space", "a", "F11"...), case-insensitive. -1 when unknown.
int fromName(std::string_view name);

}  // namespace pw::key
