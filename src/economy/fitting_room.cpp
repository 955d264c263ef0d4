// The fitting room: pieces unlocked by level, bought with gold or gems (or
// unlocked early with gems), worn one per slot on the dressing model and,
// when the room closes, on every cat model of the house.
#include "economy/fitting_room.h"

#include <string>

#include "cat/cat_controller.h"
#include "cat/playball.h"
#include "core/game_codes.h"
#include "core/game_root.h"
#include "data/res.h"
#include "data/saved_keys.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace pawhouse {

PW_REFLECT(FitItem) {
    r.field("type", &FitItem::type);
    r.field("fitroom", &FitItem::fitroom);
    r.field("SelectY", &FitItem::SelectY);
    r.field("SelectN", &FitItem::SelectN);
    r.method("ShowFitItem", &FitItem::ShowFitItem);
    r.method("SelectYes", &FitItem::SelectYes);
    r.method("SelectNo", &FitItem::SelectNo);
}

PW_REFLECT(ClothItem) {
    r.field("id", &ClothItem::id);
    r.field("type", &ClothItem::type);
    r.field("state", &ClothItem::state);
    r.field("Icon", &ClothItem::Icon);
    r.field("State_Locked", &ClothItem::State_Locked);
    r.field("Locked_Text", &ClothItem::Locked_Text);
    r.field("State_Gold", &ClothItem::State_Gold);
    r.field("Gold_Text", &ClothItem::Gold_Text);
    r.field("State_Stone", &ClothItem::State_Stone);
    r.field("Stone_Text", &ClothItem::Stone_Text);
    r.field("State_Select", &ClothItem::State_Select);
    r.field("Cat_Fit", &ClothItem::Cat_Fit);
    r.method("GetCloth", &ClothItem::GetCloth);
}

PW_REFLECT(FitStage) {}

// The cat_ record lists and the pointers that Init looks up are not registered here; they are
// filled at run time.
PW_REFLECT(FittingRoom) {
    r.field("all_shirt", &FittingRoom::all_shirt);
    r.field("all_hat", &FittingRoom::all_hat);
    r.field("all_necklace", &FittingRoom::all_necklace);
    r.field("all_glass", &FittingRoom::all_glass);
    r.field("all_shoe", &FittingRoom::all_shoe);
    r.field("FitItems", &FittingRoom::FitItems);
    r.field("Clothes", &FittingRoom::Clothes);
    r.field("ClothMove", &FittingRoom::ClothMove);
    r.field("FitItemId", &FittingRoom::FitItemId);
    r.method("ShowFittingRoom", &FittingRoom::ShowFittingRoom);
    r.method("CloseFittingRoom", &FittingRoom::CloseFittingRoom);
    r.method("SyncCloth", &FittingRoom::SyncCloth);
    r.method("SelectType", &FittingRoom::SelectType);
    r.method("Init", &FittingRoom::Init);
    r.method("GotClothes", &FittingRoom::GotClothes);
    r.method("ShowClothes", &FittingRoom::ShowClothes);
}

namespace {

// Slot types run from 1 to 5, so the tables below are indexed with type - 1 and must keep the
// order shirt, hat, necklace, glasses, shoes.
constexpr int kSlots = 5;
// Used only for the dressing calls on a model. The store marks an empty slot with -1 instead.
constexpr int kNothingWorn = 20;
const char* const kListNodes[kSlots] = {"shirt/Viewport/Content", "hat/Viewport/Content",
                                        "neck/Viewport/Content", "glass/Viewport/Content",
                                        "shoe/Viewport/Content"};
// The piece's number in its slot is appended to the prefix: type 2 and piece 3 give
// "FitRoom/UI/Hat/Hat_3".
const char* const kIconPrefix[kSlots] = {"FitRoom/UI/Skirt/Skirt_", "FitRoom/UI/Hat/Hat_",
                                         "FitRoom/UI/Necklace/Necklace_", "FitRoom/UI/Glasses/Glasses_",
                                         "FitRoom/UI/Shoes/Shoes_"};

void setActive(pw::GameObject* object, bool on) {
    if (object) object->setActive(on);
}

void setText(pw::Text* text, const std::string& value) {
    if (text) text->text = value;
}

// Read from the store on each call, so a level gained since the last look counts at the next
// refresh. A profile with no saved level counts as level 1.
int catLevel() {
    return pw::profileStore().getInt(keys::PropertyLevel, 1);
}

GameRoot* houseRoot(pw::World& world) {
    pw::GameObject* data = world.find("GameData");
    return data ? data->getComponent<GameRoot>() : nullptr;
}

// The slot's dressing call on a model (index 20 takes the piece off).
void dressSlot(pw::GameObject* model, int type, int index) {
    auto* p = model ? model->getComponent<playball>() : nullptr;
    if (!p) return;
    switch (type) {
        case 1:
            p->ShirtsCtr(index);
            break;
        case 2:
            p->HatsCtr(index);
            break;
        case 3:
            p->NecklacesCtr(index);
            break;
        case 4:
            p->GlassesCtr(index);
            break;
        case 5:
            p->ShoesCtr(index);
            break;
        default:
            break;
    }
}

}  // namespace

// ---- tabs

void FitItem::awake() {
    if (auto* button = getComponent<pw::Button>()) button->addListener([this] { ShowFitItem(); });
}

void FitItem::ShowFitItem() {
    // A tap on the tab already open does nothing; otherwise it would replay the slide and throw
    // the list back to its starting scroll position.
    if (!fitroom || type == fitroom->FitItemId) return;
    fitroom->SelectType(type);
    // SelectType does not record the choice itself, so each caller has to set FitItemId, or the
    // guard above would compare with an old tab.
    fitroom->FitItemId = type;
    if (GameRoot* root = houseRoot(world())) root->playGameSound(sound::Click);
}

void FitItem::SelectYes() {
    setActive(SelectY, true);
    setActive(SelectN, false);
}

void FitItem::SelectNo() {
    setActive(SelectY, false);
    setActive(SelectN, true);
}

// ---- pieces

void ClothItem::awake() {
    bind();
}

// Pieces are made under a closed panel, where they do not wake until it opens.
void ClothItem::bind() {
    // Both awake and ShowItem come through here, in either order. A second listener would run
    // GetCloth twice for one tap, so a single tap could buy a piece and then put it on.
    if (bound_) return;
    bound_ = true;
    if (pw::GameObject* mainGame = world().find("MainGame")) Cat_Fit = mainGame->find("Fit/FitCat");
    if (auto* button = getComponent<pw::Button>()) button->addListener([this] { GetCloth(); });
}

// The early price in gems: a tenth of the gold price, or the full gem price, plus half the missing
// levels rounded up. A piece of 500 gold unlocked at level 8 costs 50 + (8 + 1 - 5) / 2 = 52 gems
// at level 5.
int ClothItem::unlockPrice(const ClothesInfo& cloth, int level) {
    const int base = cloth.BuyType == 1 ? cloth.Gold / 10 : cloth.Coin;
    return base + (cloth.UnLocked + 1 - level) / 2;
}

// Works out the tile's state from the store and the cat's level, then shows the matching badge.
// The state set here decides what the next tap in GetCloth does, so any change to ownership, level
// or the worn piece needs another call. GetCloth may pass cur_cloth itself as the argument.
void ClothItem::ShowItem(const ClothesInfo& cloth_clone, int cid) {
    bind();
    cur_cloth = cloth_clone;
    id = cid;
    type = cloth_clone.Type;
    // The same tile is shown many times, so the badges of its earlier state must go first.
    setActive(State_Locked, false);
    setActive(State_Gold, false);
    setActive(State_Stone, false);
    setActive(State_Select, false);

    pw::ProfileStore& store = pw::profileStore();
    const std::string owned = keys::clothOwned(type, cid);
    if (store.hasKey(owned) && store.getInt(owned, 0) != 0) {
        state = 2;
    } else {
        if (!store.hasKey(owned)) store.setInt(owned, 0);
        // The level is tested before the way of buying, so a piece without a price also stays
        // locked until its level is reached.
        if (catLevel() < cur_cloth.UnLocked) {
            setActive(State_Locked, true);
            setText(Locked_Text, "LV." + std::to_string(cur_cloth.UnLocked));
            state = 0;
        } else if (cur_cloth.BuyType == 2) {
            setActive(State_Stone, true);
            setText(Stone_Text, std::to_string(cur_cloth.Coin));
            state = 1;
        } else if (cur_cloth.BuyType == 1) {
            setActive(State_Gold, true);
            setText(Gold_Text, std::to_string(cur_cloth.Gold));
            state = 1;
        } else {
            // Any other BuyType means no price: the piece is saved as owned as soon as it is shown
            // at a sufficient level.
            store.setInt(owned, 1);
            state = 2;
        }
    }
    // Guards the prefix table below against a type outside the five slots.
    if (type < 1 || type > kSlots) return;
    if (Icon) Icon->sprite = kIconPrefix[type - 1] + std::to_string(cid);
    // The store keeps the worn piece counted from 0, and pieces count from 1: a saved 2 marks
    // piece 3. With nothing worn, -1 + 1 = 0 matches no piece. This test comes last so that worn
    // replaces owned.
    if (cid == store.getInt(keys::clothOn(type), -1) + 1) {
        setActive(State_Select, true);
        state = 3;
    }
}

// Changes the dressing model only; the cats of the house follow when CloseFittingRoom calls
// PutOnCloth.
void ClothItem::dress(int index) {
    dressSlot(Cat_Fit, type, index);
}

// One tap moves the piece a single step according to its state: ask to unlock, buy, put on or take
// off. Buying does not also dress the cat; that takes a second tap.
void ClothItem::GetCloth() {
    GameRoot* root = houseRoot(world());
    if (!root) return;
    pw::ProfileStore& store = pw::profileStore();
    // Refreshes the whole room and not just this tile, because the piece worn before in the slot
    // must lose its mark. It reads the store, so it has to run after the new choice is written.
    auto sync = [this] {
        if (pw::GameObject* panel = world().find("Canvas/Fitting Room"))
            if (auto* room = panel->getComponent<FittingRoom>()) room->SyncCloth();
    };
    switch (state) {
        case 0:
            // Only hands over the price, the piece and its slot; this branch itself takes no gems
            // and leaves the state alone. The price is worked out at the tap, from the level the
            // cat has now.
            root->BuyUnLockGoods(unlockPrice(cur_cloth, catLevel()), id, type);
            break;
        case 1: {
            if (cur_cloth.BuyType == 1) {
                const int gold = store.getInt(keys::CoinGolds, 0);
                // The balance is read at the tap. Too little gold leaves through GoldLess before
                // anything is written, while an exact match is enough to buy.
                if (gold < cur_cloth.Gold) return root->GoldLess();
                store.setInt(keys::CoinGolds, gold - cur_cloth.Gold);
            } else if (cur_cloth.BuyType == 2) {
                const int gems = store.getInt(keys::CoinMoney, 0);
                if (gems < cur_cloth.Coin) return root->StoneLess();
                store.setInt(keys::CoinMoney, gems - cur_cloth.Coin);
            } else {
                // ShowItem gives state 1 only to pieces sold for gold or gems, so this merely
                // keeps an odd record from being handed out unpaid.
                return;
            }
            store.setInt(keys::clothOwned(type, id), 1);
            root->SyncCoins();
            // Reads the ownership just saved, so the price badge goes and the piece becomes owned,
            // ready to be put on.
            ShowItem(cur_cloth, id);
            break;
        }
        case 2:
            dress(id - 1);
            // One saved value per slot means that a new piece replaces the old one without a
            // separate step to take it off.
            store.setInt(keys::clothOn(type), id - 1);
            sync();
            break;
        case 3:
            // Taking a piece off uses two different marks: 20 for the model and -1 for the store.
            dress(kNothingWorn);
            store.setInt(keys::clothOn(type), -1);
            sync();
            break;
        default:
            break;
    }
}

// ---- the room

void FittingRoom::Init() {
    inited_ = true;
    MainGame = world().find("MainGame");
    _UIRoot = world().find("Canvas");
    _gameroot = houseRoot(world());
    catcontro = _gameroot ? _gameroot->cat() : nullptr;
    fitting_foom = &gameObject();
    // Without this link a tab ignores its taps, since ShowFitItem returns when fitroom is null.
    for (pw::GameObject* tab : FitItems)
        if (auto* item = tab ? tab->getComponent<FitItem>() : nullptr) item->fitroom = this;
}

// Returns null for a type outside 1 to 5. Loops that stay within kSlots may dereference the result
// directly; GotClothes takes the type from the data and must test it.
std::vector<ClothesInfo>* FittingRoom::slotRecords(int type) {
    switch (type) {
        case 1:
            return &cat_shirt;
        case 2:
            return &cat_hat;
        case 3:
            return &cat_necklace;
        case 4:
            return &cat_glass;
        case 5:
            return &cat_shoe;
        default:
            return nullptr;
    }
}

std::vector<pw::GameObject*>* FittingRoom::slotObjects(int type) {
    switch (type) {
        case 1:
            return &all_shirt;
        case 2:
            return &all_hat;
        case 3:
            return &all_necklace;
        case 4:
            return &all_glass;
        case 5:
            return &all_shoe;
        default:
            return nullptr;
    }
}

// Sorts the clothes table into the five slot lists in key order. A record's place in its list
// becomes the piece number under which ownership and wear are saved, so inserting or reordering
// records changes which pieces existing saves refer to. It appends without clearing, so a second
// run would duplicate each piece.
void FittingRoom::GotClothes() {
    for (int key = 1; key <= Res::ClothesInfos.Count(); ++key) {
        const ClothesInfo* cloth = Res::ClothesInfos.find(key);
        if (auto* list = cloth ? slotRecords(cloth->Type) : nullptr) list->push_back(*cloth);
    }
}

void FittingRoom::ShowClothes() {
    for (int type = 1; type <= kSlots; ++type) {
        pw::GameObject* content = ClothMove ? ClothMove->find(kListNodes[type - 1]) : nullptr;
        // A missing list costs only its own slot; the others are still built.
        if (!content) {
            PW_WARN_AT(owner(), "the fitting room has no list \"%s\"", kListNodes[type - 1]);
            continue;
        }
        const std::vector<ClothesInfo>& records = *slotRecords(type);
        for (std::size_t i = 0; i < records.size(); ++i) {
            pw::GameObject* piece = world().instantiate("FitRoom/Cloth", content);
            if (!piece) continue;
            piece->transform().setLocalScale({1, 1, 1});
            piece->transform().setLocalPosition({0, 0, 0});
            piece->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
            // The piece number is the list index plus 1, the same rule SyncCloth uses, so a tile
            // keeps its number across refreshes.
            if (auto* item = piece->getComponent<ClothItem>())
                item->ShowItem(records[i], static_cast<int>(i) + 1);
            slotObjects(type)->push_back(piece);
        }
    }
}

// Runs ShowItem again on the existing tiles, without creating any, to pick up purchases, levels
// and worn marks from the store.
void FittingRoom::SyncCloth() {
    for (int type = 1; type <= kSlots; ++type) {
        const std::vector<ClothesInfo>& records = *slotRecords(type);
        const std::vector<pw::GameObject*>& objects = *slotObjects(type);
        for (std::size_t i = 0; i < objects.size() && i < records.size(); ++i)
            if (auto* item = objects[i] ? objects[i]->getComponent<ClothItem>() : nullptr)
                item->ShowItem(records[i], static_cast<int>(i) + 1);
    }
}

// Shows one slot: all tabs and lists are switched off first, then the chosen ones on, so it works
// whatever was open before. Tabs and lists are both indexed by type - 1, and a short array or a
// null entry is skipped.
void FittingRoom::SelectType(int typeid_) {
    if (typeid_ < 1 || typeid_ > kSlots) return;
    for (pw::GameObject* tab : FitItems)
        if (auto* item = tab ? tab->getComponent<FitItem>() : nullptr) item->SelectNo();
    for (pw::GameObject* list : Clothes) setActive(list, false);
    if (auto* item = FitItems.size() >= static_cast<std::size_t>(typeid_) && FitItems[typeid_ - 1]
                         ? FitItems[typeid_ - 1]->getComponent<FitItem>()
                         : nullptr)
        item->SelectYes();
    if (Clothes.size() >= static_cast<std::size_t>(typeid_) && Clothes[typeid_ - 1]) {
        pw::GameObject* list = Clothes[typeid_ - 1];
        list->setActive(true);
        if (auto* scroll = list->getComponent<pw::ScrollRect>()) scroll->setVerticalNormalizedPosition(1.0f);
    }
    if (ClothMove) {
        glm::vec3 p = ClothMove->transform().localPosition();
        // Lifts the lists to the start of their slide; update brings them down from here.
        p.y = 2000.0f;
        ClothMove->transform().setLocalPosition(p);
    }
}

void FittingRoom::update() {
    if (!ClothMove) return;
    glm::vec3 p = ClothMove->transform().localPosition();
    if (p.y <= 0.0f) return;
    // At 2000 units a second the slide from 2000 takes about one second at any frame rate. It
    // stops at the first position at or below zero.
    p.y -= 2000.0f * static_cast<float>(world().time().deltaTime);
    ClothMove->transform().setLocalPosition(p);
}

void FitStage::update() {
    pw::GameObject* panel = world().find("Canvas/Fitting Room");
    // The normal case on each frame: the panel is still visible and there is nothing to do.
    if (panel && panel->activeInHierarchy()) return;
    PW_INFO_AT(owner(), "the fitting room's panel was closed from outside; the room closes");
    // Closing through the room also brings back the house and frees the cat. Without a room to
    // ask, only the stage itself is hidden.
    if (auto* room = panel ? panel->getComponent<FittingRoom>() : nullptr)
        room->CloseFittingRoom();
    else
        gameObject().setActive(false);
}

void FittingRoom::ShowFittingRoom() {
    // Must come before the cat is tested, because Init is what finds it.
    if (!inited_) Init();
    // A busy cat keeps the room shut (the panel switch would refuse it anyway).
    if (catcontro && catcontro->CatStateAnima != catstate::Free) return;
    // The first opening loads the records and builds the tiles; later ones only refresh them,
    // since both build steps append to their lists.
    if (cat_shirt.empty() && cat_glass.empty()) {
        GotClothes();
        ShowClothes();
    } else {
        SyncCloth();
    }
    pw::ProfileStore& store = pw::profileStore();
    // The saved flag makes this a one-time step: the first opening hides the node, and later ones
    // leave it alone.
    if (!store.hasKey(keys::YiguiSeen)) {
        setActive(MainGame ? MainGame->find("AllGameObject/sleep_room/woshi/woshi_yigui01/yiguitt") : nullptr,
                  false);
        store.setInt(keys::YiguiSeen, 1);
    }
    if (_gameroot) {
        _gameroot->ManagerUI(panel::FittingRoom);
        // The dressing stage fills the screen; the main view would sit over it.
        if (!_gameroot->UI_Interface.empty()) setActive(_gameroot->UI_Interface[panel::MainUI], false);
    }
    setActive(MainGame ? MainGame->find("AllGameObject") : nullptr, false);
    pw::GameObject* fit = MainGame ? MainGame->find("Fit") : nullptr;
    setActive(fit, true);
    if (pw::GameObject* model = fit ? fit->find("FitCat") : nullptr)
        if (auto* p = model->getComponent<playball>()) p->OnLoadCloth();
    // Called directly and not through the tab, whose ShowFitItem would ignore the request if the
    // first tab was still recorded from the last visit, and would otherwise play a click.
    SelectType(1);
    FitItemId = 1;
    // Marks the cat busy until CloseFittingRoom sets it free, so another call to open the room
    // returns at the check above. It is set after the panel switch, which a busy cat would block.
    if (catcontro) catcontro->CatStateAnima = catstate::OneOff;
}

void FittingRoom::CloseFittingRoom() {
    // FitStage can close a room that was never opened through ShowFittingRoom, so the lookups may
    // still be due.
    if (!inited_) Init();
    if (_gameroot) _gameroot->ManagerUI(panel::MainUI);
    setActive(MainGame ? MainGame->find("AllGameObject") : nullptr, true);
    setActive(MainGame ? MainGame->find("Fit") : nullptr, false);
    if (catcontro) {
        catcontro->PutOnCloth();
        // Opening the room requires a free cat, so leaving this out would keep the room shut after
        // the first visit.
        catcontro->CatStateAnima = catstate::Free;
    }
    if (_gameroot) _gameroot->showBanner();
}

}  // namespace pawhouse
