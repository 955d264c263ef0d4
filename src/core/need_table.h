#pragma once
// The five needs, described once, in the order of the need bars (the buttons
// CatStates 0..4, their fills 5..9, their backgrounds 10..14): play, eat,
// sleep, bathe, shit. The setters, start-up, the need buttons and the want
// bubble's icons read this table.
#include "core/game_codes.h"
#include "core/game_root.h"
#include "data/saved_keys.h"

namespace pawhouse {

// A need by its bar.
namespace need {
inline constexpr int Play = 0;
inline constexpr int Eat = 1;
inline constexpr int Sleep = 2;
inline constexpr int Bathe = 3;
inline constexpr int Shit = 4;
inline constexpr int Count = 5;
// The display id of set_state_value: the index of the bar's fill in CatStates.
inline constexpr int displayId(int bar) {
    return 5 + bar;
}
}  // namespace need

struct NeedInfo {
    int GameRoot::*value;        // 0..100
    bool GameRoot::*labelShown;  // the bar's value label is fading in
    const char* labelClose;      // the delayed call that fades it out again
    const char* key;             // where the value is saved
    int selectMark;              // its index in Select_State (play, eat, shit, bathe, sleep)
    int taskKind;                // the daily task its care counts toward (0: none)
    // Plain functions rather than member pointers: GCC 12 under the sanitizers
    // misreads calls through a member pointer of this table as uninitialised.
    void (*goToRoom)(GameRoot&);  // the room its bar button leads to
    void (*set)(GameRoot&, int);  // its setter
};

inline constexpr NeedInfo kNeeds[need::Count] = {
    {&GameRoot::cat_play_value, &GameRoot::show_play_text, "WaitClosePlay", keys::StatePlay, 0,
     taskkind::Toys, [](GameRoot& g) { g.GoToLivingRoom(); }, [](GameRoot& g, int v) { g.setPlay(v); }},
    {&GameRoot::cat_eat_value, &GameRoot::show_eat_text, "WaitCloseEat", keys::StateEat, 1, taskkind::Feed,
     [](GameRoot& g) { g.GoToEatingRoom(); }, [](GameRoot& g, int v) { g.setEat(v); }},
    {&GameRoot::cat_sleep_value, &GameRoot::show_sleep_text, "WaitCloseSleep", keys::StateSleep, 4,
     taskkind::Sleep, [](GameRoot& g) { g.GoToSleepRoom(); }, [](GameRoot& g, int v) { g.setSleep(v); }},
    {&GameRoot::cat_bathe_value, &GameRoot::show_bathe_text, "WaitCloseBathe", keys::StateBathe, 3,
     taskkind::Wash, [](GameRoot& g) { g.GoToWcRoom(); }, [](GameRoot& g, int v) { g.setBathe(v); }},
    {&GameRoot::cat_shit_value, &GameRoot::show_shit_text, "WaitCloseShit", keys::StateShit, 2, 0,
     [](GameRoot& g) { g.GoToWcRoom(); }, [](GameRoot& g, int v) { g.setShit(v); }},
};

}  // namespace pawhouse
