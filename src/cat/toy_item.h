#pragma once
// One tile of the play room's toy bar: the toy's picture and how many are left.
// Tapping it sends the cat to play with one piece, or opens the toy shop when
// there are none.
#include "data/config_records.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {
class GameObject;
class Image;
class Text;
}  // namespace pw

namespace pawhouse {

class ToyItem : public pw::Component {
    PW_COMPONENT(ToyItem)
public:
    pw::GameObject* _GameData = nullptr;
    pw::Image* toy_icon = nullptr;
    pw::Text* toy_count = nullptr;
    ToyInfo cur_toy;

    void ShowToy(const ToyInfo& toyinfo);
    void SyncToy();
    void SelectToy();
    // Kept for the tile's bindings; they have nothing to do.
    void puttoy() {}
    void showtoyeffect() {}
    void closeeffect() {}
    void cattoplay() {}

private:
    int count() const;
};

}  // namespace pawhouse
