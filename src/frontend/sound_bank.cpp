/*
 * Turns sound numbers into clip names and starts them on an audio source. Each bank is a list
 * indexed by number, built on the first request and kept for the rest of the run, so the
 * references and pointers handed out stay valid. A caller picks a bank directly or by name, and
 * playOnSource looks the number up through clipOf before touching the source.
 */
#include "frontend/sound_bank.h"

#include <map>

namespace pawhouse {
namespace {

// Effects by what they mark. Numbers left out of the list get the soft pop.
const std::map<int, const char*> kEffects = {
    {0, "ball"},     {1, "camera"}, {2, "splash"},   {3, "pop"},     {4, "clink"},    {5, "clunk"},
    {6, "task"},     {7, "switch"}, {8, "door"},     {9, "splash"},  {10, "open"},    {11, "close"},
    {12, "coins"},   {13, "chime"}, {14, "fanfare"}, {15, "coin"},   {16, "coins"},   {18, "door"},
    {19, "bubble"},  {21, "bell"},  {22, "machine"}, {23, "fridge"}, {24, "fridge"},  {26, "whoosh"},
    {27, "machine"}, {28, "coins"}, {29, "switch"},  {30, "tv"},     {32, "sparkle"}, {33, "whoosh"},
    {34, "sparkle"}, {70, "click"}, {73, "coin"},    {74, "chime"},  {75, "fanfare"}, {76, "magic"},
    {77, "pop"},
};

// The cat's voices: the idle mew and the many small reactions of the
// animations (35..103) cycle through the kitten's voices so neighbouring
// actions do not sound the same; a few carry their own mood.
const std::map<int, const char*> kVoiceMoods = {
    {20, "mew_kitten"}, {68, "meow_happy"}, {71, "yawn"},       {72, "purr"},  {80, "yawn"},
    {81, "meow_sad"},   {91, "meow_ask"},   {92, "meow_happy"}, {102, "purr"}, {103, "meow_long"},
};
// The length is tied to the "% 6" in buildEffects; change both together when adding or removing a
// voice.
const char* const kVoices[] = {"meow_short", "mew_kitten", "meow_happy", "meow_ask", "meow_long", "mew_tiny"};

// Later steps overwrite earlier ones, so their order matters. Number 36 gets voice 0,
// "meow_short"; 71 first gets voice 5, "mew_tiny", and then "yawn" from the moods. The bank has
// 104 entries for numbers 0 to 103, and a higher number in either map would write past its end.
std::vector<std::string> buildEffects() {
    std::vector<std::string> bank(104, "pop");
    for (const auto& [id, clip] : kEffects) bank[static_cast<std::size_t>(id)] = clip;
    for (int id = 35; id <= 103; ++id) {
        if (id == 70 || (id >= 73 && id <= 77)) continue;  // interface effects share the range
        bank[static_cast<std::size_t>(id)] = kVoices[id % 6];
    }
    for (const auto& [id, clip] : kVoiceMoods) bank[static_cast<std::size_t>(id)] = clip;
    return bank;
}

}  // namespace

const std::vector<std::string>& houseEffectBank() {
    static const std::vector<std::string> bank = buildEffects();
    return bank;
}

const std::vector<std::string>& houseMusicBank() {
    static const std::vector<std::string> bank = {"music_house", "music_play"};
    return bank;
}

const std::vector<std::string>& houseLoopBank() {
    static const std::vector<std::string> bank = {"water"};
    return bank;
}

const std::vector<std::string>& shooterEffectBank() {
    static const std::vector<std::string> bank = {"laser",   "gem",   "boom", "rocket", "hurt",
                                                  "warning", "ready", "buzz", "siren"};
    return bank;
}

// Null means the name is unknown, so callers must test the pointer before using it.
const std::vector<std::string>* effectBankNamed(const std::string& name) {
    if (name == "house") return &houseEffectBank();
    if (name == "shooter") return &shooterEffectBank();
    return nullptr;
}

// A number outside the bank, negative ones included, gives an empty name, which playOnSource takes
// as nothing to play.
std::string clipOf(const std::vector<std::string>& bank, int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= bank.size()) return {};
    return bank[static_cast<std::size_t>(id)];
}

// The result says whether the number names a clip, not whether it was heard: with a valid number
// and no source it is still true. Pitch and volume are reset so that earlier settings on the
// source do not carry over.
bool playOnSource(pw::AudioSource* source, const std::vector<std::string>& bank, int id, bool loop) {
    const std::string clip = clipOf(bank, id);
    if (clip.empty()) return false;
    if (!source) return true;
    source->pitch = 1.0f;
    source->setVolume(1.0f);
    source->clip = clip;
    source->loop = loop;
    source->play();
    return true;
}

}  // namespace pawhouse
