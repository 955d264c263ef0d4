/*
 * Turns the events and calls that reach a component into strings appended to one shared list, so
 * their order can be read back later. Input and lifecycle callbacks and the scripted calls meet in
 * Record, while Fail, CallHost, LoadAsync, Roll and Reachable pass straight on to the platform and
 * leave no entry of their own. The reflection table makes these members reachable by name.
 */
#include "app/probe.h"

#include <stdexcept>

#include "platform/anim/animator.h"
#include "platform/device/device.h"
#include "platform/host/host.h"
#include "platform/input/input.h"
#include "platform/random/random.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"

namespace pawhouse::app {

PW_REFLECT(AutomationProbe) {
    r.field("events", &AutomationProbe::events);
    r.field("delay", &AutomationProbe::delay);
    r.field("reactState", &AutomationProbe::reactState);
    // Unlike the plain fields above, writing this property runs setCounter and so leaves an entry
    // in events.
    r.property("Counter", &AutomationProbe::getCounter, &AutomationProbe::setCounter);
    r.method("Record", &AutomationProbe::Record);
    r.method("Delayed", &AutomationProbe::Delayed);
    r.method("AnimEvent", &AutomationProbe::AnimEvent);
    r.method("Clear", &AutomationProbe::Clear);
    r.method("Count", &AutomationProbe::Count);
    r.method("Fail", &AutomationProbe::Fail);
    r.method("CallHost", &AutomationProbe::CallHost);
    r.method("Reachable", &AutomationProbe::Reachable);
    r.method("Roll", &AutomationProbe::Roll);
    r.method("LoadAsync", &AutomationProbe::LoadAsync);
    r.method("AddToCounter", &AutomationProbe::AddToCounter);
}

void AutomationProbe::Fail() {
    throw std::runtime_error("the probe was asked to fail");
}

void AutomationProbe::CallHost(std::string method) {
    pw::callHost(method, {"1", "2"});
}

void AutomationProbe::LoadAsync(std::string scene) {
    world().loadSceneAsync(scene);
}

int AutomationProbe::Roll() const {
    return pw::random::range(0, 1'000'000'000);
}

bool AutomationProbe::Reachable() const {
    return pw::device::networkReachable();
}

// Also the path of AddToCounter: with counter at 4, AddToCounter(3) stores 7 and records
// "counter=7". Setting the value it already has still records an entry.
void AutomationProbe::setCounter(int value) {
    counter = value;
    Record("counter=" + std::to_string(value));
}

void AutomationProbe::update() {
    if (auto* input = world().findService<pw::Input>(); input && input->backPressed()) Record("back");
}

// The tap is recorded before anything it sets off. Delayed is named by a string here, so renaming
// the method means changing this too.
void AutomationProbe::onMouseDown() {
    Record("tap");
    invoke("Delayed", delay);
    if (!reactState.empty())
        if (auto* animator = getComponent<pw::Animator>()) animator->playFromStartNow(reactState);
}

void AutomationProbe::onApplicationQuit() {
    // Record ran first, so the saved number includes "quit": after "tap" and "delayed" it is 3.
    Record("quit");
    // What a game saves on quitting; a test reads it back in the next run.
    pw::profileStore().setInt("probe_quit_" + gameObject().name(), Count());
}

}  // namespace pawhouse::app
