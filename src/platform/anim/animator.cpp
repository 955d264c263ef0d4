/*
 * Plays one state of an animation document at a time on a game object and the objects below it.
 * Binding happens on the first use that needs it: it resolves every channel to an object, stores
 * the rest pose and enters the default state. After that, each advance moves the state clock,
 * calls the receivers of the events it passes, takes at most one transition and then writes the
 * pose. The bindings are shared by all of this: they hold the rest value, the value last shown,
 * the start of a fade and the new target. generation_ goes up on every state entry and controller
 * change, which is how an event walk notices that a receiver has redirected the animator.
 */
#include "platform/anim/animator.h"
#include "platform/scene/guard.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator_system.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/math.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/world.h"

namespace pw {

namespace {
// A huge step (the first frame after a long pause) must not replay a short loop
// thousands of times: past this many state ends in one frame, time skips ahead
// without events.
constexpr int kMaxEndsPerFrame = 64;

// Has static lifetime because the state name and tag getters return references, and they return
// this one when there is no current state.
const std::string kNoName;
}  // namespace

// Reading state, tag or time goes through current(), so even a reflected read can bind the
// controller.
PW_REFLECT(Animator) {
    r.property("controller", &Animator::controller, &Animator::setController);
    r.field("speed", &Animator::speed);
    r.readonly("state", &Animator::currentStateName);
    r.readonly("tag", &Animator::currentStateTag);
    r.readonly("time", &Animator::normalizedTime);
    r.readonly("fading", &Animator::isFading);
    r.method("play", &Animator::playState);
    r.method("playFromStartNow", &Animator::playStateFromStartNow);
    r.method("setTrigger", &Animator::setTriggerNamed);
    r.method("resetTrigger", &Animator::resetTriggerNamed);
    // A controller named in a scene document (or set by the driver) is checked
    // there and then: its document must load and fit the model, or the scene is
    // refused with the reason.
    FieldInfo& controller = typeOf<Animator>().fields["controller"];
    // Replaces the plain setter for scene text: setController returns nothing and leaves loading
    // to bind, while useController can refuse the name with a reason.
    controller.parse = [](Component& c, std::string_view text, const ParseContext&, std::string& error) {
        return static_cast<Animator&>(c).useController(std::string(text), error);
    };
    controller.set = [](Component& c, const Value& v, std::string& error) {
        return static_cast<Animator&>(c).useController(v.asString(), error);
    };
}

// onDisable leaves system_ set, so remove can run there and again here. It has to accept an
// animator that has already been taken out.
Animator::~Animator() {
    if (system_) system_->remove(this);
}

// Only drops the old document; the new one is loaded by the next call that binds. Parameter values
// set so far are lost with it.
void Animator::setController(const std::string& name) {
    // Repeating the current name does nothing once a bind has succeeded or failed, so a failed
    // controller is not retried until another name is set.
    if (name == controller_ && (doc_ || bindFailed_)) return;
    controller_ = name;
    // The new document starts from the model as it was before the old one moved it.
    for (Binding& b : bindings_) {
        // Must happen before bindings_ is cleared. The next bind reads its rest pose from the
        // model, and would otherwise take the last animated pose for it.
        b.target = b.rest;
        write(b, b.rest);
    }
    doc_.reset();
    bindings_.clear();
    params_.clear();
    bindFailed_ = false;
    state_ = -1;
    fadeDuration_ = 0;
    // Makes a running fireEvents return false when a receiver changes the controller, so advance
    // stops using the old document.
    ++generation_;
}

// ---------------------------------------------------------------- binding

std::string Animator::checkModel(const anim::Document& doc, const GameObject& model) {
    // Stops at the first channel that does not fit and returns its error; an empty string means
    // the document fits. bind relies on this check when it dereferences the objects and renderers
    // it looks up.
    for (const anim::Channel& ch : doc.channels) {
        const GameObject* target = ch.path.empty() ? &model : model.find(ch.path);
        const std::string at = doc.file + ":" + std::to_string(ch.line) + ": ";
        if (!target) return at + "no object \"" + ch.path + "\" below " + model.name();
        if (ch.property == anim::Property::Color && !target->getComponent<MeshRenderer>())
            return at + "\"" + (ch.path.empty() ? model.name() : ch.path) +
                   "\" has no MeshRenderer for its colour";
    }
    return {};
}

// Loads and checks before anything changes, so a refused name leaves the present controller
// playing. Without an owner only the document itself is checked here, and bind compares it with
// the model later. An empty name skips the checks and simply removes the controller.
bool Animator::useController(const std::string& name, std::string& error) {
    if (!name.empty()) {
        std::shared_ptr<const anim::Document> doc = anim::loadDocument(name, &error);
        if (!doc) return false;
        if (owner()) error = checkModel(*doc, *owner());
        if (!error.empty()) return false;
    }
    setController(name);
    return true;
}

bool Animator::bind() {
    if (doc_) return true;
    if (bindFailed_ || !owner() || controller_.empty()) return false;
    bindFailed_ = true;  // until it succeeds: one error per animator, not one per call
    std::string error;
    std::shared_ptr<const anim::Document> doc = anim::loadDocument(controller_, &error);
    if (doc) error = checkModel(*doc, *owner());
    if (!error.empty()) {
        bindError_ = error;
        PW_ERROR_AT(owner(), "animator stays still: %s", error.c_str());
        return false;
    }
    // Built in the same order as doc->channels, because a track's channel number is used directly
    // as an index into the bindings.
    std::vector<Binding> bindings(doc->channels.size());
    for (std::size_t i = 0; i < doc->channels.size(); ++i) {
        const anim::Channel& ch = doc->channels[i];
        GameObject* target = ch.path.empty() ? owner() : owner()->find(ch.path);
        Binding& b = bindings[i];
        b.object = Handle<GameObject>(target);
        b.property = ch.property;
        const Transform& t = target->transform();
        switch (ch.property) {
            case anim::Property::LocalPosition:
                b.rest = glm::vec4(t.localPosition(), 0);
                break;
            case anim::Property::LocalEuler:
                b.rest = glm::vec4(t.localEulerAngles(), 0);
                break;
            case anim::Property::LocalScale:
                b.rest = glm::vec4(t.localScale(), 0);
                break;
            case anim::Property::Color:
                // Both forms are kept: write tests the handle before it uses the plain pointer,
                // since the renderer may be gone by then.
                b.renderer = target->getComponent<MeshRenderer>();
                b.rendererHandle = Handle<Component>(b.renderer);
                b.rest = b.renderer->color;
                break;
        }
        b.shown = b.fadeFrom = b.rest;
    }
    bindFailed_ = false;
    bindError_.clear();
    // From here the order matters: enter reads the state from doc_, and applyPose needs the
    // bindings and the entered state. The rest values were read above, before this first pose
    // moves the model.
    doc_ = std::move(doc);
    bindings_ = std::move(bindings);
    params_.resize(doc_->params.size());
    for (std::size_t i = 0; i < params_.size(); ++i) params_[i] = doc_->params[i].initial;
    enter(doc_->defaultState, 0, 0);
    applyPose();
    return true;
}

// Lets the const queries bind on first use; this is why the constness is cast away.
bool Animator::ensureBound() const {
    return doc_ || const_cast<Animator*>(this)->bind();
}

// Binding now reads the rest pose and shows the default state's first pose without waiting for a
// query or a step.
void Animator::awake() {
    if (!controller_.empty()) bind();
}

void Animator::onEnable() {
    system_ = &world().service<AnimatorSystem>();
    system_->add(this);
    // Game code may have moved the model while this was off: write every value again.
    for (Binding& b : bindings_) b.written = false;
}

void Animator::onDisable() {
    if (system_) system_->remove(this);
}

// ---------------------------------------------------------------- playing

const anim::State* Animator::current() const {
    // The returned pointer leads into doc_, so do not keep it across a change of controller.
    if (!ensureBound() || state_ < 0) return nullptr;
    return &doc_->states[static_cast<std::size_t>(state_)];
}

// An unknown name is logged and leaves the current state playing. When binding fails, index is not
// written, so callers must test the result before using it.
bool Animator::findStateOrLog(std::string_view state, int& index) const {
    if (!ensureBound()) return false;
    index = doc_->findState(state);
    if (index >= 0) return true;
    PW_ERROR_AT(owner(), "animator \"%s\" has no state \"%.*s\"; nothing played", controller_.c_str(),
                static_cast<int>(state.size()), state.data());
    return false;
}

// The single way into a state. It reads doc_ without a check, so the animator must be bound, and
// it does not write the pose; the caller or the next advance does that.
void Animator::enter(int state, float seconds, float fade) {
    if (fade > 0) {
        // Starts from what is on screen rather than from the old state's target, so interrupting a
        // fade half way does not make the model jump.
        for (Binding& b : bindings_) b.fadeFrom = b.shown;
        fadeElapsed_ = 0;
        fadeDuration_ = fade;
    } else {
        fadeDuration_ = 0;
    }
    state_ = state;
    const anim::State& s = doc_->states[static_cast<std::size_t>(state)];
    time_ = std::clamp(seconds, 0.0f, s.length);
    passes_ = 0;
    // Lets events placed exactly at the start time fire on the next step.
    fresh_ = true;
    ++generation_;
}

void Animator::play(std::string_view state) {
    int index;
    if (!findStateOrLog(state, index)) return;
    // Asking for the state already playing does not restart it, so this may be called every frame.
    // crossFade and playFromStartNow do restart it.
    if (index == state_) return;
    enter(index, 0, 0);
}

void Animator::play(std::string_view state, float normalizedTime) {
    int index;
    if (!findStateOrLog(state, index)) return;
    const anim::State& s = doc_->states[static_cast<std::size_t>(index)];
    float nt = std::max(0.0f, normalizedTime);
    int passes = 0;
    // For a looping state the whole part becomes finished passes: 2.25 in a 4 second loop gives 2
    // passes and 1 second. In a state that does not loop, anything above 1 means its end.
    if (s.loop) {
        passes = static_cast<int>(std::floor(nt));
        nt -= static_cast<float>(passes);
    }
    enter(index, std::min(nt, 1.0f) * s.length, 0);
    // Has to follow enter, which sets the pass count to zero.
    passes_ = passes;
}

void Animator::crossFade(std::string_view state, float seconds) {
    int index;
    if (!findStateOrLog(state, index)) return;
    enter(index, 0, std::max(0.0f, seconds));
}

void Animator::playFromStartNow(std::string_view state) {
    int index;
    if (!findStateOrLog(state, index)) return;
    enter(index, 0, 0);
    // Shows the first pose at once, where play leaves it to the next advance.
    applyPose();
}

// ---------------------------------------------------------------- parameters

int Animator::findParamOrLog(std::string_view param, anim::ParamKind expect) const {
    // A failed bind gives -1 without a further message here. A parameter of another kind is
    // refused as well, so setFloat on an int parameter logs an error and changes nothing.
    if (!ensureBound()) return -1;
    const int index = doc_->findParam(param);
    if (index < 0) {
        PW_ERROR_AT(owner(), "animator \"%s\" has no parameter \"%.*s\"", controller_.c_str(),
                    static_cast<int>(param.size()), param.data());
        return -1;
    }
    const anim::ParamKind kind = doc_->params[static_cast<std::size_t>(index)].kind;
    if (kind != expect) {
        // Indexed by ParamKind, so the order must stay Int, Float, Bool, Trigger.
        static const char* names[] = {"an int", "a float", "a bool", "a trigger"};
        PW_ERROR_AT(owner(), "animator \"%s\": parameter \"%.*s\" is %s, not %s", controller_.c_str(),
                    static_cast<int>(param.size()), param.data(), names[static_cast<int>(kind)],
                    names[static_cast<int>(expect)]);
        return -1;
    }
    return index;
}

void Animator::setInteger(std::string_view param, int value) {
    const int i = findParamOrLog(param, anim::ParamKind::Int);
    // All kinds share one float array, which lets conditionsHold compare them without looking at
    // the kind.
    if (i >= 0) params_[static_cast<std::size_t>(i)] = static_cast<float>(value);
}
void Animator::setFloat(std::string_view param, float value) {
    const int i = findParamOrLog(param, anim::ParamKind::Float);
    if (i >= 0) params_[static_cast<std::size_t>(i)] = value;
}
void Animator::setBool(std::string_view param, bool value) {
    const int i = findParamOrLog(param, anim::ParamKind::Bool);
    if (i >= 0) params_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}
// The trigger stays set until a transition that tests it is taken or resetTrigger clears it.
// Setting it twice before then counts once.
void Animator::setTrigger(std::string_view param) {
    const int i = findParamOrLog(param, anim::ParamKind::Trigger);
    if (i >= 0) params_[static_cast<std::size_t>(i)] = 1.0f;
}
void Animator::resetTrigger(std::string_view param) {
    const int i = findParamOrLog(param, anim::ParamKind::Trigger);
    if (i >= 0) params_[static_cast<std::size_t>(i)] = 0.0f;
}
int Animator::getInteger(std::string_view param) const {
    const int i = findParamOrLog(param, anim::ParamKind::Int);
    return i >= 0 ? static_cast<int>(params_[static_cast<std::size_t>(i)]) : 0;
}
float Animator::getFloat(std::string_view param) const {
    const int i = findParamOrLog(param, anim::ParamKind::Float);
    return i >= 0 ? params_[static_cast<std::size_t>(i)] : 0.0f;
}
bool Animator::getBool(std::string_view param) const {
    const int i = findParamOrLog(param, anim::ParamKind::Bool);
    return i >= 0 && params_[static_cast<std::size_t>(i)] != 0.0f;
}

// ---------------------------------------------------------------- queries

const std::string& Animator::currentStateName() const {
    const anim::State* s = current();
    return s ? s->name : kNoName;
}
const std::string& Animator::currentStateTag() const {
    const anim::State* s = current();
    return s ? s->tag : kNoName;
}
bool Animator::isName(std::string_view state) const {
    const anim::State* s = current();
    return s && s->name == state;
}
bool Animator::isTag(std::string_view tag) const {
    const anim::State* s = current();
    return s && s->tag == tag;
}
float Animator::normalizedTime() const {
    const anim::State* s = current();
    if (!s) return 0.0f;
    // Grows past 1 in a loop: half a second into the third pass of a 2 second state gives 2 + 0.25
    // = 2.25. Without looping it stops at 1.
    return static_cast<float>(passes_) + time_ / s->length;
}
// Does not log an unknown state, so it can be used to ask before playing one.
bool Animator::hasState(std::string_view state) const {
    return ensureBound() && doc_->findState(state) >= 0;
}

// ---------------------------------------------------------------- advancing

void Animator::advance(float seconds) {
    if (!isActiveAndEnabled() || !ensureBound() || state_ < 0) return;
    // doc_ stays put while fireEvents returns true: a new document comes only with
    // a new generation, and that stops the walk below.
    const anim::Document* doc = doc_.get();
    // Fades run in the seconds passed in, unaffected by speed. They move on before the state walk,
    // so a fade begun later in this step still has zero elapsed and shows the old pose until the
    // next step.
    if (fadeDuration_ > 0) {
        fadeElapsed_ += seconds;
        if (fadeElapsed_ >= fadeDuration_) fadeDuration_ = 0;
    }
    float remaining =
        std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;  // real seconds left this frame
    // Kept to tell, after the walk, whether the same state wrapped around during this step.
    const int stateBefore = state_;
    const int passesBefore = passes_;
    int ends = 0;
    bool stopped = false;
    // Each turn plays up to the end of one state or pass and carries the unused time into the
    // next. With a length of 1, a start at 0.8, a rate of 2 and 0.25 seconds left, the end takes
    // 0.1 seconds; the other 0.15 bring the next pass to 0.3.
    while (!stopped) {
        const anim::State& s = doc->states[static_cast<std::size_t>(state_)];
        // Negative speeds count as zero, so a state never plays backwards.
        float rate = std::max(0.0f, speed * s.speed);
        if (!std::isfinite(rate)) rate = 0.0f;  // a speed set to something absurd stops, never runs away
        const float target = time_ + remaining * rate;
        const float from = time_;
        const bool includeFrom = fresh_;
        fresh_ = false;
        // Landing exactly on the length counts as reaching the end, so the next pass or state
        // begins in this step.
        if (target < s.length) {
            time_ = target;
            stopped = !fireEvents(from, target, includeFrom);
            break;
        }
        time_ = s.length;
        if (!fireEvents(from, s.length, includeFrom)) {
            stopped = true;
            break;
        }
        // Later steps come here again with from equal to the length and fresh_ false, so the
        // events at the end do not repeat while the pose is held.
        if (!s.loop && s.next < 0) break;  // held on its last pose
        remaining = rate > 0 ? std::max(0.0f, remaining - (s.length - from) / rate) : 0.0f;
        if (++ends > kMaxEndsPerFrame) {
            // Works out the skipped passes in one go. A 0.5 second loop stepped by 100.25 seconds
            // from its start has 67.75 left at end 65: 1 + 135 passes join the 64 counted, giving
            // 200, and time_ becomes 0.25. A chain of states that do not loop waits at its end and
            // goes on in the next step.
            if (s.loop) {
                const float ahead = remaining * rate;
                passes_ += 1 + static_cast<int>(std::min(ahead / s.length, 1e6f));
                time_ = std::fmod(ahead, s.length);
            }
            break;
        }
        if (s.loop) {
            ++passes_;
            time_ = 0;
            fresh_ = true;
            if (remaining <= 0) break;  // the next pass's start events fire on the next step
        } else {
            enter(s.next, 0, s.nextFade);
        }
    }
    if (!doc_) return;  // an event took the document away
    // A loop that wrapped this step passed its exit time even if it now sits before it.
    if (!stopped) checkTransitions(state_ == stateBefore && passes_ > passesBefore);
    applyPose();
}

// Fires events in the range after from up to and including to, so an event at 0.5 fires in the
// step 0.4 to 0.5 and not again in 0.5 to 0.6. includeFrom adds the start itself for a newly
// entered state or pass. Returns false when a receiver changed the state or controller or switched
// the animator off; the caller must then stop its walk.
bool Animator::fireEvents(float from, float to, bool includeFrom) {
    const auto& events = doc_->states[static_cast<std::size_t>(state_)].events;
    if (events.empty()) return true;
    const unsigned generation = generation_;
    GameObject& model = gameObject();
    // A receiver may rebind or replace the document: keep the one being walked
    // alive, taken only when an event is due (most frames fire none).
    std::shared_ptr<const anim::Document> walked;
    for (const anim::Event& e : events) {
        if (e.time < from || (!includeFrom && e.time <= from)) continue;
        // Relies on the events being sorted by time.
        if (e.time > to) break;
        if (!walked) walked = doc_;
        // Index loop: a receiver may add components while it runs.
        for (std::size_t i = 0; i < model.components().size(); ++i) {
            Component* c = model.components()[i].get();
            if (!c->isActiveAndEnabled()) continue;
            if (const MethodInfo* m = c->typeInfo().findMethod(e.method))
                guarded(*c, m->name.c_str(), [&] { m->invoke(*c, e.arg); });
        }
        // Checked after all components have had the event, so a state change by one receiver does
        // not keep the same event from the others; only later events are dropped.
        if (generation_ != generation || !isActiveAndEnabled()) return false;
    }
    return true;
}

bool Animator::conditionsHold(const anim::Transition& t, bool wrapped) const {
    const anim::State& s = doc_->states[static_cast<std::size_t>(state_)];
    // wrapped waives the exit time: with an exit time of 0.9, a step from 0.8 to 0.1 of the next
    // pass has gone by it, though 0.1 alone would fail.
    if (t.exitTime >= 0 && !wrapped && time_ / s.length < t.exitTime) return false;
    for (const anim::Condition& c : t.conditions) {
        const float v = params_[static_cast<std::size_t>(c.param)];
        bool ok = false;
        switch (c.compare) {
            case anim::Compare::Equal:
                ok = v == c.value;
                break;
            case anim::Compare::NotEqual:
                ok = v != c.value;
                break;
            case anim::Compare::Greater:
                ok = v > c.value;
                break;
            case anim::Compare::Less:
                ok = v < c.value;
                break;
            case anim::Compare::GreaterOrEqual:
                ok = v >= c.value;
                break;
            case anim::Compare::LessOrEqual:
                ok = v <= c.value;
                break;
            case anim::Compare::IsSet:
                ok = v != 0.0f;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::checkTransitions(bool wrapped) {
    // The first match in document order wins, and the state's own transitions come before those
    // from any state. The latter skip the current state, or a condition that stays true would
    // restart it every step.
    const anim::State& s = doc_->states[static_cast<std::size_t>(state_)];
    const anim::Transition* chosen = nullptr;
    for (const anim::Transition& t : s.transitions)
        if (!chosen && conditionsHold(t, wrapped)) chosen = &t;
    for (const anim::Transition& t : doc_->anyStateTransitions)
        if (!chosen && t.to != state_ && conditionsHold(t, wrapped)) chosen = &t;
    if (!chosen) return false;
    // Only the chosen transition uses up what it tested; triggers tested by the others stay set.
    for (const anim::Condition& c : chosen->conditions)
        if (c.compare == anim::Compare::IsSet) params_[static_cast<std::size_t>(c.param)] = 0.0f;  // consumed
    enter(chosen->to, 0, chosen->fade);
    return true;
}

// Must run after the clock, state and fade are settled, since it works from them alone. It does
// not move time, so it can be called again without harm to playback.
void Animator::applyPose() {
    if (!doc_ || state_ < 0) return;
    const anim::State& s = doc_->states[static_cast<std::size_t>(state_)];
    // Channels the clip does not drive go back to rest instead of keeping a value from the
    // previous state.
    for (Binding& b : bindings_) b.target = b.rest;
    if (s.clip >= 0) {
        const anim::Clip& clip = doc_->clips[static_cast<std::size_t>(s.clip)];
        // Stretches the clip over the state: at 1 second of a 4 second state, a 2 second clip is
        // sampled at 0.5.
        const float t = time_ / s.length * clip.length;
        for (const anim::Track& track : clip.tracks) {
            Binding& b = bindings_[static_cast<std::size_t>(track.channel)];
            // The hint may come from another clip on the same channel. sample checks it against
            // the keys first and searches when it does not fit.
            b.target = track.sample(t, b.keyHint);
        }
    }
    const float w = fadeDuration_ > 0 ? std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f) : 1.0f;
    for (Binding& b : bindings_) {
        glm::vec4 value = b.target;
        if (w < 1.0f) {
            if (b.property == anim::Property::LocalEuler) {
                // Angles read back from a rotation may be another triple for the same
                // turn (-30 reads as 330): blend the rotations, not the numbers.
                const glm::quat q =
                    glm::slerp(eulerToQuat(glm::vec3(b.fadeFrom)), eulerToQuat(glm::vec3(b.target)), w);
                value = glm::vec4(quatToEuler(q), 0.0f);
            } else {
                value = b.fadeFrom + (b.target - b.fadeFrom) * w;
            }
        }
        // written is cleared by onEnable, which forces a write even when the value equals the one
        // last shown.
        if (value == b.shown && b.written) continue;  // unchanged: spare the transform
        write(b, value);
    }
}

void Animator::write(Binding& b, const glm::vec4& value) {
    GameObject* object = b.object.get();
    // An object that has gone is skipped, so the remaining channels keep animating.
    if (!object) return;
    // Recorded for every write, including those by setController, because enter takes it as the
    // start of a fade.
    b.shown = value;
    b.written = true;
    Transform& tr = object->transform();
    switch (b.property) {
        case anim::Property::LocalPosition:
            tr.setLocalPosition(glm::vec3(value));
            break;
        case anim::Property::LocalEuler:
            tr.setLocalEulerAngles(glm::vec3(value));
            break;
        case anim::Property::LocalScale:
            tr.setLocalScale(glm::vec3(value));
            break;
        case anim::Property::Color:
            if (b.rendererHandle) b.renderer->color = value;
            break;
    }
}

}  // namespace pw
