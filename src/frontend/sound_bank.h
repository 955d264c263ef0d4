#pragma once
// The clips behind the sound numbers the game plays. Numbers are what the
// game's code speaks; these tables turn them into the generated clip names, so a
// sound designer swaps a sound here without touching the code that plays it.
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"

namespace pawhouse {

// The house's main effect bank: one-shot effects and the cat's voices, 0..103.
const std::vector<std::string>& houseEffectBank();
// Music bank: 0 the house, 1 play and the mini-games.
const std::vector<std::string>& houseMusicBank();
// Long looping effects: 0 the shower's water.
const std::vector<std::string>& houseLoopBank();

// The space shooter's effects, 0..8: the shot, a gem caught, an enemy blown up,
// the rocket, a hit taken, the last second, the start, the swarm, the rocket's alarm.
const std::vector<std::string>& shooterEffectBank();
// An effect bank by name ("house", "shooter"); null for another name.
const std::vector<std::string>* effectBankNamed(const std::string& name);

// Entry `id` of a bank, or empty (logged by the caller) when there is none.
std::string clipOf(const std::vector<std::string>& bank, int id);

// Plays entry `id` of a bank on a long-lived source at full volume, replacing
// what it played; false when the bank has no such entry.
bool playOnSource(pw::AudioSource* source, const std::vector<std::string>& bank, int id, bool loop);

}  // namespace pawhouse
