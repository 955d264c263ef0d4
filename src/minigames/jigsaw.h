#pragma once
// The nine-piece picture puzzle of the play room. One piece at a time waits at
// the tray; dropped near its own square it snaps in, anywhere else on the board
// it jumps back. Up to three pictures a visit (dog, cat, fish in a cycle), then
// gold and play points that grow with the pictures done.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {
class GameObject;
class Image;
}  // namespace pw

namespace pawhouse {

class GameRoot;

// On "GameData".
class JigsawManager : public pw::Component {
    PW_COMPONENT(JigsawManager)
public:
    std::vector<pw::GameObject*> Jigsaws;      // drop zones: squares 0..8, then the tray "white"
    pw::GameObject* jigsaw_manager = nullptr;  // the panel "Jigsaw"; pieces live under it
    int Jigswa_No = 2;                         // 0 dog, 1 cat, 2 fish; the first picture is the dog
    std::vector<int> cur_jigsaw;               // squares still to come
    int TagPictureId = 0;
    pw::GameObject* TagPicture = nullptr;  // the piece on offer
    std::vector<pw::GameObject*> got_jigsaws;
    int CurPictureId = 0;
    std::string ColliderName;
    int finish_count = 0;
    int JigsawCount = 0;  // pictures done since the puzzle was opened
    pw::Image* TagJigsaw = nullptr;
    pw::Image* ShowJigsawBg = nullptr;
    pw::GameObject* Finish_btn = nullptr;
    pw::GameObject* Next_btn = nullptr;
    GameRoot* _gameroot = nullptr;

    void start() override;

    void ShowJigsaw();
    void GotOneFinish();
    void FinishGotReward();
    void CloseJigsaw();
    void set_new_jigsaw();
    void create_piece();
    void PathDistance(pw::GameObject* piece);
    void put_picture();
    void ShowNextButten();

    // Where the piece on offer waits, and each square's place (under the panel).
    static constexpr glm::vec3 kStart{-676.0f, -302.0f, 0.0f};
    static glm::vec3 place(int square);

private:
    void clearPieces();
    void playSound(int id);
    pw::GameObject* dropped_ = nullptr;
};

// On each drop zone: a piece let go over it asks the manager where it landed.
class JigsawItem : public pw::Component {
    PW_COMPONENT(JigsawItem)
public:
    pw::GameObject* _UIRoot = nullptr;
    JigsawManager* jigsaw_manager = nullptr;
    int pid = 0;

    void awake() override;
    void pieceEntered(pw::GameObject& piece);
};

// On every piece: drags it over the board. While dragged it takes no taps; let
// go, it lies where it was dropped and the zone under it sees it arrive.
class UGUIDrag : public pw::Component {
    PW_COMPONENT(UGUIDrag)
public:
    bool isDrag = false;
    glm::vec3 offset{0.0f};

    void onBeginDrag(const pw::PointerEvent& e) override;
    void onDrag(const pw::PointerEvent& e) override;
    void onEndDrag(const pw::PointerEvent& e) override;

    // The piece's "collider": whether it can be grabbed and seen by the zones.
    void setCollider(bool on);
    bool colliderOn() const;
    // The soft shadow under a piece on offer.
    void setShadow(bool on);

private:
    bool follow(const pw::PointerEvent& e);
};

}  // namespace pawhouse
