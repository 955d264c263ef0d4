// Room navigation, as far as the house controller needs it today: the room
// roots and interface groups switch, the current room is recorded. Cameras,
// cat placement and the rooms' content come with the rooms themselves.
#include "cat/cat_controller.h"
#include "core/game_root.h"
#include "platform/scene/game_object.h"

namespace pawhouse {

PW_REFLECT(GameRoot) {
    r.method("SelectRoom", &GameRoot::SelectRoom);
    r.method("SelectToolBar", &GameRoot::SelectToolBar);
    r.method("GoToGameScence", &GameRoot::GoToGameScence);
    r.method("GoToLivingRoom", &GameRoot::GoToLivingRoom);
    r.method("GoToEatingRoom", &GameRoot::GoToEatingRoom);
    r.method("GoToWcRoom", &GameRoot::GoToWcRoom);
    r.method("GoToSleepRoom", &GameRoot::GoToSleepRoom);
    r.method("CloseHint", &GameRoot::CloseHint);
}

namespace {
void setActive(pw::GameObject* object, bool on) {
    if (object) object->setActive(on);
}
}  // namespace

void GameRoot::SelectRoom(int room) {
    for (std::size_t i = 0; i < Rooms.size(); ++i) setActive(Rooms[i], static_cast<int>(i) == room);
    pw::GameObject* toolbar = UI_Interface.size() > 1 ? UI_Interface[1] : nullptr;
    setActive(toolbar, room == 1);
}

void GameRoot::SelectToolBar(int rid) {
    for (std::size_t i = 0; i < ToolBars.size(); ++i) setActive(ToolBars[i], static_cast<int>(i) == rid);
}

void GameRoot::GoToGameScence() {
    SelectRoom(0);
    roomid = 0;
    setActive(ui("livingroom"), true);
    setActive(ui("sleeproom"), false);
    SelectToolBar(0);
    ShowSelectState(0);
    playMusic(0, 1.0f);
}

void GameRoot::GoToLivingRoom() {
    if ((cat_ && cat_->CatStateAnima != 0) || roomid == 0) return;
    SelectRoom(0);
    setActive(ui("livingroom"), true);
    setActive(ui("sleeproom"), false);
    roomid = 0;
    SelectToolBar(0);
    setActive(ui("playroom"), false);
    if (!UI_Interface.empty()) {
        setActive(UI_Interface[1], false);
        setActive(UI_Interface[0], true);
    }
}

void GameRoot::GoToEatingRoom() {
    if (roomid == 1) return;
    SelectRoom(1);
    roomid = 1;
    setActive(ui("livingroom"), false);
    setActive(ui("sleeproom"), false);
    SelectToolBar(1);
    setActive(ui("playroom"), false);
}

void GameRoot::GoToWcRoom() {
    if (roomid == 3) return;
    SelectRoom(3);
    roomid = 3;
    setActive(ui("livingroom"), false);
    setActive(ui("sleeproom"), false);
    setActive(ui("batheroom"), false);
    ManagerUI(0);
}

void GameRoot::GoToSleepRoom() {
    if (roomid == 2) return;
    SelectRoom(2);
    roomid = 2;
    setActive(ui("livingroom"), false);
    setActive(ui("sleeproom"), true);
    setActive(ui("playroom"), false);
}

void GameRoot::CloseHint() {
    setActive(ui("Hint"), false);
}

}  // namespace pawhouse
