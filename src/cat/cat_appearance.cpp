// The look of every cat model: which of the three cats, clean or muddy, and
// the clothes. Skins are small material resources ("CatMaterial/Cat/Cat00")
// whose renderer colour goes onto the model's parts tagged "fur" (and "iris"
// for the eyes, "stripe" for the tabby markings).
#include <algorithm>
#include <array>
#include <string>

#include "cat/cat_controller.h"
#include "cat/playball.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"

namespace pawhouse {

namespace {
// The body skin of each cat (ids 0..2), clean and stained: the bath need
// sets one every few minutes, so the names are made once.
const std::string& furSkin(int cat, bool stained) {
    static const auto names = [] {
        std::array<std::array<std::string, 2>, 3> n;
        for (int c = 0; c < 3; ++c) {
            n[c][0] = "CatMaterial/Cat/Cat0" + std::to_string(c);
            n[c][1] = n[c][0] + "_stain";
        }
        return n;
    }();
    return names[static_cast<std::size_t>(std::clamp(cat, 0, 2))][stained ? 1 : 0];
}
}  // namespace

PW_REFLECT(CatController) {
    r.method("SelectCatShow", &CatController::SelectCatShow);
    r.method("CatDirty", &CatController::CatDirty);
    r.method("CatClear", &CatController::CatClear);
    r.method("PutOnCloth", &CatController::PutOnCloth);
}

glm::vec4 CatController::materialColor(const std::string& material) {
    for (const auto& [path, color] : materials_)
        if (path == material) return color;
    glm::vec4 color{1.0f};
    std::string error;
    pw::ContentSource* source = world().contentSource();
    std::unique_ptr<pw::GameObject> built =
        source ? source->buildResource(world(), material, error) : nullptr;
    if (auto* r = built ? built->getComponent<pw::MeshRenderer>() : nullptr)
        color = r->color;
    else
        PW_ERROR("cat skin %s cannot be read: %s", material.c_str(), error.c_str());
    materials_.emplace_back(material, color);
    return color;
}

void CatController::applySkin(pw::GameObject* model, const char* part, const std::string& material,
                              const char* tag) {
    if (!model) return;
    pw::GameObject* p = model->findDescendant(part);
    if (!p) return;
    const glm::vec4 color = materialColor(material);
    // One buffer for every call: a skin change allocates nothing.
    static std::vector<pw::MeshRenderer*> renderers;
    renderers.clear();
    p->getComponentsInChildren(renderers, true);
    for (pw::MeshRenderer* r : renderers)
        if (r->gameObject().tag == tag) r->color = color;
}

void CatController::SelectCatShow() {
    const std::string c = std::to_string(catId());
    for (pw::GameObject* model :
         {fitcat, box, bathecat, boxcat, carcat, mousecat, teasercat, yarnball, caiqiu, qiuqian, huaticat}) {
        applySkin(model, "body", "CatMaterial/Cat/Cat0" + c, "fur");
        applySkin(model, "shetou", "CatMaterial/Cat/Cat0" + c, "fur");
        applySkin(model, "eye_l", "CatMaterial/Cat/Eye0" + c, "iris");
        applySkin(model, "eye_r", "CatMaterial/Cat/Eye0" + c, "iris");
        applySkin(model, "body", "CatMaterial/Cat/Stripe0" + c, "stripe");
    }
    // The muddy look is read now, not on the first dirty bath hours into play.
    materialColor(furSkin(catId(), true));
    if (pw::GameObject* head = _GameRoot ? _GameRoot->find("MainUI/head/head") : nullptr)
        if (auto* image = head->getComponent<pw::Image>()) image->sprite = "State/headicon0" + c;
}

void CatController::CatDirty() {
    dirty_ = true;
    const std::string& skin = furSkin(catId(), true);
    for (pw::GameObject* model :
         {box, bathecat, boxcat, carcat, mousecat, teasercat, yarnball, caiqiu, qiuqian, huaticat, bengcat})
        applySkin(model, "body", skin, "fur");
    showMud(true);
}

void CatController::CatClear() {
    dirty_ = false;
    const std::string& skin = furSkin(catId(), false);
    for (pw::GameObject* model :
         {box, bathecat, boxcat, carcat, mousecat, teasercat, yarnball, caiqiu, qiuqian, huaticat, bengcat})
        applySkin(model, "body", skin, "fur");
    showMud(false);
}

// A muddy cat keeps its own colours; the spots of mud on its body show it.
void CatController::showMud(bool shown) {
    for (pw::GameObject* model :
         {box, bathecat, boxcat, carcat, mousecat, teasercat, yarnball, caiqiu, qiuqian, huaticat, bengcat})
        if (pw::GameObject* mud = model ? model->findDescendant("mud") : nullptr) mud->setActive(shown);
}

void CatController::skinModel(pw::GameObject* model, bool stained) {
    const std::string c = std::to_string(catId());
    applySkin(model, "body", "CatMaterial/Cat/Cat0" + c + (stained ? "_stain" : ""), "fur");
    applySkin(model, "shetou", "CatMaterial/Cat/Cat0" + c, "fur");
    applySkin(model, "eye_l", "CatMaterial/Cat/Eye0" + c, "iris");
    applySkin(model, "eye_r", "CatMaterial/Cat/Eye0" + c, "iris");
    applySkin(model, "body", "CatMaterial/Cat/Stripe0" + c, "stripe");
    if (pw::GameObject* mud = model ? model->findDescendant("mud") : nullptr) mud->setActive(stained);
}

void CatController::PutOnCloth() {
    for (pw::GameObject* model :
         {box, boxcat, carcat, mousecat, teasercat, yarnball, caiqiu, qiuqian, huaticat, bengcat})
        if (auto* p = model ? model->getComponent<playball>() : nullptr) p->OnLoadCloth();
}

}  // namespace pawhouse
