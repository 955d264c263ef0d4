// --gallery DIR: the whole look of the house in one folder, so it can be
// reviewed in a minute. Every room and the bathtub from their fixed views
// ("room_*.png"), the cat's close-up on its walk to the camera in each room
// ("room_<n>_closeup.png") and in the play room while it plays
// ("room_4_toy_<toy>.png"), asleep in its bed ("room_2_asleep.png"), a meal of every food in the kitchen
// ("meal_<item>*.png"), every panel of the main view opened over the living room
// ("panel_<id>.png"), and the cat in each state of its animator seen from the
// front ("cat_<state>.png"), plus a turn round it idle ("cat_idle_side.png",
// "cat_idle_back.png"). A cat of the pictures' own, in memory: the player's
// progress is never touched.
#include <cmath>
#include <filesystem>
#include <string>

#include "app/window_runner.h"
#include "cat/cat_controller.h"
#include "cat/feeding_food_item.h"
#include "core/game_root.h"
#include "data/res.h"
#include "data/saved_keys.h"
#include "economy/show_effect.h"
#include "frontend/photo_share.h"
#include "platform/anim/animation_document.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/reflect/reflect.h"
#include "platform/render/capture.h"
#include "platform/render/image.h"
#include "platform/render/sprite_library.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pawhouse::app {

namespace {

constexpr double kFrame = 1.0 / 60.0;

void steps(pw::World& world, int frames) {
    for (int i = 0; i < frames; ++i) world.step(kFrame);
}

// A state's name as a file name: letters, digits and '_' only.
std::string fileName(const std::string& state) {
    std::string out;
    for (char c : state) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}

struct Writer {
    std::filesystem::path dir;
    glm::ivec2 size;
    int failures = 0;

    void frame(pw::World& world, const std::string& name) {
        const std::string file = (dir / name).string();
        std::string error;
        if (!pw::render::captureScreenshot(world, file, size, error)) {
            PW_ERROR("gallery: %s failed: %s", file.c_str(), error.c_str());
            ++failures;
        }
    }
    void camera(pw::Camera& camera, const std::string& name, glm::ivec2 shot) {
        const std::string file = (dir / name).string();
        std::string error;
        pw::render::Image image;
        if (!pw::render::captureCameraImage(camera, {0, 0, shot.x, shot.y}, image, error) ||
            !pw::render::writeFile(file, pw::render::encodePng(image), error)) {
            PW_ERROR("gallery: %s failed: %s", file.c_str(), error.c_str());
            ++failures;
        }
    }
};

// A meal of each food, served from its tile of the food bar as a tap would:
// the dish or the filled bowl a second after serving. The first bowl food is
// also shot while it falls, and the first of each kind while the cat eats it.
void shootMeals(pw::World& world, Writer& out) {
    pw::GameObject* data = world.find("GameData");
    auto* root = data ? data->getComponent<GameRoot>() : nullptr;
    auto* cat = data ? data->getComponent<CatController>() : nullptr;
    if (!root || !cat) return;
    for (const auto& [id, food] : Res::FoodInfos) pw::profileStore().setInt(keys::item(food.ItemId), 1);
    // The play room's picture left its close-up open; the game closes it on the way out.
    if (pw::GameObject* inset = world.find("MainGame/AllGameObject/CarCamera")) inset->setActive(false);
    root->GoToEatingRoom();
    steps(world, 30);
    pw::GameObject* content = world.find("Canvas/toolbar/foods/Viewport/Content");
    if (!content) return;
    bool fallShot = false, eatShot[2] = {false, false};
    for (std::size_t i = 0; i < content->childCount(); ++i) {
        auto* tile = content->child(i)->getComponent<FoodItem>();
        if (!tile || tile->isadd) continue;
        const int item = tile->cur_food.ItemId;
        const bool bowl = FoodItem::bowlPicture(item) >= 0;
        const std::string name = "meal_" + std::to_string(item);
        // Hungry enough for any food and far from a new level, so nothing else opens;
        // no walk to the camera starts behind the meal.
        root->setEat(10);
        root->setExp(0);
        root->frameCount = 0;
        tile->SelectFood();
        int frames = 0;
        if (bowl && !fallShot) {
            steps(world, 18);
            out.frame(world, name + "_falling.png");
            fallShot = true;
            frames = 18;
        }
        steps(world, 72 - frames);
        out.frame(world, name + ".png");
        if (!eatShot[bowl]) {
            // Serving holds the step at 10 for its three seconds; eating sets it
            // to 1 and then back to 10.
            for (int f = 0; f < 60 * 8 && cat->CatAnimaStep != 0; ++f) steps(world, 1);
            for (int f = 0; f < 60 * 8 && cat->CatAnimaStep == 0; ++f) steps(world, 1);
            steps(world, 120);
            out.frame(world, name + "_eating.png");
            eatShot[bowl] = true;
        }
        for (int f = 0; f < 60 * 20 && cat->CatStateAnima != 0; ++f) steps(world, 1);
    }
    root->GoToLivingRoom();
    steps(world, 30);
}

// The play room's close-up while the cat plays: a toy played by a model of its
// own, and the colour-ball and swing rides; each played from its start as a
// tile would, shot once under way, and waited out.
void shootPlayCloseups(pw::World& world, Writer& out) {
    pw::GameObject* data = world.find("GameData");
    auto* root = data ? data->getComponent<GameRoot>() : nullptr;
    auto* cat = data ? data->getComponent<CatController>() : nullptr;
    if (!root || !cat) return;
    // The meals finished a daily task: its panel would open over the pictures.
    root->FinishTaskShow = 0;
    root->WaitGoToPlayRoom();
    steps(world, 30);
    for (int toy : {2, 7, 9}) {
        if (cat->CatStateAnima != catstate::Free) break;
        root->FinishTaskShow = 0;
        cat->testplaytoy(toy);
        steps(world, 60 * 5);
        out.frame(world, "room_4_toy_" + std::to_string(toy) + ".png");
        // The swing goes on until the floor is tapped.
        if (toy == 9) pw::reflect::call(*root, "EndSwingBtn");
        for (int f = 0; f < 60 * 40 && cat->CatStateAnima != catstate::Free; ++f) steps(world, 1);
        steps(world, 30);
    }
    root->PlayEndToLive();
    steps(world, 30);
}

// The photo panel's picture and labels as a photo fills them, from the main camera.
void framePhoto(pw::World& world, pw::GameObject& data) {
    auto* photo = data.getComponent<PhotoShare>();
    auto* root = data.getComponent<GameRoot>();
    if (!photo || !photo->maincamera || !root) return;
    pw::render::Image image;
    std::string error;
    const glm::ivec2 screen = world.screenSize;
    if (!pw::render::captureCameraImage(*photo->maincamera, {0, 0, screen.x, screen.y}, image, error)) return;
    pw::render::sprites().setImage(PhotoShare::kPhotoSprite, std::move(image));
    if (photo->showphoto) photo->showphoto->sprite = PhotoShare::kPhotoSprite;
    if (pw::GameObject* label = photo->PhotoUI ? photo->PhotoUI->find("facebook/Text") : nullptr)
        if (auto* text = label->getComponent<pw::Text>())
            text->text = root->IsChinese ? "关注我们" : "Follow us";
}

// Panels 1..12 of the main view, each opened as its button would and closed
// again through the main view.
void shootPanels(pw::World& world, Writer& out) {
    pw::GameObject* data = world.find("GameData");
    pw::Component* root = data ? data->getComponent("GameRoot") : nullptr;
    if (!root) return;
    // The cat's close-up in its corner, as the walk to the camera shows it in
    // each room it happens in: the walk played as an idle cat starts it, shot
    // once the cat has come up.
    auto* cat = data->getComponent<CatController>();
    auto* game = data->getComponent<GameRoot>();
    pw::GameObject* model = world.find("MainGame/AllGameObject/Cat");
    auto* walk = model ? model->getComponent<pw::Animator>() : nullptr;
    // The meals finished a daily task: its panel would open over the next pictures.
    if (game) game->FinishTaskShow = 0;
    for (auto [enter, file] : {std::pair{"GoToEatingRoom", "room_1_closeup.png"},
                               {"GoToSleepRoom", "room_2_closeup.png"},
                               {"GoToWcRoom", "room_3_closeup.png"},
                               {"GoToLivingRoom", "room_0_closeup.png"}}) {
        pw::reflect::call(*root, enter);
        steps(world, 30);
        if (!cat || !walk || !game || cat->CatStateAnima != catstate::Free) continue;
        game->frameCount = 0;
        cat->CatStateAnima = catstate::OneOff;
        walk->play("GoToCamera");
        steps(world, 60 * 3);
        out.frame(world, file);
        for (int f = 0; f < 60 * 10 && cat->CatStateAnima != catstate::Free; ++f) steps(world, 1);
        // The close-up closes four seconds after the cat is back: before the next room's walk.
        steps(world, 60 * 5);
        game->frameCount = 0;
        // In the bedroom the cat also goes to bed, as a tap on the lamp sends it, and wakes again.
        if (std::string(enter) == "GoToSleepRoom" && cat->CatStateAnima == catstate::Free) {
            cat->CatStateAnima = catstate::RoomAction;
            cat->CatAnimaStep = 0;
            steps(world, 60 * 6);
            out.frame(world, "room_2_asleep.png");
            cat->WakeUp();
            for (int f = 0; f < 60 * 15 && cat->CatStateAnima != catstate::Free; ++f) steps(world, 1);
            game->frameCount = 0;
        }
    }
    // Panels with a button of their own open through it: it fills the panel
    // and puts its words in the player's language. Not the photo's: taking one
    // would save it in the player's album.
    auto open = [&](int id) {
        const char* opener = id == 5    ? "ShowTaskBtn"
                             : id == 6  ? "OpenSetting"
                             : id == 11 ? "ShowSignReward"
                                        : nullptr;
        if (opener)
            pw::reflect::call(*root, opener);
        else
            pw::reflect::call(*root, "ManagerUI", pw::Value::integer(id));
    };
    // The jigsaw deals its pieces when opened from the mini-game chooser, and
    // shows the house again only through its own close.
    pw::Component* jigsaw = data->getComponent("JigsawManager");
    for (int id = 1; id <= 12; ++id) {
        // The magic hat, the shop and the fitting room have their own pictures,
        // opened as their buttons open them (the shop's tiles are filled by its tabs).
        if (id == 4 || id == 7 || id == 9) continue;
        const bool puzzle = id == 2 && jigsaw;
        // The photo panel shows a picture of the house, as just taken, without
        // saving one into the player's album.
        if (id == 8) framePhoto(world, *data);
        if (puzzle)
            pw::reflect::call(*jigsaw, "ShowJigsaw");
        else
            open(id);
        steps(world, 20);
        out.frame(world, "panel_" + std::to_string(id) + ".png");
        if (puzzle) pw::reflect::call(*jigsaw, "CloseJigsaw");
        // The living room has no toolbar: it would stay beside the next panels.
        if (id == 1)
            if (pw::GameObject* toolbar = world.find("Canvas/toolbar")) toolbar->setActive(false);
        pw::reflect::call(*root, "ManagerUI", pw::Value::integer(0));
        steps(world, 2);
    }
    // The shop through its own buttons, which fill the tiles and pick the tab.
    for (auto [method, file] : {std::pair{"GoToFoodShop", "panel_7_food.png"},
                                {"GoToGoldShop", "panel_7_gold.png"},
                                {"GoToToyShop", "panel_7_toy.png"}}) {
        pw::reflect::call(*root, method);
        steps(world, 20);
        out.frame(world, file);
        // The food shop's second page holds the gem-priced dishes.
        if (std::string(method) == "GoToFoodShop") {
            pw::reflect::call(*root, "ShopFoodRight");
            steps(world, 20);
            out.frame(world, "panel_7_food_2.png");
        }
        pw::reflect::call(*root, "Close_Magic");
        steps(world, 2);
    }
}

// The magic hat and the fitting room opened by their own openers: the hat lays
// out its boxes, the fitting room shows its dressing stage.
void shootHatAndWardrobe(pw::World& world, Writer& out) {
    pw::GameObject* data = world.find("GameData");
    pw::Component* root = data ? data->getComponent("GameRoot") : nullptr;
    if (!root) return;
    if (auto* game = data->getComponent<GameRoot>()) game->frameCount = 0;
    pw::reflect::call(*root, "Show_Magic");
    steps(world, 150);
    out.frame(world, "panel_magic_hat.png");
    pw::reflect::call(*root, "CloseSignReward");
    steps(world, 2);
    pw::GameObject* fitting = world.find("Canvas/Fitting Room");
    if (pw::Component* room = fitting ? fitting->getComponent("FittingRoom") : nullptr) {
        pw::reflect::call(*room, "ShowFittingRoom");
        steps(world, 90);
        out.frame(world, "panel_fitting_room.png");
        pw::reflect::call(*room, "CloseFittingRoom");
        steps(world, 2);
    }
}

// The reward window in its three looks: a new level, gold, an item.
void shootRewardWindows(pw::World& world, Writer& out) {
    pw::GameObject* data = world.find("GameData");
    auto* effect = data ? data->getComponent<ShowEffect>() : nullptr;
    if (!effect) return;
    // Nobody touches the game meanwhile: the idle cat would set off on its walk
    // to the camera behind the windows.
    if (auto* game = data->getComponent<GameRoot>()) game->frameCount = 0;
    struct Window {
        const char* file;
        int type, itemid, count, level;
    };
    // Level 2 unlocks two items, level 22 one, level 5 none.
    for (const Window& w :
         {Window{"window_levelup.png", 0, 0, 0, 2}, Window{"window_levelup_one.png", 0, 0, 0, 22},
          Window{"window_levelup_none.png", 0, 0, 0, 5}, Window{"window_gold.png", 1, 1, 50, 1},
          Window{"window_item.png", 1, 10, 2, 1}}) {
        pw::profileStore().setInt(keys::PropertyLevel, w.level);
        effect->ShowEffects(w.type, w.itemid, w.count, 0);
        steps(world, 30);
        out.frame(world, w.file);
        effect->CloseEffect();
        steps(world, 30);
    }
    pw::profileStore().setInt(keys::PropertyLevel, 1);

    // The hint windows over the house, each opened and closed as the game does.
    auto* root = data->getComponent<GameRoot>();
    if (!root) return;
    auto shoot = [&](const char* file, auto open, auto close) {
        open();
        steps(world, 20);
        out.frame(world, file);
        close();
        steps(world, 20);
    };
    shoot(
        "window_unlock.png", [&] { root->BuyUnLockGoods(15, 16, 0); }, [&] { root->CloseBuyUnLockGoods(); });
    shoot(
        "window_hint_text.png", [&] { root->PlayVideoLess(); },
        [&] {
            if (pw::GameObject* hint = world.find("Canvas/TextHint")) hint->setActive(false);
        });
    const int sleep = root->getSleep();
    shoot(
        "window_hint_tired.png",
        [&] {
            root->setSleep(10);
            root->GoToPlayRoom();
        },
        [&] {
            root->CloseHint();
            root->setSleep(sleep);
        });
    shoot(
        "window_rate.png", [&] { root->ShowRate(); }, [&] { root->CloseRate(); });
}

// The cat's animator driven state by state, shot from a camera of the
// gallery's own placed in front of the living-room cat.
void shootCat(pw::World& world, Writer& out) {
    pw::GameObject* cat = world.find("MainGame/AllGameObject/cat/Cat");
    if (!cat) cat = world.find("MainGame/AllGameObject/Cat");
    pw::Animator* animator = cat ? cat->getComponent<pw::Animator>() : nullptr;
    if (!animator || !animator->bind()) {
        PW_ERROR("gallery: the cat's animator cannot be found");
        ++out.failures;
        return;
    }
    // The cat is still in the pictures: nothing of the house moves it meanwhile.
    if (pw::GameObject* data = world.find("GameData")) data->setActive(false);

    pw::GameObject* rig = world.createObject("GalleryCamera");
    auto* camera = rig->addComponent<pw::Camera>();
    camera->fieldOfView = 24.0f;
    camera->nearClip = 0.05f;
    camera->depth = 10.0f;
    camera->backgroundColor = {0.95f, 0.89f, 0.81f, 1.0f};
    const glm::ivec2 shot{720, 720};
    // The cat faces -z: the front view looks from there, at the body wherever
    // the state has carried it.
    pw::GameObject* body = cat->findDescendant("body");
    auto look = [&](glm::vec3 from, float lift = 0.08f) {
        const glm::vec3 centre =
            (body ? body->transform().position() : cat->transform().position()) + glm::vec3(0, lift, 0);
        rig->transform().setPosition(centre + from);
        rig->transform().lookAt(centre);
    };

    // Earlier pictures leave the level-up light, a bubble or the flies on: each
    // state is shot with only what belongs to it, a want with its own bubble.
    pw::GameObject* bubble = cat->findDescendant("catwant");
    auto clear = [&] {
        for (const char* name : {"catwant", "cangying", "shengjijiemian"})
            if (pw::GameObject* fx = cat->findDescendant(name)) fx->setActive(false);
    };
    auto wantBubble = [&](const std::string& state) -> bool {
        static const std::pair<const char*, const char*> kIcons[] = {{"wantplay", "state0"},
                                                                     {"wanteat", "state1"},
                                                                     {"wantwc", "state2"},
                                                                     {"wantbatch", "state3"},
                                                                     {"wantsleep", "state4"}};
        if (!bubble) return false;
        for (const auto& [want, icon] : kIcons) {
            if (state != want) continue;
            bubble->setActive(true);
            for (const auto& child : bubble->children()) child->setActive(child->name() == icon);
            return true;
        }
        return false;
    };

    const pw::anim::Document* doc = animator->document();
    for (const pw::anim::State& state : doc->states) {
        clear();
        const bool wants = wantBubble(state.name);
        animator->play(state.name, 0.0f);
        // Half-way into the state, or a second into a long one: the pose it is known by.
        animator->advance(std::min(1.0f, 0.5f * std::max(state.length, 0.05f)));
        // A want is shot a step back, its bubble above the head in the picture.
        if (wants)
            look({0.55f, 0.45f, -3.3f}, 0.32f);
        else
            look({0.4f, 0.35f, -2.4f});
        out.camera(*camera, "cat_" + fileName(state.name) + ".png", shot);
    }
    // The turn: the cat turned on the spot in front of the same camera.
    clear();
    animator->play("idle0", 0.0f);
    animator->advance(0.2f);
    const glm::vec3 facing = cat->transform().localEulerAngles();
    for (auto [name, turn] : {std::pair{"three_quarter", 40.0f}, {"side", 90.0f}, {"back", 180.0f}}) {
        cat->transform().setLocalEulerAngles(facing + glm::vec3(0, turn, 0));
        // A step back: seen from the side the cat is longer than it is wide.
        look({0.4f, 0.35f, -3.0f});
        out.camera(*camera, std::string("cat_idle_") + name + ".png", shot);
    }
    cat->transform().setLocalEulerAngles(facing);

    // Muddy: its own colours with the spots, and the flies round it.
    pw::GameObject* data = world.find("GameData");
    if (auto* controller = data ? data->getComponent<CatController>() : nullptr) {
        controller->CatDirty();
        if (pw::GameObject* flies = cat->findDescendant("cangying")) {
            flies->setActive(true);
            if (auto* a = flies->getComponent<pw::Animator>()) {
                a->playFromStartNow("fly");
                a->advance(0.3f);
            }
        }
        look({0.5f, 0.4f, -2.8f}, 0.18f);
        out.camera(*camera, "cat_dirty.png", shot);
        controller->CatClear();
        clear();
    }

    // The other cat models of the house, each in the pose it is shown in, so
    // they can be checked against the main cat (the ball ride's cat is inside its ball).
    for (const char* path : {"ToyCats/boxcat", "ToyCats/carcat", "ToyCats/mousecat", "ToyCats/teasercat",
                             "ToyCats/yarnball", "PlayCat/Cat_Swing", "PlayCat/Cat_Slider", "Cat_Bathe"}) {
        pw::GameObject* model = world.find(std::string("MainGame/AllGameObject/") + path);
        pw::GameObject* modelBody = model ? model->findDescendant("body") : nullptr;
        if (!modelBody) continue;
        const bool was = model->activeSelf();
        model->setActive(true);
        steps(world, 2);
        const float size = model->transform().lossyScale().y / 2.3f;
        const glm::vec3 centre = modelBody->transform().position() + glm::vec3(0, 0.08f * size, 0);
        rig->transform().setPosition(centre + glm::vec3(0.4f, 0.35f, -2.6f) * size);
        rig->transform().lookAt(centre);
        const std::string name = path;
        out.camera(*camera, "model_" + fileName(name.substr(name.find('/') + 1)) + ".png", shot);
        model->setActive(was);
    }

    // Asleep, seen from above: curled up, not lying stretched.
    animator->play("sleep", 0.0f);
    animator->advance(1.0f);
    look({0.3f, 3.0f, -1.2f}, 0.0f);
    out.camera(*camera, "cat_sleep_above.png", shot);

    // The celebration of a new level round the cat, standing again.
    animator->play("idle0", 0.0f);
    animator->advance(0.2f);
    if (pw::GameObject* fx = cat->findDescendant("shengjijiemian")) {
        fx->setActive(true);
        if (auto* a = fx->getComponent<pw::Animator>()) a->advance(0.8f);
        look({0.4f, 0.5f, -2.8f});
        out.camera(*camera, "cat_levelup_effect.png", shot);
        fx->setActive(false);
    }
}

}  // namespace

int runGallery(const Options& options, pw::World& world) {
    Writer out{options.gallery,
               {options.width > 0 ? options.width : 1280, options.height > 0 ? options.height : 720}};
    std::error_code ec;
    std::filesystem::create_directories(out.dir, ec);
    if (ec) {
        PW_ERROR("cannot make the folder %s: %s", out.dir.c_str(), ec.message().c_str());
        return 1;
    }
    world.screenSize = out.size;
    int code = shootRooms(world, out.dir.string(), out.size, "room_");
    shootMeals(world, out);
    shootPlayCloseups(world, out);
    shootPanels(world, out);
    shootHatAndWardrobe(world, out);
    shootRewardWindows(world, out);
    shootCat(world, out);
    PW_INFO("gallery written to %s", out.dir.c_str());
    return code == 0 && out.failures == 0 ? 0 : 1;
}

}  // namespace pawhouse::app
