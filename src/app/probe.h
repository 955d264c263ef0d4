#pragma once
// A developer component for test scenes: it writes down what reached it (taps,
// clicks, delayed calls, animation events, pause and quit) so a script can read
// the order back through the "events" field.
#include <string>
#include <vector>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pawhouse::app {

class AutomationProbe : public pw::Component {
    PW_COMPONENT(AutomationProbe)
public:
    std::vector<std::string> events;
    float delay = 0.5f;      // seconds from a tap to the delayed call
    std::string reactState;  // the animator state a tap plays from its start
    int counter = 0;

    void Record(std::string what) { events.push_back(std::move(what)); }
    void Delayed() { Record("delayed"); }
    void AnimEvent(std::string arg) { Record("anim:" + arg); }
    void Clear() { events.clear(); }
    int Count() const { return static_cast<int>(events.size()); }
    // A failing operation: the log gets it, the game goes on.
    void Fail();
    // Calls the host with two arguments, as game code would.
    void CallHost(std::string method);
    // Starts an asynchronous load of a scene, as a loading screen does.
    void LoadAsync(std::string scene);
    // A draw from the game's one random generator.
    int Roll() const;
    // What the device reports about the network.
    bool Reachable() const;
    void AddToCounter(int n) { setCounter(counter + n); }
    int getCounter() const { return counter; }
    void setCounter(int value);

    void onMouseDown() override;
    void update() override;
    void onPointerClick(const pw::PointerEvent&) override { Record("click"); }
    void onBeginDrag(const pw::PointerEvent&) override { Record("drag-begin"); }
    void onEndDrag(const pw::PointerEvent&) override { Record("drag-end"); }
    void onApplicationPause(bool paused) override { Record(paused ? "pause" : "resume"); }
    void onApplicationQuit() override;
};

}  // namespace pawhouse::app
