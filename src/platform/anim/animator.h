#pragma once
// Plays the states of an animation document on the object it sits on: keyframe
// tracks on child transforms and renderer colours, cross-fades, parameters and
// transitions, and events that call methods by name on the components of this
// object. It advances in the world's Animation phase (after delayed calls) and
// only while its object is active in the hierarchy and it is enabled: a hidden
// model moves nothing and fires no events.
//
//   auto* a = cat->getComponent<pw::Animator>();    // controller="anim/cat"
//   a->play("wanteat");
//   if (a->isTag("idle")) ...
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/anim/animation_document.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace pw {

class AnimatorSystem;
class MeshRenderer;

class Animator : public Component {
    PW_COMPONENT(Animator)
public:
    Animator() = default;
    ~Animator() override;

    // The document's name: "anim/cat" reads assets/anim/cat.xml.
    const std::string& controller() const { return controller_; }
    void setController(const std::string& name);
    // The same after checking that the document loads and fits this model; false
    // with the reason ("FILE:LINE: what") otherwise, and then nothing changes.
    bool useController(const std::string& name, std::string& error);
    // "" when every track of the document finds its object (and colour tracks a
    // MeshRenderer) below model; else the first that does not, with file and line.
    static std::string checkModel(const anim::Document& doc, const GameObject& model);
    // Multiplies every state's own speed.
    float speed = 1.0f;

    // Switches to a state at once; a state already playing goes on undisturbed.
    void play(std::string_view state);
    // Switches to a state at a normalized time (0 = its start), restarting it if it plays.
    void play(std::string_view state, float normalizedTime);
    // Blends from the pose on show to the state over the given seconds; the state
    // starts from its beginning and is the current one at once.
    void crossFade(std::string_view state, float seconds);
    // Plays the state from its start and applies its first pose now.
    void playFromStartNow(std::string_view state);

    void setInteger(std::string_view param, int value);
    void setFloat(std::string_view param, float value);
    void setBool(std::string_view param, bool value);
    void setTrigger(std::string_view param);
    void resetTrigger(std::string_view param);
    int getInteger(std::string_view param) const;
    float getFloat(std::string_view param) const;
    bool getBool(std::string_view param) const;

    // The current state ("" before a document is bound).
    const std::string& currentStateName() const;
    const std::string& currentStateTag() const;
    bool isName(std::string_view state) const;
    bool isTag(std::string_view tag) const;
    // Time in the current state over its length: 0.5 halfway through the first
    // pass, 2.25 a quarter into the third pass of a loop; a held state stops at 1.
    float normalizedTime() const;
    bool isFading() const { return fadeDuration_ > 0; }
    bool hasState(std::string_view state) const;

    // The same, by name for the reflection table (automation, buttons, events).
    void playState(const std::string& state) { play(state); }
    void playStateFromStartNow(const std::string& state) { playFromStartNow(state); }
    void setTriggerNamed(const std::string& param) { setTrigger(param); }
    void resetTriggerNamed(const std::string& param) { resetTrigger(param); }

    // Loads and binds the document now if that has not happened yet; false (with
    // the error logged) when it cannot. Playing and querying bind on demand too.
    bool bind();
    bool bound() const { return doc_ != nullptr; }
    // Why the last bind failed ("" when bound or not tried): "FILE:LINE: what".
    const std::string& bindError() const { return bindError_; }
    const anim::Document* document() const { return doc_.get(); }

    // Moves time on by seconds (the system calls this once per frame).
    void advance(float seconds);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    struct Binding {
        Handle<GameObject> object;
        MeshRenderer* renderer = nullptr;  // colour channels; valid while object lives
        Handle<Component> rendererHandle;
        anim::Property property = anim::Property::LocalPosition;
        glm::vec4 rest{0.0f};      // the value before any state drove it
        glm::vec4 shown{0.0f};     // the value last written
        glm::vec4 fadeFrom{0.0f};  // the value on show when the fade began
        glm::vec4 target{0.0f};    // this frame's value of the state, before blending
        unsigned keyHint = 0;      // where its track found its key last frame
        bool written = false;
    };

    const anim::State* current() const;
    void enter(int state, float seconds, float fade);
    bool ensureBound() const;
    bool findStateOrLog(std::string_view state, int& index) const;
    int findParamOrLog(std::string_view param, anim::ParamKind expect) const;
    // Runs the events with times in the window; false when one of them changed
    // this animator's state or stopped it.
    bool fireEvents(float from, float to, bool includeFrom);
    bool checkTransitions(bool wrapped);
    bool conditionsHold(const anim::Transition& t, bool wrapped) const;
    void applyPose();
    void write(Binding& b, const glm::vec4& value);

    std::string controller_;
    std::shared_ptr<const anim::Document> doc_;
    bool bindFailed_ = false;
    std::string bindError_;
    std::vector<Binding> bindings_;
    std::vector<float> params_;

    int state_ = -1;
    float time_ = 0;     // seconds into the current pass
    int passes_ = 0;     // completed passes of a looping state
    bool fresh_ = true;  // the current pass has not advanced yet: events at its start time are due
    float fadeElapsed_ = 0;
    float fadeDuration_ = 0;
    unsigned generation_ = 0;  // bumped on every state change

    AnimatorSystem* system_ = nullptr;
};

}  // namespace pw
