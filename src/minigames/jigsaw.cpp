/*
 * Runs the picture puzzle as a loop with one piece on offer at a time. set_new_jigsaw picks the
 * picture and shuffles the square numbers into cur_jigsaw, and create_piece takes the front number
 * and sets out its piece. UGUIDrag moves the piece and on release reports it through a JigsawItem
 * to PathDistance, which finds the nearest zone; put_picture then fixes the piece and calls
 * create_piece again, or sends it back. Everything turns on TagPictureId, the square wanted,
 * against CurPictureId, the zone reached. After the ninth piece GotOneFinish can lay out another
 * picture, or FinishGotReward pays.
 */
#include "minigames/jigsaw.h"

#include <algorithm>

#include "core/game_codes.h"
#include "core/game_root.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/events.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"

namespace pawhouse {

PW_REFLECT(JigsawManager) {
    r.field("Jigsaws", &JigsawManager::Jigsaws);
    r.field("jigsaw_manager", &JigsawManager::jigsaw_manager);
    r.field("Jigswa_No", &JigsawManager::Jigswa_No);
    r.field("cur_jigsaw", &JigsawManager::cur_jigsaw);
    r.field("TagPictureId", &JigsawManager::TagPictureId);
    r.field("TagPicture", &JigsawManager::TagPicture);
    r.field("got_jigsaws", &JigsawManager::got_jigsaws);
    r.field("CurPictureId", &JigsawManager::CurPictureId);
    r.field("ColliderName", &JigsawManager::ColliderName);
    r.field("finish_count", &JigsawManager::finish_count);
    r.field("JigsawCount", &JigsawManager::JigsawCount);
    r.field("Finish_btn", &JigsawManager::Finish_btn);
    r.field("Next_btn", &JigsawManager::Next_btn);
    r.method("ShowJigsaw", &JigsawManager::ShowJigsaw);
    r.method("GotOneFinish", &JigsawManager::GotOneFinish);
    r.method("FinishGotReward", &JigsawManager::FinishGotReward);
    r.method("CloseJigsaw", &JigsawManager::CloseJigsaw);
    r.method("set_new_jigsaw", &JigsawManager::set_new_jigsaw);
    r.method("create_piece", &JigsawManager::create_piece);
    r.method("put_picture", &JigsawManager::put_picture);
    r.method("ShowNextButten", &JigsawManager::ShowNextButten);
}

PW_REFLECT(JigsawItem) {
    r.field("pid", &JigsawItem::pid);
}

PW_REFLECT(UGUIDrag) {
    r.field("isDrag", &UGUIDrag::isDrag);
    r.field("offset", &UGUIDrag::offset);
}

namespace {

// Indexed by Jigswa_No and also built into the sprite names: picture 1, square 4 loads
// "Jigsaw/cat_4". Order and spelling have to stay in step with the sprites.
constexpr const char* kPictures[3] = {"dog", "cat", "fish"};
// The tray's index in Jigsaws, straight after squares 0 to 8.
constexpr int kTray = 9;
// How near a square's centre a piece must land to count as dropped on it.
constexpr float kReach = 100.0f;

// Panel positions by square number, three to a row, starting with the row of greatest y. The
// spacing is uneven, so a position cannot be worked out from row and column.
const glm::vec2 kPlaces[9] = {{-96, 272}, {267, 234},  {629, 272},  {-58, -16}, {267, -16},
                              {591, -16}, {-93, -302}, {268, -264}, {629, -302}};

JigsawManager* managerOf(pw::World& world) {
    pw::GameObject* data = world.find("GameData");
    return data ? data->getComponent<JigsawManager>() : nullptr;
}

pw::GameObject* pieceArt(pw::GameObject& piece, const char* part) {
    return piece.find(part);
}

}  // namespace

glm::vec3 JigsawManager::place(int square) {
    // A number outside 0 to 8 gets the nearest valid square's place instead of reading past the
    // table.
    const glm::vec2 p = kPlaces[std::clamp(square, 0, 8)];
    return {p.x, p.y, 0.0f};
}

// Looks up by path only what has not been set already, apart from the two images, which are looked
// up each time.
void JigsawManager::start() {
    pw::GameObject* canvas = world().find("Canvas");
    _gameroot = getComponent<GameRoot>();
    if (!canvas) return;
    if (!jigsaw_manager) jigsaw_manager = canvas->find("Jigsaw");
    // The order matters: PathDistance uses an entry's index as its square number, so the nine
    // squares must come first and "white" last, at kTray.
    if (Jigsaws.empty()) {
        for (int i = 0; i < 9; ++i)
            Jigsaws.push_back(canvas->find("Jigsaw/Jigsaw/jigsaw_" + std::to_string(i)));
        Jigsaws.push_back(canvas->find("Jigsaw/Jigsaw/white"));
    }
    if (pw::GameObject* g = canvas->find("Jigsaw/Jigsaw/ImageTag")) TagJigsaw = g->getComponent<pw::Image>();
    if (pw::GameObject* g = canvas->find("Jigsaw/Jigsaw/JsBg/Js"))
        ShowJigsawBg = g->getComponent<pw::Image>();
    if (!Finish_btn) Finish_btn = canvas->find("Jigsaw/Jigsaw/ToNext/Finish");
    if (!Next_btn) Next_btn = canvas->find("Jigsaw/Jigsaw/ToNext/Next");
    if (pw::GameObject* g = canvas->find("LittleGame/card/jigsaw/name"))
        if (auto* text = g->getComponent<pw::Text>(); text && _gameroot)
            text->text = _gameroot->IsChinese ? "拼图" : "Jigsaw";
    // A missing zone is reported but does not stop the puzzle: PathDistance and onEndDrag step
    // over null entries, so no piece can land on that square.
    if (!jigsaw_manager || std::find(Jigsaws.begin(), Jigsaws.end(), nullptr) != Jigsaws.end())
        PW_ERROR_AT(owner(), "the jigsaw panel lacks its drop zones \"Jigsaw/Jigsaw/jigsaw_0\" .. \"white\"");
}

void JigsawManager::playSound(int id) {
    if (_gameroot) _gameroot->playGameSound(id);
}

void JigsawManager::clearPieces() {
    for (pw::GameObject* piece : got_jigsaws)
        if (piece) world().destroy(piece);
    // After the ninth piece TagPicture still points at that piece, which is in got_jigsaws too;
    // the search keeps it from being destroyed twice.
    if (TagPicture && std::find(got_jigsaws.begin(), got_jigsaws.end(), TagPicture) == got_jigsaws.end())
        world().destroy(TagPicture);
    got_jigsaws.clear();
    TagPicture = nullptr;
}

void JigsawManager::ShowJigsaw() {
    if (_gameroot) {
        _gameroot->ManagerUI(panel::Jigsaw);
        // ManagerUI opens nothing while the cat is busy (a gift box out, a meal):
        // then the house stays as it is rather than hidden behind no panel.
        const auto& panels = _gameroot->UI_Interface;
        if (panels.size() <= panel::Jigsaw || !panels[panel::Jigsaw] || !panels[panel::Jigsaw]->activeSelf())
            return;
        // The puzzle covers the house; hidden, the house's own pop-ups (a task
        // just done) wait until the puzzle is closed instead of closing it.
        if (_gameroot->MainGameObject) _gameroot->MainGameObject->setActive(false);
    }
    playSound(sound::PanelOpen);
    // The puzzle may have been left halfway through a picture, so the count of placed pieces
    // starts again here.
    finish_count = 0;
    // Must come before create_piece, since it destroys whatever TagPicture points at and would
    // take the new piece with it.
    clearPieces();
    set_new_jigsaw();
    create_piece();
    setActive(Finish_btn, false);
    setActive(Next_btn, false);
    JigsawCount = 0;
}

// Goes on to the next picture of the same visit. JigsawCount is kept, so the reward goes on
// growing, and finish_count is already 0 because put_picture cleared it at the ninth piece.
void JigsawManager::GotOneFinish() {
    set_new_jigsaw();
    clearPieces();
    create_piece();
    setActive(Finish_btn, false);
    setActive(Next_btn, false);
    playSound(sound::Click);
}

void JigsawManager::FinishGotReward() {
    // Gold and play points by the pictures done this visit.
    static constexpr int kGold[4] = {0, 20, 45, 70};
    static constexpr int kPlay[4] = {0, 10, 20, 30};
    // Keeps the index inside both four-entry tables. Two pictures done give 45 gold and 20 play
    // points; with none done only the click sounds.
    const int done = std::clamp(JigsawCount, 0, 3);
    if (done > 0 && _gameroot) _gameroot->ShowGotGoldBox(kGold[done], kPlay[done]);
    playSound(sound::Click);
}

void JigsawManager::CloseJigsaw() {
    if (!_gameroot) return;
    _gameroot->CloseSignReward();
    if (!_gameroot->IsBannerAD) _gameroot->showBanner();
}

void JigsawManager::set_new_jigsaw() {
    // Runs 2, 0, 1, 2 and so on. Opening the puzzle does not reset it, so a new visit carries on
    // with the picture after the last one shown.
    Jigswa_No = Jigswa_No == 2 ? 0 : Jigswa_No + 1;
    const std::string name = kPictures[Jigswa_No];
    if (TagJigsaw) TagJigsaw->sprite = "Jigsaw/" + name;
    if (ShowJigsawBg) ShowJigsawBg->sprite = "Jigsaw/" + name + "_bg";
    std::vector<int> left{0, 1, 2, 3, 4, 5, 6, 7, 8};
    cur_jigsaw.clear();
    while (!left.empty()) {
        // Draws from the numbers still left, so each square comes up exactly once. The upper bound
        // is left out, which keeps the index valid: drawing index 4 first takes square 4, and
        // drawing index 4 again takes square 5, which has moved up into its place.
        const int at = pw::random::range(0, static_cast<int>(left.size()));
        cur_jigsaw.push_back(left[static_cast<std::size_t>(at)]);
        left.erase(left.begin() + at);
    }
}

void JigsawManager::create_piece() {
    // The list is empty once all nine squares have been handed out.
    if (cur_jigsaw.empty()) return;
    TagPictureId = cur_jigsaw.front();
    cur_jigsaw.erase(cur_jigsaw.begin());
    pw::GameObject* piece = world().instantiate("piece_", jigsaw_manager);
    if (!piece) {
        PW_ERROR_AT(owner(), "the jigsaw piece \"piece_\" cannot be made");
        return;
    }
    piece->transform().setLocalScale(glm::vec3(1.0f));
    piece->transform().setLocalPosition(kStart);
    piece->transform().setLocalEulerAngles(glm::vec3(0.0f));
    // The name carries the picture number, which PathDistance checks before it accepts a drop.
    piece->setName(std::to_string(Jigswa_No));
    const std::string sprite =
        "Jigsaw/" + std::string(kPictures[Jigswa_No]) + "_" + std::to_string(TagPictureId);
    // The piece and its two children show the same sprite, and each is resized to it, so the
    // shadow keeps the outline of the piece. A missing child is skipped.
    for (pw::GameObject* part : {piece, pieceArt(*piece, "shadow"), pieceArt(*piece, "art")}) {
        auto* image = part ? part->getComponent<pw::Image>() : nullptr;
        if (!image) continue;
        image->sprite = sprite;
        image->setNativeSize();
    }
    TagPicture = piece;
}

void JigsawManager::PathDistance(pw::GameObject* piece) {
    if (!piece) return;
    ColliderName = piece->name();
    glm::vec2 at;
    if (!pw::ui::canvasPoint(*piece, at)) return;
    // Nothing within reach counts as a wrong square (a stale number from an
    // earlier drop must never snap a piece).
    CurPictureId = -1;
    // Only a distance under 100 counts, and of two equal ones the lower index wins. The tray takes
    // part as well, so 9 is a possible result.
    float best = kReach;
    for (std::size_t i = 0; i < Jigsaws.size(); ++i) {
        glm::vec2 zone;
        if (!Jigsaws[i] || !pw::ui::canvasPoint(*Jigsaws[i], zone)) continue;
        const float d = glm::length(zone - at);
        if (d < best) {
            best = d;
            CurPictureId = static_cast<int>(i);
        }
    }
    if (auto* drag = piece->getComponent<UGUIDrag>()) drag->setShadow(false);
    // A piece from another picture is left where it lies and never reaches put_picture.
    if (ColliderName != std::to_string(Jigswa_No)) return;
    dropped_ = piece;
    put_picture();
}

void JigsawManager::put_picture() {
    // PathDistance names the piece it measured; a call from elsewhere falls back on the piece on
    // offer. dropped_ is cleared at once so that a later call cannot act on an old piece.
    pw::GameObject* piece = dropped_ ? dropped_ : TagPicture;
    dropped_ = nullptr;
    if (!piece) return;
    auto* drag = piece->getComponent<UGUIDrag>();
    // TagPictureId lies between 0 and 8, so both -1 (nothing within reach) and 9 (the tray) send
    // the piece back.
    if (CurPictureId == TagPictureId && CurPictureId != kTray) {
        piece->transform().setLocalPosition(place(TagPictureId));
        if (drag) {
            // Fixes the piece for good. onEndDrag turns the collider on before it reports the
            // drop, so switching it off here has the last word.
            drag->setCollider(false);
            drag->setEnabled(false);
        }
        // Kept so that clearPieces can destroy it later; this has to come before create_piece,
        // which points TagPicture at the next piece.
        got_jigsaws.push_back(piece);
        ++finish_count;
        if (finish_count == 9) {
            finish_count = 0;
            if (_gameroot) _gameroot->countTask(taskkind::PlayGames);
            playSound(sound::JigsawDone);
            // Raised before ShowNextButten, which reads it: after pictures 1 and 2 the next button
            // appears, after the third it stays hidden.
            ++JigsawCount;
            ShowNextButten();
        } else {
            create_piece();
        }
        playSound(sound::JigsawPiece);
        return;
    }
    piece->transform().setLocalPosition(kStart);
    // Undoes the setShadow(false) of PathDistance, as the piece is on offer again.
    if (drag) drag->setShadow(true);
    playSound(sound::PanelClose);
}

void JigsawManager::ShowNextButten() {
    setActive(Finish_btn, true);
    // A visit holds three pictures at most.
    setActive(Next_btn, JigsawCount <= 2);
    playSound(sound::LevelUp);
}

// ---- drop zones ------------------------------------------------------------------------

void JigsawItem::awake() {
    _UIRoot = world().find("Canvas");
    jigsaw_manager = managerOf(world());
}

void JigsawItem::pieceEntered(pw::GameObject& piece) {
    // Tries again if GameData or its manager could not be found in awake().
    if (!jigsaw_manager) jigsaw_manager = managerOf(world());
    if (jigsaw_manager) jigsaw_manager->PathDistance(&piece);
}

// ---- the piece drag --------------------------------------------------------------------

void UGUIDrag::setCollider(bool on) {
    if (auto* image = getComponent<pw::Image>()) image->raycastTarget = on;
}

bool UGUIDrag::colliderOn() const {
    auto* image = getComponent<pw::Image>();
    return image && image->raycastTarget;
}

void UGUIDrag::setShadow(bool on) {
    setActive(gameObject().find("shadow"), on);
}

// Moves the piece to the pointer plus the grab offset; false when the pointer
// cannot be put on the canvas.
bool UGUIDrag::follow(const pw::PointerEvent& e) {
    pw::Canvas* canvas = pw::ui::rootCanvas(gameObject());
    if (!canvas) return false;
    const glm::vec2 p = pw::ui::screenToCanvas(*canvas, e.position) + glm::vec2(offset);
    return pw::ui::placeAtCanvasPoint(gameObject(), p);
}

void UGUIDrag::onBeginDrag(const pw::PointerEvent& e) {
    isDrag = false;
    setCollider(false);
    pw::Canvas* canvas = pw::ui::rootCanvas(gameObject());
    glm::vec2 at;
    if (!canvas || !pw::ui::canvasPoint(gameObject(), at)) return;
    // Uses the point first pressed, since the pointer may have moved by the time a drag begins,
    // and its present position would make the piece jump. With the piece at (100, 50) and the
    // press at (110, 45), offset is (-10, 5); a pointer at (300, 200) then puts the piece at (290,
    // 205).
    const glm::vec2 pointer = pw::ui::screenToCanvas(*canvas, e.pressPosition);
    offset = glm::vec3(at - pointer, 0.0f);
}

void UGUIDrag::onDrag(const pw::PointerEvent& e) {
    isDrag = true;
    follow(e);
}

void UGUIDrag::onEndDrag(const pw::PointerEvent& e) {
    // Must come before the zone is told, because put_picture turns the collider off again on a
    // piece that has found its square.
    setCollider(true);
    glm::vec3 local = transform().localPosition();
    local.z = 0.0f;
    transform().setLocalPosition(local);
    follow(e);
    // The zone the piece now lies over sees it arrive (the first one it overlaps).
    JigsawManager* manager = managerOf(world());
    pw::ui::Frame mine;
    if (!manager || !pw::ui::frameOf(gameObject(), mine)) return;
    glm::vec2 a[4];
    mine.corners(a);
    // Corners 0 and 2 lie opposite each other; taking the min and max gives a proper box whichever
    // of them is the lower.
    const glm::vec2 lo = glm::min(a[0], a[2]), hi = glm::max(a[0], a[2]);
    for (pw::GameObject* zone : manager->Jigsaws) {
        pw::ui::Frame f;
        if (!zone || !pw::ui::frameOf(*zone, f)) continue;
        glm::vec2 b[4];
        f.corners(b);
        const glm::vec2 zlo = glm::min(b[0], b[2]), zhi = glm::max(b[0], b[2]);
        // The overlap only decides whether a drop is reported. PathDistance then measures every
        // zone itself, so the first zone touched need not be the one the piece lands on.
        if (lo.x < zhi.x && zlo.x < hi.x && lo.y < zhi.y && zlo.y < hi.y) {
            if (auto* item = zone->getComponent<JigsawItem>()) item->pieceEntered(gameObject());
            // One report per drop: put_picture may already have placed this piece and set out the
            // next, so a second zone must not report it again.
            return;
        }
    }
}

}  // namespace pawhouse
